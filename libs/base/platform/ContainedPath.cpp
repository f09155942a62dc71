/*
 * Decides whether a path names an existing entry below a root, and gives the first reason against
 * it. It reads the file system but changes nothing there.
 */
#include "ContainedPath.h"

#include <QDir>
#include <QFileInfo>

// The path below the root is compared twice: as written and with every link
// resolved. Equal texts mean no link lies between the root and the entry.
bool ContainedPath::isStrictlyInside(const QString &root, const QString &path, QString *why)
{
    const auto refuse = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return false;
    };
    if (root.isEmpty() || path.isEmpty())
        return refuse("empty path");
    const QFileInfo entry(path);
    // Tested before exists(), which follows links and would report a dangling one as missing.
    if (entry.isSymLink())
        return refuse("a symbolic link");
    if (!entry.exists())
        return refuse("missing");
    const QString name = entry.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return refuse("not an entry name");
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonicalParent = QFileInfo(entry.absolutePath()).canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonicalParent.isEmpty())
        return refuse("the folder is missing");
    const QString writtenRoot = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString writtenEntry = QDir::cleanPath(entry.absoluteFilePath());
    const QString canonicalEntry = canonicalParent + QLatin1Char('/') + name;
    // The slash keeps /data/ab from counting as inside /data/a.
    const QString rootPrefix = canonicalRoot + QLatin1Char('/');
    if (!canonicalEntry.startsWith(rootPrefix))
        return refuse("outside the folder");
    // Only the parts below the root are compared, so links in the root's own path do no harm. With
    // /data/x linking to /data/y, /data/x/f gives "/x/f" against "/y/f" and is refused.
    if (!writtenEntry.startsWith(writtenRoot + QLatin1Char('/'))
        || writtenEntry.mid(writtenRoot.size()) != canonicalEntry.mid(canonicalRoot.size()))
        return refuse("reached through a symbolic link");
    return true;
}
