#pragma once

#include "VyoBasicWidgets/CircleBarWidget/circleSlider.h"

// The eraser sizes on a ring slider: small (the top step), middle (at
// first) and big; the step is the BoardToolType::EraserType reported.
class VYOBASICWIDGETS_EXPORT RubberSizeSector : public circleSlider
{
    Q_OBJECT

public:
    RubberSizeSector(double outerRadius, double innerRadius, double widgetRadius, double scale, QWidget *parent);

signals:
    void rubberChanged(int eraser);
    void track(const QString &event, const QString &object, const QString &value);

protected:
    void onIndexChanged() override;
};
