#include "ItemViewRectangle.h"

namespace VyoPainterBase {

ItemViewRectangle::ItemViewRectangle(BaseItemData *itemData)
    : ItemViewShape(itemData)
{
}

void ItemViewRectangle::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (!isErasedState())
        paintShapePath(painter);
}

} // namespace VyoPainterBase
