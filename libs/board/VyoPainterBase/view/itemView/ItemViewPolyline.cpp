/*
 * Draws the polyline through the shared shape painting, with its own shown flag deciding instead
 * of the erased state.
 */
#include "ItemViewPolyline.h"

namespace VyoPainterBase {

ItemViewPolyline::ItemViewPolyline(BaseItemData *itemData)
    : ItemViewShape(itemData)
{
}

void ItemViewPolyline::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (m_shown)
        paintShapePath(painter);
}

} // namespace VyoPainterBase
