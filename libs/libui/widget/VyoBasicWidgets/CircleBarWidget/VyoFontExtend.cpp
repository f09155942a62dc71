/*
 * Cuts the tab's mask from a ring reaching 2 pixels beyond both radii, kept to the 57 degrees from
 * -15 to 42; painting and the extend signal come from SectorTab.
 */
#include "VyoFontExtend.h"

#include "SectorPattern.h"

VyoFontExtend::VyoFontExtend(double outerRadius, double innerRadius, double radius, double, QWidget *parent)
    : SectorTab(radius, QStringLiteral(":/images/CircleBar/font/font_extend.svg"), parent)
{
    const int h = int(outerRadius + 2);
    const int side = int(2 * outerRadius + 4);
    const QRegion ring = SectorPattern::ellipse(this, h, side)
        - SectorPattern::ellipse(this, int(innerRadius - 2), int(2 * innerRadius - 4));
    const double start = -15;
    const double end = 42;
    SectorPattern::setPieMask(this, ring, QRect(rect().center() - QPoint(h, h), QSize(side, side)), start,
                              end - start);
}
