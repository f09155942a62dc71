#include "ItemViewObject.h"

namespace VyoPainterBase {

ItemViewObject::ItemViewObject(BaseItemData *itemData)
    : ItemViewBase(itemData)
    , QGraphicsObject(nullptr)
{
    bindGraphicsObject(this);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
}

} // namespace VyoPainterBase
