#pragma once

#include <QString>

namespace VyoPainterBase {

// One audio or video medium a host asks the board to show.
struct AVFileInfo
{
    QString fileId;
    QString fileName;
    QString url;
    QString thumb;
    // Milliseconds.
    int duration = 0;
    // 0 audio, any other value video.
    int type = 0;
};

} // namespace VyoPainterBase
