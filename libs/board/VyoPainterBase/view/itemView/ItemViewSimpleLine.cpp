/*
 * Strokes one segment between two stored points, unless the item is erased.
 */
#include "ItemViewSimpleLine.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>

namespace VyoPainterBase {

ItemViewSimpleLine::ItemViewSimpleLine(BaseItemData *itemData)
    : ItemViewObject(itemData)
{
}

void ItemViewSimpleLine::setPoints(const QPointF &start, const QPointF &end)
{
    // The points feed paint alone; the bounding rectangle and hit shape are not touched here.
    m_start = start;
    m_end = end;
}

void ItemViewSimpleLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (isErasedState())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    // If the item data is gone, the line is drawn with the pen the painter already has.
    if (const QPointer<BaseItemData> data = getItemData())
        painter->setPen(data->createPen());
    painter->drawLine(m_start, m_end);
}

} // namespace VyoPainterBase
