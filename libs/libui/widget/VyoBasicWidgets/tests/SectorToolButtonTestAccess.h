#pragma once

#include "VyoBasicWidgets/CircleBarWidget/VyoSectorToolButton.h"

// What a ring button shows and how it is drawn: the image layers of its
// current state, its fill and its inner edge.
class SectorToolButtonTestAccess
{
public:
    static QStringList currentImages(const VyoSectorToolButton &button) { return button.m_currentImages; }
    static QColor fillColor(const VyoSectorToolButton &button) { return button.m_fillColor; }
    static double innerRadius(const VyoSectorToolButton &button) { return button.m_innerRadius; }
};
