#pragma once

#include <QMetaType>
#include <QString>

// The kind of a media-library download; travels in queued signals under the
// name "DownloadMLType".
enum DownloadMLType {
    DOWNLOAD_POSTER = 0,
    DOWNLOAD_FILE = 1,
};
Q_DECLARE_METATYPE(DownloadMLType)

// A fileType of an item: a dynamic video gets its badge on the tile.
enum class MediaLibFileType {
    DynamicVideo = 2,
};

// One category of the online media library.
struct MLTypeInfo
{
    int id = 0;
    QString name;
};

// One item of a category: the service's fields, then the local names and
// whether they are on disk.
struct MLContentInfo
{
    int uniqId = 0;
    QString name;
    QString poster;
    QString file;
    int classify = 0;
    int fileType = 0;
    QString posterName;
    QString fileName;
    bool posterDownloaded = false;
    bool fileDownloaded = false;

    // The service's fields only: the local state takes no part.
    bool operator==(const MLContentInfo &other) const
    {
        return uniqId == other.uniqId && name == other.name && poster == other.poster && file == other.file
            && classify == other.classify && fileType == other.fileType;
    }
    bool operator!=(const MLContentInfo &other) const { return !(*this == other); }
};

// One confirmed pick of the recent list.
struct MLRecentlyInfo
{
    int uniqid = 0;
    QString posterPath;
    QString filePath;
    int fileType = 1;
};
