#pragma once

#include "touch/VyoTouch.h"
#include "touch/VyoTouchPrivate.h"

// How many fingers the touch manager counts down and whether its touch lock is on.
class VyoTouchTestAccess
{
public:
    static int getTouchCount(const VyoTouch &touch) { return touch.d->touchCount; }
    static bool isTouchLocked(const VyoTouch &touch) { return touch.d->touchLocked; }
};
