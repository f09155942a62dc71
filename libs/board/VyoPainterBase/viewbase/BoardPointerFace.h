#pragma once

#include "VyoPainterBase/viewbase/BoardWidgetFace.h"

#include <QPointF>

class VyoXGesturePoint;

namespace VyoPainterBase {

// The board's widget as pointer input reads it: the input manager, the
// selection control and its menu turn gesture points into scene points and
// ask the keyboard and the pen. Interface thread only.
class BoardPointerFace : public virtual BoardWidgetFace
{
public:
    // The scene point of a gesture point, its fraction of a pixel kept.
    virtual QPointF transPtFromGesture2Scene(const VyoXGesturePoint &point) const = 0;
    // The keyboard state pointer input reads.
    virtual Qt::KeyboardModifiers queryModifiers() const = 0;
    // Whether a tap on a media item shows the audio tip instead of playing.
    virtual bool getSoundRecordPlayStatus() const = 0;
    // Whether a plain stroke may be drawn as a pressure line.
    virtual bool getIsPressureLine() const = 0;

protected:
    ~BoardPointerFace() = default;
};

} // namespace VyoPainterBase
