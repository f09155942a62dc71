#pragma once

#include <QString>

class QScrollBar;
class QWheelEvent;

// What the horizontal strips of the channel lists share: the thin scroll
// bar shown only under the pointer, and the wheel turned into bar steps.
class StripScrolling
{
public:
    static QString thinHorizontalBarStyle();
    // The distance a wheel event asks for, in steps of the bar: the pixel
    // delta when there is one, else whole 15-degree notches; x before y.
    static int wheelDistance(const QWheelEvent *event);
    // Moves the bar by -distance single steps; turning the wheel away from
    // the presenter scrolls to the left.
    static void scrollByWheel(QScrollBar *bar, const QWheelEvent *event);
};
