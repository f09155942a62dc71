#pragma once

#include <QString>

// What a transfer card asks of the file registry: the file to prepare and
// where its results go.
struct FileTransferInfo
{
    int fileType = 0;   // a SupportedFileType code
    QString name;       // base name without extension; may be empty for cloud pictures
    QString file;       // local path, cloud file text, or a picture's download address
    QString ext;        // without the dot
    QString md5;        // the file's key
    QString contentFolder;   // empty: the user's "<cache>/channelcontent"

    static FileTransferInfo of(int fileType, const QString &name, const QString &file, const QString &ext,
                               const QString &md5, const QString &contentFolder = QString())
    {
        return {fileType, name, file, ext, md5, contentFolder};
    }
};
