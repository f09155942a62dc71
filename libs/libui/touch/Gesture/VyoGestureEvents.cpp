#include "VyoGestureEvents.h"

#include "touch/TouchEventTypes.h"

namespace {

// The five types are registered once, at load, in this order; the reset
// event of the touch-device manager comes last.
TouchEventTypes registerTouchEventTypes()
{
    TouchEventTypes types;
    types.gesture = QEvent::Type(QEvent::registerEventType());
    types.prepare = QEvent::Type(QEvent::registerEventType());
    types.grabTriggered = QEvent::Type(QEvent::registerEventType());
    types.longTouched = QEvent::Type(QEvent::registerEventType());
    types.reset = QEvent::Type(QEvent::registerEventType());
    return types;
}

}

const TouchEventTypes &TouchEventTypes::registered()
{
    static const TouchEventTypes types = registerTouchEventTypes();
    return types;
}

// Initialising the exported constants registers all five when the library loads.
const QEvent::Type VyoGesturePrepare = TouchEventTypes::registered().prepare;
const QEvent::Type VyoGrabTriggered = TouchEventTypes::registered().grabTriggered;
const QEvent::Type VyoLongTouched = TouchEventTypes::registered().longTouched;

VyoGesturePrepareEvent::VyoGesturePrepareEvent(const QPoint &startPoint, VyoGesture::Type gestureType)
    : QEvent(VyoGesturePrepare), m_startPoint(startPoint), m_gestureType(gestureType)
{
    setAccepted(true);
}

VyoGrabTriggeredEvent::VyoGrabTriggeredEvent(const QPoint &point) : QEvent(VyoGrabTriggered), m_point(point)
{
}

VyoLongTouchedEvent::VyoLongTouchedEvent() : QEvent(VyoLongTouched)
{
}

VyoGestureEvent::VyoGestureEvent(QObject *target, int gestureType)
    : QEvent(eventType()), m_target(target), m_gestureType(gestureType)
{
}

QEvent::Type VyoGestureEvent::eventType()
{
    return TouchEventTypes::registered().gesture;
}
