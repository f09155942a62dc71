#pragma once

class QPoint;

namespace VyoPainterBase {

// A board's hardware stroke acceleration as its drawing operations reach
// it: a pen stroke starting at a screen point, the display's own drawing on
// or off, and the board's drawing back. The acceleration bridge implements
// it. GUI thread.
class BoardStrokeAcceleration
{
public:
    virtual void applyHiteVisionSDKAccelerate(const QPoint &globalStart) = 0;
    virtual void applyKtcAccelerate(bool enable) = 0;
    virtual void revertAccelerate() = 0;

protected:
    ~BoardStrokeAcceleration() = default;
};

} // namespace VyoPainterBase
