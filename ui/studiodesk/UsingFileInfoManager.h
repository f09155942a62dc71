#pragma once

#include "studiodesk/CacheDirSource.h"
#include "studiodesk/UsingFileInfo.h"

#include <QList>
#include <QObject>
#include <QString>

// The user's files in use: one record per content key, so a second source of
// the same file needs no second copy, upload or conversion. The list lives in
// memory and reaches "usingfileinfo.ini" in the user's cache folder only
// through saveUsingFileInfo, which every scenario save calls first.
class UsingFileInfoManager : public QObject
{
    Q_OBJECT

public:
    static UsingFileInfoManager *getInstance();
    // The key a local file is listed under: its path and size, so a changed
    // file is a new file in use.
    static QString fileKey(const QString &path, qint64 size);

    // Reads the list file of the folder that cacheDir gives.
    explicit UsingFileInfoManager(CacheDirSource cacheDir, QObject *parent = nullptr);

    bool containsFile(QString md5) const;
    // Copies the first record of the key; false, info untouched, when none.
    bool getUsingFileInfo(QString md5, UsingFileInfo &info) const;
    // Appends unless the key is listed; always true.
    bool addUsingFileInfo(UsingFileInfo info);
    // Copies a picture into "channelcontent/<md5>" of the cache folder and
    // records it; true at once when the key is listed.
    bool addImageFile(int fileType, QString sourcePath, QString md5, QString ext);
    // Deletes the stored file and content folder (inside the cache folder
    // only) and drops the record; false when the key is not listed.
    bool removeUsingFile(QString md5);
    void removeFile(QString md5);
    // Whether an existing path lies below the user cache folder once links
    // are resolved: the only place the studio writes or deletes derived files.
    bool isInsideCacheFolder(const QString &path) const;

    void loadUsingFileInfo();
    // Writes the list when it changed since the last save (the first save
    // always writes).
    void saveUsingFileInfo();

private:
    int indexOf(const QString &md5) const;
    // The list file's folder; asked again while unknown.
    bool knowsCacheDir();
    QString cacheFolder() const;
    void deleteInsideCache(const QString &path, bool folder) const;

    CacheDirSource m_cacheDirSource;
    QString m_cacheDir;
    QString m_filePath;
    QList<UsingFileInfo> m_files;
    // Unsaved changes; every scenario save calls saveUsingFileInfo, and most
    // of them change no file in use.
    bool m_bDirty = true;
};
