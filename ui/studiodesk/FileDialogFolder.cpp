/*
 * Picks the folder a file dialog opens in and keeps the folder of a chosen file; the two meet in
 * one setting of SettingsDataManager, so a remember() after one dialog steers the next start() of
 * another.
 */
#include "FileDialogFolder.h"

#include "SettingsDataManager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString FileDialogFolder::start(Kind kind)
{
    const QString last = SettingsDataManager::Instance()->getLastOpenFolder();
    // isDir() is false for a folder deleted since, so a stale setting falls through to the kind's
    // folder.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QStandardPaths::StandardLocation location = kind == Kind::Pictures ? QStandardPaths::PicturesLocation
        : kind == Kind::Videos                                                ? QStandardPaths::MoviesLocation
                                                                              : QStandardPaths::DocumentsLocation;
    const QString own = QStandardPaths::writableLocation(location);
    return !own.isEmpty() && QFileInfo(own).isDir() ? own : QDir::homePath();
}

void FileDialogFolder::remember(const QString &path)
{
    if (!path.isEmpty())
        SettingsDataManager::Instance()->setLastOpenFolder(QFileInfo(path).absolutePath());
}

void FileDialogFolder::remember(const QStringList &paths)
{
    if (!paths.isEmpty())
        remember(paths.first());
}
