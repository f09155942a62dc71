/*
 * Decides whether a path may be deleted, then deletes it. removeRecordingFolderOf takes the folder
 * part of a file's path, has isRecordingFolder check it against the current user's root, and hands
 * the folder or the file to removeInside, which tests containment again right before deleting.
 * Refusals return false, and the reason travels as text for the log.
 */
#include "RecordingFolderGuard.h"

#include "CoreEngine.h"
#include "SettingsDataManager.h"
#include "platform/ContainedPath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

QString RecordingFolderGuard::recordingsRoot()
{
    QString base = SettingsDataManager::Instance()->getRecordSavePath();
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Ocuvi");
    return QStringLiteral("%1/%2").arg(base).arg(VyoEngine::CoreEngine::instance()->getUserId());
}

bool RecordingFolderGuard::removeInside(const QString &root, const QString &path)
{
    QString why;
    if (!ContainedPath::isStrictlyInside(root, path, &why)) {
        // A path that is already gone returns false too, but without a warning.
        if (why != QLatin1String("missing"))
            qWarning() << "refused to remove" << path << "(" << why << ") from the recordings folder" << root;
        return false;
    }
    const QFileInfo entry(path);
    if (entry.isDir())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool RecordingFolderGuard::isRecordingFolder(const QString &root, const QString &folder, QString *why)
{
    static const QRegularExpression stampName(QStringLiteral("^\\d{8}-\\d{6}\\.\\d{3}$"));
    const auto refuse = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return false;
    };
    if (!ContainedPath::isStrictlyInside(root, folder, why))
        return false;
    const QFileInfo entry(folder);
    if (!entry.isDir())
        return refuse("not a folder");
    // Canonical paths on both sides make the comparison independent of spelling, such as a
    // trailing slash. A folder two levels below the root fails here.
    if (QFileInfo(entry.absolutePath()).canonicalFilePath() != QFileInfo(root).canonicalFilePath())
        return refuse("not directly inside the recordings folder");
    if (!stampName.match(entry.fileName()).hasMatch())
        return refuse("not named by a recording's start");
    return true;
}

bool RecordingFolderGuard::removeRecordingFolderOf(const QString &file, bool fileOnly)
{
    if (file.isEmpty())
        return false;
    const QString root = recordingsRoot();
    const QString folder = QFileInfo(file).path();
    QString why;
    if (!isRecordingFolder(root, folder, &why)) {
        qWarning() << "left" << file << "alone: its folder is no recording folder (" << why << ")";
        return false;
    }
    // With fileOnly the recording folder itself serves as the root, so the file must lie strictly
    // inside it.
    return fileOnly ? removeInside(folder, file) : removeInside(root, folder);
}
