#pragma once

#include <QString>

// One source of an earlier-interface channel: a flat value, its playback
// values standing in it directly.
struct SourceInfo
{
    QString sourceId;
    QString name;
    QString fullName;   // a file's full path, or the text naming a camera
    int type = 0;       // a SourceType code; every creator sets it
    QString speed = QStringLiteral("1.0");
    int volumn = 30;
    bool loopPlay = false;
    int pageCount = 0;
    int fileType = 0;   // a SupportedFileType code
    QString contentFolder;
    QString sourceMd5;   // equal non-empty digests share one file
};
