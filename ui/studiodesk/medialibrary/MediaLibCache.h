#pragma once

#include <QString>

// The media library's folders below the per-user data folder: "poster",
// "file" and the recent list beside them. Names that come from the web
// service become plain file names that stay inside their folder. Interface
// thread.
class MediaLibCache
{
public:
    // Sets up the folders below root (made when missing) and purges posters
    // too small to show. False, with "create media library  cache error"
    // logged, when root can neither be found nor made: the cache is off.
    bool setUp(const QString &root);
    bool isEnabled() const { return !m_root.isEmpty(); }

    QString root() const { return m_root; }
    QString posterFolder() const { return m_posterFolder; }
    QString fileFolder() const { return m_fileFolder; }
    QString recentListPath() const;

    // folder + "/" + name when the cache is on, the name is not empty and the
    // path stays inside folder; empty otherwise.
    static QString pathIn(const QString &folder, const QString &name);

    // The decoded last segment of a URL's path (logged); empty for an empty URL.
    static QString fileNameFromUrl(const QString &url);
    // One plain file name: the last component after "/" or "\", without
    // control characters or leading dots, at most 200 characters.
    static QString plainName(const QString &name);
    // The text after the last "." of a plain name; empty without one.
    static QString suffixOf(const QString &name);

    // Deletes the files of folder whose picture, read from the header, is
    // narrower than 100 or lower than 50 pixels (no size counts as 0 x 0).
    static void purgeSmallPosters(const QString &folder);

private:
    QString m_root;
    QString m_posterFolder;
    QString m_fileFolder;
};
