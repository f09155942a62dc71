/*
 * Maps a content key to one folder below a root, builds plain file names inside it and limits
 * deletion to it. The constructor leaves the path empty when it refuses its input, and make(),
 * contains() and the removal functions test for that. filePath() does not, so callers check
 * isUsable() first.
 */
#include "FileContentFolder.h"

#include "studiodesk/scenario/ScenarioIds.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <QUuid>

namespace {

// File systems take names of at most 255 bytes.
const int kMaxFileNameBytes = 255;

// The longest start of text, cut between two characters, that is at most
// maxBytes long in UTF-8.
QString cutToUtf8Bytes(const QString &text, int maxBytes)
{
    if (text.toUtf8().size() <= maxBytes)
        return text;
    // Cutting at grapheme boundaries keeps surrogate pairs and combining marks whole. With "éé" in
    // precomposed form and a limit of 3, the first takes 2 bytes and both take 4, so one is kept.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    int fits = 0;
    for (int end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (text.leftRef(end).toUtf8().size() > maxBytes)
            break;
        fits = end;
    }
    return text.left(fits);
}

} // namespace

FileContentFolder::FileContentFolder(const QString &root, const QString &md5)
{
    if (root.isEmpty() || !ScenarioIds::isContentKey(md5))
        return;
    // Stored absolute and cleaned, because contains() compares paths as text.
    m_strFolder = QDir::cleanPath(QFileInfo(root).absoluteFilePath()) + QStringLiteral("/%1").arg(md5);
}

bool FileContentFolder::make() const
{
    return isUsable() && QDir().mkpath(m_strFolder);
}

QString FileContentFolder::plainName(const QString &text, int maxBytes)
{
    QString name = text;
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    name.remove(QChar(0));
    name = cutToUtf8Bytes(name, maxBytes);
    // Tested after the removals, since they can produce such a name: "./." without its slash is
    // "..".
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

// The suffix keeps its whole length when it can; the name gives way.
QString FileContentFolder::filePath(const QString &name, const QString &ext) const
{
    const QString suffix = plainName(ext);
    const int suffixBytes = suffix.isEmpty() ? 0 : suffix.toUtf8().size() + 1;
    // The 1 added above is for the dot. A 200-byte suffix leaves 255 - 201 = 54 bytes for the
    // name; "pdf" leaves 251, so the limit of 200 applies.
    QString base = plainName(name, qMin(MaxPlainNameBytes, kMaxFileNameBytes - suffixBytes));
    if (base.isEmpty())
        base = QUuid::createUuid().toString();
    const QString fileName = suffix.isEmpty() ? base : QStringLiteral("%1.%2").arg(base, suffix);
    return m_strFolder + QLatin1Char('/') + fileName;
}

bool FileContentFolder::contains(const QString &path) const
{
    if (!isUsable() || path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added slash keeps out the folder itself and a sibling whose name merely begins with the
    // same key.
    return clean.startsWith(m_strFolder + QLatin1Char('/'));
}

void FileContentFolder::removeAll() const
{
    // QDir takes an empty path as the current directory, so without this test an unusable folder
    // would wipe that.
    if (isUsable())
        QDir(m_strFolder).removeRecursively();
}

void FileContentFolder::removeFile(const QString &path) const
{
    if (!contains(path)) {
        qInfo() << "kept a file outside the content folder";
        return;
    }
    QFile::remove(path);
}
