#pragma once

#include "VyoBasicWidgets/CircleBarWidget/SectorTab.h"

// The eraser circle's small tab, from -69 to -11 degrees; a release on it
// asks to unfold the eraser choices.
class VYOBASICWIDGETS_EXPORT RubberExtend : public SectorTab
{
    Q_OBJECT

public:
    RubberExtend(double outerRadius, double innerRadius, double widgetRadius, double scale, QWidget *parent);
};
