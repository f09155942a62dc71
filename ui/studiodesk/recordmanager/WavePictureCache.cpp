/*
 * Keeps one entry for each path, stamped with the file's modification time and size, and returns
 * its pictures only while that stamp still matches the file.
 */
#include "WavePictureCache.h"

#include "studiodesk/recordmanager/VideoSegmentItem.h"

#include <QFileInfo>

WavePictureCache::Pictures WavePictureCache::picturesFor(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    const auto cached = m_entries.constFind(path);
    if (cached != m_entries.constEnd() && cached->modified == file.lastModified() && cached->size == file.size())
        return cached->pictures;
    Entry entry;
    entry.modified = file.lastModified();
    entry.size = file.size();
    // A failed load is stored too, so it is not tried again until the stamp changes.
    VideoSegmentItem::wavePictures(path, entry.pictures.normal, entry.pictures.grey);
    m_entries.insert(path, entry);
    return entry.pictures;
}

void WavePictureCache::retainOnly(const QStringList &paths)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // erase returns the next entry, so only a kept one is stepped over.
        if (paths.contains(it.key()))
            ++it;
        else
            it = m_entries.erase(it);
    }
}

void WavePictureCache::clear()
{
    m_entries.clear();
}
