/*
 * Offers four shapes on a ring sector and keeps the picked index, which also selects the entry of
 * m_shapeTypes that shapeType() returns. Clicks arrive in shapeChanged, which stores the pick,
 * reports it and repaints. A change of line style only swaps the item pictures and leaves the pick
 * alone.
 */
#include "VyoShapeSector.h"

#include "BoardToolType.h"
#include "SectorPattern.h"
#include "VyoSectorToolButton.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

QString shapeImage(bool checked, int set, int index)
{
    return QStringLiteral(":/images/CircleBar/font/shape_%1_%2_%3.svg")
        .arg(checked ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(set)
        .arg(index);
}

} // namespace

VyoShapeSector::VyoShapeSector(double outerRadius, double innerRadius, double radius, double scale,
                               QWidget *parent)
    : SectorWidget(outerRadius, innerRadius, radius, scale, parent)
    , m_shapeTypes{BoardToolType::Traceline, BoardToolType::SimpleLine, BoardToolType::Ellipse,
                   BoardToolType::Rectangle}
{
    m_startAngle = -42;
    m_endAngle = 6;
    const QRegion ring = QRegion(rect())
        - SectorPattern::ellipse(this, int(m_innerRadius - 4), int(2 * m_innerRadius - 8));
    const int c = int(2 * m_outerRadius + 4);
    // Starts at -42 - 3 = -45 and spans 6 + 42 + 6 = 54, so the mask ends at 9.
    resize(SectorPattern::setPieMask(this, ring, QRect(0, 0, c, c), m_startAngle - 3, m_endAngle - m_startAngle + 6));
    for (int i = 0; i < 4; ++i) {
        // The items run clockwise in the order of m_shapeTypes, starting at 8, -4.5, -17 and
        // -29.5; with 12.5 degrees each, the last ends at -42. Changing one order without the
        // other would pair pictures with the wrong shapes.
        VyoSectorToolButton *item = addItem(i, 8 - 12.5 * i, -12.5, 16, shapeImage(false, 0, i), shapeImage(true, 0, i));
        connect(item, &VyoSectorToolButton::clicked, this, &VyoShapeSector::shapeChanged);
    }
}

void VyoShapeSector::selectIndex(int n)
{
    clickIndex(n);
}

void VyoShapeSector::selectShapeType(int value)
{
    // Selecting the current shape again does nothing, so it causes no new report.
    if (value == shapeType())
        return;
    // For an unknown value find returns the end, and the index becomes 4, one past the last item.
    const auto it = std::find(m_shapeTypes.begin(), m_shapeTypes.end(), value);
    clickIndex(int(it - m_shapeTypes.begin()));
}

void VyoShapeSector::updateLineStyleImages(int lineStyle)
{
    const int set = lineStyle == 1 ? 1 : 0;
    for (VyoSectorToolButton *item : qAsConst(m_items)) {
        const int index = SectorPattern::itemIndex(item);
        item->setImage(QStringList{shapeImage(false, set, index), shapeImage(true, set, index)});
        // Renews the checked look after the swap. changeChecked emits no clicked, so shapeChanged
        // does not run and nothing is reported as a new pick.
        if (index == m_pickedIndex)
            item->changeChecked(true);
    }
}

void VyoShapeSector::shapeChanged(bool clicked)
{
    if (!clicked)
        return;
    // Stored first, because shapeType() below and listeners of shapeChange read the pick through
    // it.
    m_pickedIndex = SectorPattern::itemIndex(sender());
    QString value;
    switch (shapeType()) {
    case BoardToolType::Traceline: value = QStringLiteral("追踪线"); break;
    case BoardToolType::Rectangle: value = QStringLiteral("矩形"); break;
    case BoardToolType::Ellipse: value = QStringLiteral("椭圆"); break;
    case BoardToolType::SimpleLine: value = QStringLiteral("直线"); break;
    default: break;
    }
    emit track(QStringLiteral("圆盘"), QStringLiteral("画笔"), value);
    emit shapeChange();
    update();
}

void VyoShapeSector::paintEvent(QPaintEvent *)
{
    paintSector({QStringLiteral(":/images/CircleBar/font/fontShape_circle.svg"),
                 QStringLiteral(":/images/CircleBar/font/fontShape_select%1.svg").arg(m_pickedIndex + 1)});
}

void VyoShapeSector::mouseReleaseEvent(QMouseEvent *event)
{
    releaseOnItems(SectorPattern::centred(this, event->pos()));
    QWidget::mouseReleaseEvent(event);
}
