/*
 * Adds only a constructor; painting and hit testing are inherited.
 */
#include "ItemViewRectangle.h"

namespace VyoPainterBase {

ItemViewRectangle::ItemViewRectangle(BaseItemData *itemData)
    : ItemViewShape(itemData)
{
}

} // namespace VyoPainterBase
