#pragma once

#include "studiodesk/AnimationWidget.h"

// The side a slide comes in from: 1 from the right, 0 from the left.
class AnimationWidgetTestAccess
{
public:
    static int slideDirection(const AnimationWidget &stack) { return stack.m_iSlideDirection; }
};
