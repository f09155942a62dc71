#include "SaveLeftovers.h"

#include "UserFolders.h"

#include <QDebug>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The kinds of file the studio saves through QSaveFile.
const QStringList kSavedKinds = {
    QStringLiteral("json"), QStringLiteral("edb"), QStringLiteral("ini"), QStringLiteral("dat"),
    QStringLiteral("new"),  QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("txt"),
};

} // namespace

bool SaveLeftovers::isLeftoverName(const QString &fileName)
{
    static const QRegularExpression shape(QStringLiteral("^(.+)\\.([A-Za-z0-9]+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = shape.match(fileName);
    return match.hasMatch() && kSavedKinds.contains(match.captured(2), Qt::CaseInsensitive);
}

QStringList SaveLeftovers::ownFolders()
{
    return {UserFolders::configDir(), UserFolders::dataDir(), UserFolders::cacheDir()};
}

int SaveLeftovers::sweep(const QStringList &folders, const QDateTime &before)
{
    int removed = 0;
    for (const QString &folder : folders) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            const QFileInfo file = files.fileInfo();
            if (file.isSymLink() || !file.isFile() || !isLeftoverName(file.fileName())
                || file.lastModified() >= before)
                continue;
            if (!QFile::remove(file.filePath()))
                continue;
            qInfo().noquote() << "SaveLeftovers: removed the temporary of a save cut short:" << file.filePath();
            ++removed;
        }
    }
    return removed;
}
