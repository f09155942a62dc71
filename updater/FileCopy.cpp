#include "FileCopy.h"

#include "Utils.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

// Both readable, with one digest.
bool sameContent(const QString &a, const QString &b)
{
    const QByteArray digest = Utils::fileMd5(a);
    return !digest.isEmpty() && QFileInfo(b).isFile() && digest == Utils::fileMd5(b);
}

} // namespace

QString FileCopy::movedAsideSuffix()
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return QStringLiteral(".updater") + uuid.section(QLatin1Char('-'), 1, 1);
}

QString FileCopy::clearDestination(const QString &destination)
{
    const QString suffix = movedAsideSuffix();
    if (!QFileInfo::exists(destination) && !QFileInfo(destination).isSymLink())
        return suffix;
    if (!QFile::remove(destination) && !QFile::rename(destination, destination + suffix))
        qDebug() << "rename failed:" << destination + suffix;
    return suffix;
}

bool FileCopy::copyLink(const QString &link, const QString &destination, const QString &failureShown)
{
    const QFileInfo info(link);
    const QString target = QDir(info.absolutePath()).relativeFilePath(info.symLinkTarget());
    QFile::remove(destination);
    if (!QFile::link(target, destination)) {
        qDebug() << QStringLiteral("%1 link error").arg(failureShown);
        return false;
    }
    return true;
}

bool FileCopy::copyFile(const QString &source, const QString &destination)
{
    if (source.isEmpty())
        return false;
    if (sameContent(source, destination))
        return true;
    const QString suffix = clearDestination(destination);
    QDir().mkpath(QFileInfo(destination).absolutePath());
    const QFileInfo info(source);
    if (info.isSymLink())
        return copyLink(source, destination, info.symLinkTarget());
    const bool copied = QFile::copy(source, destination);
    QFile::remove(destination + suffix);
    if (!copied) {
        qDebug() << QStringLiteral("%1 copy failed").arg(destination);
        return false;
    }
    return true;
}

QFileInfoList FileCopy::copiedEntries(const QString &folder)
{
    QFileInfoList kept;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == QLatin1String("HNLog.txt"))
            continue;
        const QString base = entry.baseName();
        if (entry.isDir() && !entry.isSymLink()
            && (base == QLatin1String("backup") || base == QLatin1String("fixupdate")))
            continue;
        kept.append(entry);
    }
    return kept;
}

void FileCopy::collectChanged(const QString &source, const QString &destination, const QString &prefix,
                              QStringList *changed)
{
    for (const QFileInfo &entry : copiedEntries(source)) {
        const QString target = destination + QLatin1Char('/') + entry.fileName();
        const QString relative = prefix + entry.fileName();
        if (entry.isSymLink()) {
            if (QFileInfo(target).symLinkTarget() != entry.symLinkTarget() || !QFileInfo(target).isSymLink())
                changed->append(relative);
        } else if (entry.isDir()) {
            collectChanged(entry.filePath(), target, relative + QLatin1Char('/'), changed);
        } else if (!sameContent(entry.filePath(), target)) {
            changed->append(relative);
        }
    }
}

QStringList FileCopy::changedFiles(const QString &source, const QString &destination)
{
    QStringList changed;
    collectChanged(source, destination, QString(), &changed);
    return changed;
}

bool FileCopy::copyDir(const QString &source, const QString &destination)
{
    if (!QFileInfo(destination).isDir() && !QDir().mkpath(destination))
        return false;
    for (const QFileInfo &entry : copiedEntries(source)) {
        const QString target = destination + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink()) {
            if (!copyLink(entry.filePath(), target, target))
                return false;
            continue;
        }
        if (entry.isDir()) {
            if (!copyDir(entry.filePath(), target))
                return false;
            continue;
        }
        if (!copyFile(entry.filePath(), target))
            return false;
    }
    return true;
}
