#pragma once

#include "VyoBasicWidgets/CircleBarWidget/SectorWidget.h"

// The pen pop-out's line-type sector: dashed (item 0) and solid (item 1,
// picked at first).
class VYOBASICWIDGETS_EXPORT VyoLineTypeSector : public SectorWidget
{
    Q_OBJECT

public:
    VyoLineTypeSector(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent);

    // BoardToolType::LineStyle of the pick: 1 dotted for item 0, else 0.
    int lineStyle() const { return m_pickedIndex == 0 ? 1 : 0; }

signals:
    void LineTypeChange();
    void track(const QString &event, const QString &object, const QString &value);

protected slots:
    void lineTypeChanged(bool clicked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
