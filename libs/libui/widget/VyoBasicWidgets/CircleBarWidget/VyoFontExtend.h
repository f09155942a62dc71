#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QWidget>

// The small tab that stands for the folded pen pop-out; a release on it
// asks for the whole pop-out, unless the menu is being dragged.
class VYOBASICWIDGETS_EXPORT VyoFontExtend : public QWidget
{
    Q_OBJECT

public:
    VyoFontExtend(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent);

    void setMoved(bool moved) { m_moved = moved; }

signals:
    void extend();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double m_innerRadius;
    double m_outerRadius;
    double m_radius;
    double m_scale;
    double m_startAngle = -15;
    double m_endAngle = 42;
    bool m_moved = false;
};
