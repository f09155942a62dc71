#include "FileQuarantine.h"

#include <QFile>

QString FileQuarantine::keptAsidePath(const QString &path)
{
    return path + QStringLiteral(".broken");
}

QString FileQuarantine::keepAside(const QString &path)
{
    const QString target = keptAsidePath(path);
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
