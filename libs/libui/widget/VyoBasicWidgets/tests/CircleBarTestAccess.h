#pragma once

#include "VyoBasicWidgets/CircleBarWidget/CircleBarWidget.h"

// What the circle menu keeps to itself: the ring geometry it places its
// sectors by, the shown model, the docked edge and the pen the font sector holds.
class CircleBarTestAccess
{
public:
    static const CircleBarLayout &layout(const CircleBarWidget &bar) { return bar.m_layout; }
    static CIRCLEBAR_MODEL model(const CircleBarWidget &bar) { return bar.m_model; }
    static bool isDocked(const CircleBarWidget &bar) { return bar.m_isBorder; }
    static BORDER_DIRECTION dockedEdge(const CircleBarWidget &bar) { return bar.m_borderDirection; }
    static BoardBrushTool brushTool(const CircleBarWidget &bar)
    {
        return bar.m_popOuts.font() ? bar.m_popOuts.font()->brushTool() : BoardBrushTool();
    }
};
