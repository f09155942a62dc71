#pragma once

#include "VyoBasicWidgets/CircleBarWidget/SectorTab.h"

// The small tab that stands for the folded pen pop-out, from -15 to 42
// degrees between its two radii.
class VYOBASICWIDGETS_EXPORT VyoFontExtend : public SectorTab
{
    Q_OBJECT

public:
    VyoFontExtend(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent);
};
