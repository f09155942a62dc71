/*
 * Fills in circleSlider's angles, areas and pictures for three eraser steps, and reports each
 * change of step. The step index itself is sent as the eraser number, so the order of the areas
 * and pictures must stay in line with those numbers.
 */
#include "RubberSizeSector.h"

#include "SectorPattern.h"

RubberSizeSector::RubberSizeSector(double outerRadius, double innerRadius, double widgetRadius, double scale,
                                   QWidget *parent)
    : circleSlider(outerRadius, innerRadius, widgetRadius, scale, parent)
{
    m_index = 1;
    setSpans({37, 36});
    setStartAngle(12);
    m_popStartAngle = -10;
    m_popEndAngle = 90;
    // Each area sweeps 37 degrees clockwise and ends where the next begins: 94 to 57, 57 to 20, 20
    // to -17.
    for (const double from : {94.0, 57.0, 20.0})
        m_stepAreas.append(SectorPattern::ringSector(outerRadius, innerRadius, from, -37));
    m_hitArea = SectorPattern::ringSector(outerRadius, innerRadius, 0, 80);
    m_backgroundImage = QStringLiteral(":/images/CircleBar/rubberCircle/rubber_size.svg");
    m_trackImage = QStringLiteral(":/images/CircleBar/rubberCircle/bottom_normal.svg");
    m_handleImage = QStringLiteral(":/images/CircleBar/rubberCircle/select.svg");
    for (int i = 1; i <= 3; ++i) {
        m_normalImages << QStringLiteral(":/images/CircleBar/rubberCircle/select%1_normal.svg").arg(i);
        m_activeImages << QStringLiteral(":/images/CircleBar/rubberCircle/select%1_active.svg").arg(i);
    }
    const double outer = outerRadius + 2;
    const double inner = innerRadius - 2;
    const QRegion clip = QRegion(rect()) - SectorPattern::ellipse(this, int(inner), int(2 * inner));
    const QRect pie(rect().center() - QPoint(int(outer), int(outer)), QSize(int(2 * outer), int(2 * outer)));
    // The sweep is the difference of the two angles: from -10 over 100 degrees, to 90.
    SectorPattern::setPieMask(this, clip, pie, m_popStartAngle, m_popEndAngle - m_popStartAngle);
}

void RubberSizeSector::onIndexChanged()
{
    emit track(QStringLiteral("圆盘"), QStringLiteral("橡皮"), QString());
    emit rubberChanged(m_index);
}
