#pragma once

#include "studiodesk/AvSettings.h"
#include "studiodesk/CameraSettings.h"
#include "studiodesk/shareScreenInfo.h"
#include "studiodesk/SourceKind.h"

#include <QString>

// One source of a channel. A value: copies never affect each other.
struct SourceData
{
    QString sourceId;
    int type = 0;   // a SourceType code; every creator sets it
    QString name;
    QString ext;
    QString description;   // device id, camera address or file path
    int pageCount = 0;
    int fileType = 0;   // a SupportedFileType code
    QString contentFolder;
    QString md5;   // content key
    AvSettings avsettings;
    CameraSettings camerasettings;
    shareScreenInfo shareInfo;   // memory only
    SourceKind mirrorKind;   // memory only
    int currentPage = 1;
    qint64 mediaPosition = 0;   // milliseconds
};
