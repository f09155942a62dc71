/*
 * Hands painting to paintShapePath of the shape base, without testing isErasedState first.
 */
#include "ItemViewCircleArc.h"

namespace VyoPainterBase {

ItemViewCircleArc::ItemViewCircleArc(BaseItemData *itemData)
    : ItemViewShape(itemData)
{
}

void ItemViewCircleArc::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    paintShapePath(painter);
}

} // namespace VyoPainterBase
