#include "ArchiveEntryCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace {

QString checkText(const char *text)
{
    return QCoreApplication::translate("ArchiveEntryCheck", text);
}

bool isDriveQualified(const QString &name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).unicode() < 128
           && name.at(0).isLetter();
}

// Where `link` leads from the folder `from` (relative paths, '/' between
// parts); empty when it climbs above the target folder.
QString resolveBelow(const QString &from, const QString &link)
{
    QStringList parts = from.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList steps = link.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (step == QLatin1String("."))
            continue;
        if (step != QLatin1String("..")) {
            parts.append(step);
            continue;
        }
        if (parts.isEmpty())
            return QString();
        parts.removeLast();
    }
    return parts.isEmpty() ? QStringLiteral(".") : parts.join(QLatin1Char('/'));
}

} // namespace

ArchiveEntryCheck::ArchiveEntryCheck(const QString &folder) : m_folder(folder)
{
}

ArchiveEntryCheck::Verdict ArchiveEntryCheck::check(const Entry &entry)
{
    Verdict verdict;
    if (entry.kind == Kind::Other) {
        verdict.reason = checkText("device files, FIFOs and sockets are not unpacked");
        return verdict;
    }
    if (!entry.nameReadable) {
        verdict.reason = checkText("the name cannot be written in this file system's encoding");
        return verdict;
    }
    verdict.relativePath = cleanName(entry.name, &verdict.reason);
    if (!verdict.reason.isEmpty())
        return verdict;
    if (throughLink(verdict.relativePath)) {
        verdict.reason = checkText("it would be written through a symbolic link of the archive");
        return verdict;
    }
    if (entry.kind == Kind::SymbolicLink) {
        const int slash = verdict.relativePath.lastIndexOf(QLatin1Char('/'));
        const QString from = slash < 0 ? QString() : verdict.relativePath.left(slash);
        if (entry.link.isEmpty() || entry.link.startsWith(QLatin1Char('/')) || resolveBelow(from, entry.link).isEmpty()) {
            verdict.reason = checkText("the symbolic link points outside the target folder");
            return verdict;
        }
        m_links.insert(verdict.relativePath);
    }
    if (entry.kind == Kind::HardLink) {
        QString linkReason;
        const QString linked = cleanName(entry.link, &linkReason);
        if (!linkReason.isEmpty() || linked.isEmpty() || throughLink(linked) || m_links.contains(linked)) {
            verdict.reason = checkText("the hard link points outside the target folder");
            return verdict;
        }
        verdict.linkPath = m_folder + QLatin1Char('/') + linked;
    }
    if (!verdict.relativePath.isEmpty())
        verdict.targetPath = m_folder + QLatin1Char('/') + verdict.relativePath;
    verdict.allowed = true;
    return verdict;
}

QString ArchiveEntryCheck::cleanName(const QString &name, QString *reason) const
{
    if (name.startsWith(QLatin1Char('/'))) {
        *reason = checkText("absolute paths are not unpacked");
        return QString();
    }
    if (isDriveQualified(name) || name.contains(QLatin1Char('\\'))) {
        *reason = checkText("drive letters and backslashes are not unpacked");
        return QString();
    }
    if (QFile::decodeName(QFile::encodeName(name)) != name) {
        *reason = checkText("the name cannot be written in this file system's encoding");
        return QString();
    }
    QStringList parts;
    const QStringList steps = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (step == QLatin1String(".."))  {
            *reason = checkText("\"..\" is not unpacked");
            return QString();
        }
        if (step != QLatin1String("."))
            parts.append(step);
    }
    return parts.join(QLatin1Char('/'));
}

bool ArchiveEntryCheck::throughLink(const QString &relativePath) const
{
    for (int slash = relativePath.indexOf(QLatin1Char('/')); slash >= 0;
         slash = relativePath.indexOf(QLatin1Char('/'), slash + 1)) {
        if (m_links.contains(relativePath.left(slash)))
            return true;
    }
    return false;
}
