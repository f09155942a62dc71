#pragma once

#include "VyoBasicWidgets/CircleBarWidget/circleSlider.h"

#include <vector>

// The pen pop-out's size slider: pen sizes 1, 2, 4 and 8 on a short arc of
// the outer ring, size 2 at first.
class VYOBASICWIDGETS_EXPORT VyoSizeSector : public circleSlider
{
    Q_OBJECT

public:
    VyoSizeSector(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent);

    int penSize() const { return m_penSizes[size_t(m_index)]; }
    // Moves to step n without a report.
    void setCurrentIndex(int n);
    QPainterPath indicatorPath() const { return m_indicator; }

signals:
    void sizeChange();
    // Forwarded by the pop-out; the slider itself reports no usage.
    void track(const QString &event, const QString &object, const QString &value);

protected:
    void onIndexChanged() override;

private:
    std::vector<int> m_penSizes;
    QPainterPath m_indicator;
};
