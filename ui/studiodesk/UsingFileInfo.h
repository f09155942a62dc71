#pragma once

#include <QString>

// One file in use by sources, recorded once per content key.
struct UsingFileInfo
{
    QString md5;   // content key, compared exactly
    QString name;
    QString ext;
    QString description;   // path of the stored form of the file
    int pageCount = 0;
    int fileType = 0;   // a SupportedFileType code
    QString contentFolder;   // everything stored for the file; may be empty
};
