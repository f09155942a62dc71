/*
 * Shows a two-item ring sector and keeps its pick: a mouse release goes to the items, a click
 * comes back through lineTypeChanged, and the index stored there decides lineStyle() and the next
 * painted highlight.
 */
#include "VyoLineTypeSector.h"

#include "SectorPattern.h"
#include "VyoSectorToolButton.h"

#include <QMouseEvent>

VyoLineTypeSector::VyoLineTypeSector(double outerRadius, double innerRadius, double radius, double scale,
                                     QWidget *parent)
    : SectorWidget(outerRadius, innerRadius, radius, scale, parent)
{
    m_startAngle = 12;
    m_endAngle = 34;
    const QRegion ring = QRegion(rect())
        - SectorPattern::ellipse(this, int(m_innerRadius - 2), int(2 * m_innerRadius - 4));
    // The mask reaches three degrees past the sector at both ends: it starts at 12 - 3 = 9 and
    // spans 34 - 12 + 6 = 28, so it ends at 37.
    resize(SectorPattern::setPieMask(this, ring, rect(), m_startAngle - 3, m_endAngle - m_startAngle + 6));
    m_pickedIndex = 1;
    for (int i = 0; i < 2; ++i) {
        VyoSectorToolButton *item =
            addItem(i, 10 + 12 * i, 12, 16, QStringLiteral(":/images/CircleBar/font/line_off_%1.svg").arg(i),
                    QStringLiteral(":/images/CircleBar/font/line_on_%1.svg").arg(i));
        connect(item, &VyoSectorToolButton::clicked, this, &VyoLineTypeSector::lineTypeChanged);
    }
}

void VyoLineTypeSector::lineTypeChanged(bool clicked)
{
    if (!clicked)
        return;
    // sender() is the clicked item only while an item's signal runs this slot, so a direct call
    // would not work. The pick is stored before LineTypeChange so that a listener reading
    // lineStyle() gets the new value.
    m_pickedIndex = SectorPattern::itemIndex(sender());
    emit track(QStringLiteral("圆盘"), QStringLiteral("画笔"),
               m_pickedIndex == 0 ? QStringLiteral("虚线") : QStringLiteral("实线"));
    emit LineTypeChange();
}

void VyoLineTypeSector::paintEvent(QPaintEvent *)
{
    paintSector({QStringLiteral(":/images/CircleBar/font/fontType_circle.svg"),
                 QStringLiteral(":/images/CircleBar/font/fontType_select%1.svg").arg(m_pickedIndex + 1)});
}

void VyoLineTypeSector::mouseReleaseEvent(QMouseEvent *event)
{
    releaseOnItems(SectorPattern::centred(this, event->pos()));
    QWidget::mouseReleaseEvent(event);
}
