#pragma once

#include <QString>

// A file of a channel that is still being uploaded, converted or downloaded;
// kept in memory only.
struct TransitionData
{
    QString md5;   // the key the finished file is recorded under
    int fileType = 0;   // a SupportedFileType code
    QString filePath;
    QString name;
    QString suffix;
    bool failed = false;
};
