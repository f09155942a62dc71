/*
 * Hands SectorTab its picture and masks it to a ring band slightly larger than the radii given: 70
 * and 60 become 79 and 58. The scale is not used here.
 */
#include "RubberExtend.h"

#include "SectorPattern.h"

RubberExtend::RubberExtend(double outerRadius, double innerRadius, double widgetRadius, double, QWidget *parent)
    : SectorTab(widgetRadius, QStringLiteral(":/images/CircleBar/rubberCircle/rubber_extend.svg"), parent)
{
    const double outer = outerRadius + 9;
    const double inner = innerRadius - 2;
    const QRegion clip = QRegion(rect()) - SectorPattern::ellipse(this, int(inner), int(2 * inner));
    const QRect pie(rect().center() - QPoint(int(outer), int(outer)), QSize(int(2 * outer), int(2 * outer)));
    SectorPattern::setPieMask(this, clip, pie, -69, 58);
}
