#pragma once

#include <QEvent>

// The event types of the touch library, registered with Qt once, in the order
// of the fields, when the library loads.
struct TouchEventTypes
{
    QEvent::Type gesture = QEvent::None;
    QEvent::Type prepare = QEvent::None;
    QEvent::Type grabTriggered = QEvent::None;
    QEvent::Type longTouched = QEvent::None;
    QEvent::Type reset = QEvent::None;

    static const TouchEventTypes &registered();
};
