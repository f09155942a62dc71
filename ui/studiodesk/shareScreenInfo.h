#pragma once

#include "studiodesk/ShareTargetInfo.h"

#include <QMetaType>
#include <QString>

// What a shared-screen or shared-window source shares; kept in memory only.
struct shareScreenInfo
{
    QString name;   // its MD5 is the source's md5
    int type = 7;   // 7 a whole screen, 8 one application window
    ShareTargetInfo target;
};

Q_DECLARE_METATYPE(shareScreenInfo)
