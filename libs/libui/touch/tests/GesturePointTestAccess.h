#pragma once

#include "touch/VyoXGesturePoint.h"

// Whether a point was pressed and where it stands in a double click: state 1
// is the point at which the double click happened, state 2 the later points
// of that same press.
class GesturePointTestAccess
{
public:
    static bool hasPress(const VyoXGesturePoint &point) { return point.m_pressed; }
    static bool isDblClick(const VyoXGesturePoint &point) { return point.m_dblClickState == 1; }
    static bool hasDblClick(const VyoXGesturePoint &point) { return point.m_dblClickState == 2; }
};
