/*
 * Paints a pressure stroke by filling ready-made outlines handed in by the item data.
 */
#include "ItemViewPressureLine.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>

namespace VyoPainterBase {

ItemViewPressureLine::ItemViewPressureLine(BaseItemData *itemData)
    : ItemViewObject(itemData)
{
}

void ItemViewPressureLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    beginStrokePainting(painter);
    // The outlines already carry the stroke's width, so a pen would thicken it.
    painter->setPen(Qt::NoPen);
    if (const QPointer<BaseItemData> data = getItemData())
        painter->setBrush(QBrush(data->getLineColor(), Qt::SolidPattern));
    // With odd-even filling, an area a polygon covers twice stays empty.
    for (const QPolygonF &polygon : qAsConst(m_polygons))
        painter->drawPolygon(polygon, Qt::OddEvenFill);
    painter->drawPath(m_outlinePath);
}

} // namespace VyoPainterBase
