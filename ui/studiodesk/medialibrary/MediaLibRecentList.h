#pragma once

#include "studiodesk/medialibrary/MediaLibTypes.h"

#include <QList>
#include <QString>

// The recent list's file, "recentlydatainfo.ini": JSON despite its name,
// {"recentlist": [{"uniqid", "posterpath", "filepath", "fileType"}]}, newest
// first, at most 30 entries; an empty list is a file of length zero. Every
// write replaces the file whole. Interface thread.
class MediaLibRecentList
{
public:
    static constexpr int MaxWritten = 30;

    // The entries of the file at path; *carriedFileType is set when one of
    // them had "fileType". A file none of whose entries has it (an older
    // layout, or no entries) reads as empty and is emptied.
    static QList<MLRecentlyInfo> load(const QString &path, bool *carriedFileType);
    // Writes the first 30 entries; false (logged) when the file cannot be written.
    static bool write(const QString &path, const QList<MLRecentlyInfo> &list);
    // Moves iUniqId's entry to the front (the last older entry of that id goes).
    static void add(QList<MLRecentlyInfo> *list, const MLRecentlyInfo &entry);
};
