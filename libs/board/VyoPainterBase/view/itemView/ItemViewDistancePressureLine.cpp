#include "ItemViewDistancePressureLine.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>

namespace VyoPainterBase {

ItemViewDistancePressureLine::ItemViewDistancePressureLine(BaseItemData *itemData)
    : ItemViewObject(itemData)
{
}

void ItemViewDistancePressureLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                         QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    beginStrokePainting(painter);
    const QPointer<BaseItemData> data = getItemData();
    if (!data)
        return;
    if (data->isDashed()) {
        painter->setPen(data->createPen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(m_centrePath);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(data->getLineColor(), Qt::SolidPattern));
        for (const QPolygonF &polygon : qAsConst(m_polygons))
            painter->drawPolygon(polygon, Qt::OddEvenFill);
    }
    if (!m_pendingPath.isEmpty()) {
        painter->setPen(data->createPen());
        painter->drawPath(m_pendingPath);
    }
}

} // namespace VyoPainterBase
