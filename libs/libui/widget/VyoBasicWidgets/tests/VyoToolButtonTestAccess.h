#pragma once

#include "VyoBasicWidgets/CircleBarWidget/VyoToolButton.h"

// Whether a tool button shows its hovered look.
class VyoToolButtonTestAccess
{
public:
    static bool buttonHovered(const VyoToolButton &button) { return button.m_hovered; }
};
