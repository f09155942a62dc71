#pragma once

#include "VyoBasicWidgets/CircleBarWidget/CircleBarWidget.h"

// The ring geometry the circle menu places its sectors by.
class CircleBarTestAccess
{
public:
    static const CircleBarLayout &layout(const CircleBarWidget &bar) { return bar.m_layout; }
};
