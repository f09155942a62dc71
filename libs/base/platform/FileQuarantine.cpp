/*
 * Renames an unreadable file to a name beside it, either a fixed one that holds the latest copy or
 * a stamped one that keeps earlier copies too.
 */
#include "FileQuarantine.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

QString FileQuarantine::keptAsidePath(const QString &path)
{
    return path + QStringLiteral(".broken");
}

QString FileQuarantine::keepAside(const QString &path)
{
    const QString target = keptAsidePath(path);
    // QFile::rename refuses an existing target, so the older copy has to go first; if it cannot,
    // path is not touched.
    if (QFile::exists(target) && !QFile::remove(target)) {
        qWarning("cannot replace %s; %s stays where it is", qPrintable(target), qPrintable(path));
        return QString();
    }
    if (!QFile::rename(path, target)) {
        qWarning("cannot move %s aside", qPrintable(path));
        return QString();
    }
    qWarning("unreadable file kept as %s", qPrintable(target));
    return target;
}

QString FileQuarantine::keepAsideStamped(const QString &path)
{
    const QString stem = path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // QFile::rename never replaces a file; two in one millisecond get a number.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = attempt == 0 ? stem : stem + QLatin1Char('-') + QString::number(attempt);
        // exists() follows links, so a dangling link that occupies the name needs the second test.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (QFile::rename(path, target)) {
            qWarning("unreadable file kept as %s", qPrintable(target));
            return target;
        }
        // The name was free and the rename still failed, so another number would not help.
        break;
    }
    qWarning("cannot move %s aside", qPrintable(path));
    return QString();
}
