#pragma once

#include "CFileBase.h"

#include <atomic>

// The screen and window share source. For now it carries the class-wide
// switch that every share capture reads for each picture: whether the mouse
// cursor is drawn into it.
class CSSCaptureType : public CFileBase
{
    Q_OBJECT

public:
    CSSCaptureType(int sceneId, int channelId, QObject *parent = nullptr);

    static void setDrawCursorForScreenShare(bool enable);
    static bool getDrawCursorForScreenShare();

private:
    // Read by capture threads for every picture, written from the interface thread.
    static std::atomic<bool> enDrawCursorForScreenShare;
};
