#include "RelativePath.h"

#include <QDir>

namespace {

bool refusePath(QString *why, const char *reason)
{
    if (why)
        *why = QLatin1String(reason);
    return false;
}

} // namespace

bool RelativePath::isSafe(const QString &path, QString *why)
{
    if (path.isEmpty() || path.size() > MaxLength)
        return refusePath(why, "empty or too long");
    if (path.startsWith(QLatin1Char('/')))
        return refusePath(why, "absolute");
    if (path.contains(QLatin1Char('\\')))
        return refusePath(why, "holds a backslash");
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        return refusePath(why, "names a drive");
    for (const QChar c : path) {
        if (c.category() == QChar::Other_Control)
            return refusePath(why, "holds a control character");
    }
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral("..")))
        return refusePath(why, "leaves its folder");
    const QString cleaned = QDir::cleanPath(path);
    if (cleaned == QLatin1String(".") || cleaned.startsWith(QLatin1String("../")) || cleaned == QLatin1String(".."))
        return refusePath(why, "names no file below its folder");
    return true;
}

QString RelativePath::resolve(const QString &base, const QString &path)
{
    if (!isSafe(path) || base.isEmpty())
        return QString();
    const QString root = QDir::cleanPath(base);
    const QString joined = QDir::cleanPath(root + QLatin1Char('/') + path);
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return joined.startsWith(prefix) ? joined : QString();
}
