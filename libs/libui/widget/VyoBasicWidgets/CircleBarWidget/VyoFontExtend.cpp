#include "VyoFontExtend.h"

#include "SectorPattern.h"

#include <QPainter>

VyoFontExtend::VyoFontExtend(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent)
    : QWidget(parent)
    , m_innerRadius(innerRadius)
    , m_outerRadius(outerRadius)
    , m_radius(radius)
    , m_scale(scale)
{
    SectorPattern::setUpWidget(this, radius);
    const int h = int(m_outerRadius + 2);
    const QRegion ring = SectorPattern::ellipse(this, h, int(2 * m_outerRadius + 4))
        - SectorPattern::ellipse(this, int(m_innerRadius - 2), int(2 * m_innerRadius - 4));
    const QRect pie(rect().center() - QPoint(h, h), QSize(int(2 * m_outerRadius + 4), int(2 * m_outerRadius + 4)));
    SectorPattern::setPieMask(this, ring, pie, m_startAngle, m_endAngle - m_startAngle);
}

void VyoFontExtend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SectorPattern::beginPaint(painter, this);
    SectorPattern::renderImages(painter, m_radius, {QStringLiteral(":/images/CircleBar/font/font_extend.svg")});
}

void VyoFontExtend::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_moved)
        emit extend();
    QWidget::mouseReleaseEvent(event);
}
