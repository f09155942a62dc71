/*
 * Sets up the media library's cache folders, builds paths inside them and derives file names from
 * addresses. setUp comes first, because the folder members get their values there. pathIn accepts
 * only names that plainName would leave unchanged, so a name cannot lead out of its folder.
 */
#include "MediaLibCache.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace {

const int kMinPosterWidth = 100;
const int kMinPosterHeight = 50;
const int kMaxNameLength = 200;

bool makeFolder(const QString &path)
{
    if (QDir(path).exists() || QDir().mkpath(path))
        return true;
    qInfo() << "create media library  cache error";
    return false;
}

} // namespace

// Members change only once the root exists, so a failed call leaves them as they were. The result
// speaks for the root; a subfolder that cannot be made is only logged. Small posters are purged
// only from a folder that was there before.
bool MediaLibCache::setUp(const QString &root)
{
    const bool existed = !root.isEmpty() && QDir(root).exists();
    if (root.isEmpty() || (!existed && !QDir().mkpath(root))) {
        qInfo() << "create media library  cache error";
        return false;
    }
    m_root = root;
    m_posterFolder = root + QStringLiteral("/poster");
    m_fileFolder = root + QStringLiteral("/file");
    if (existed && QDir(m_posterFolder).exists())
        purgeSmallPosters(m_posterFolder);
    else
        makeFolder(m_posterFolder);
    makeFolder(m_fileFolder);
    return true;
}

QString MediaLibCache::recentListPath() const
{
    return isEnabled() ? m_root + QStringLiteral("/recentlydatainfo.ini") : QString();
}

QString MediaLibCache::pathIn(const QString &folder, const QString &name)
{
    // Names are refused, not repaired: "a/b.png" and ".x" both give an empty path.
    if (folder.isEmpty() || name.isEmpty() || plainName(name) != name)
        return QString();
    const QString path = folder + QLatin1Char('/') + name;
    if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return QString();
    return path;
}

QString MediaLibCache::fileNameFromUrl(const QString &url)
{
    qInfo() << "AAAAA------url is " << url;
    if (url.isEmpty()) {
        qInfo() << "AAAAA---error---url is empty";
        return QString();
    }
    // The query is left out and escapes are decoded: "a/b%20c.png?x=1" gives "b c.png". The name
    // does not pass through plainName here.
    return QUrl(url, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
}

QString MediaLibCache::plainName(const QString &name)
{
    // Both kinds of slash count on every platform. "../a/..b.png" is cut to "..b.png" and ends as
    // "b.png".
    const int cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString plain;
    for (const QChar c : name.mid(cut + 1)) {
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            plain += c;
    }
    plain = plain.trimmed();
    // No hidden files and never "." or "..".
    while (plain.startsWith(QLatin1Char('.')))
        plain.remove(0, 1);
    return plain.left(kMaxNameLength);
}

// Gives the text after the last dot with its case kept: "a.tar.gz" yields "gz".
QString MediaLibCache::suffixOf(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

void MediaLibCache::purgeSmallPosters(const QString &folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo &file : files) {
        qInfo() << file.absoluteFilePath();
        // An unreadable picture has size -1 by -1 and is removed as well; 100 by 50 stays, 99 by
        // 300 goes. The temporary reader closes the file before the removal, which Windows
        // requires.
        const QSize size = QImageReader(file.absoluteFilePath()).size();
        if (size.width() < kMinPosterWidth || size.height() < kMinPosterHeight)
            QFile::remove(file.absoluteFilePath());
    }
}
