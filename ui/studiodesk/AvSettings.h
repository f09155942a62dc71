#pragma once

#include <QString>

// Playback settings of a video or audio source ("avsettings").
struct AvSettings
{
    QString speed = QStringLiteral("1.0");   // one digit after the point
    int volumn = 50;
    bool loopPlay = false;
};
