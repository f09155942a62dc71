#pragma once

#include "VyoBasicWidgets/CircleBarWidget/ShrinkCircleWidget.h"

// Whether the folded circle menu shows its capsule and whether it is docked at an edge.
class ShrinkCircleTestAccess
{
public:
    static bool isDetailShown(const ShrinkCircleWidget &shrink) { return shrink.m_detailShown; }
    static bool isDocked(const ShrinkCircleWidget &shrink) { return shrink.m_docked; }
};
