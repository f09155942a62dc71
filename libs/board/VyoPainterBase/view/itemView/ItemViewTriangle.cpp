/*
 * Only forwards the item data to ItemViewShape, whose behaviour is inherited unchanged.
 */
#include "ItemViewTriangle.h"

namespace VyoPainterBase {

ItemViewTriangle::ItemViewTriangle(BaseItemData *itemData)
    : ItemViewShape(itemData)
{
}

} // namespace VyoPainterBase
