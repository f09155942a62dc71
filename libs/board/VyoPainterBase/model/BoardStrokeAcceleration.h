#pragma once

class QPoint;

namespace VyoPainterBase {

// A board's hardware stroke acceleration as its drawing operations, eraser
// and controller reach it: a pen stroke starting at a screen point, the
// display's own drawing on or off, the board's drawing back, and the eraser
// going down or up or the board cleared. The acceleration bridge implements
// it. GUI thread.
class BoardStrokeAcceleration
{
public:
    virtual void applyHiteVisionSDKAccelerate(const QPoint &globalStart) = 0;
    virtual void applyKtcAccelerate(bool enable) = 0;
    virtual void revertAccelerate() = 0;
    // Clearing wins over erasing.
    virtual void notifyEraseStatus(bool erasing, bool clearing) = 0;

protected:
    ~BoardStrokeAcceleration() = default;
};

} // namespace VyoPainterBase
