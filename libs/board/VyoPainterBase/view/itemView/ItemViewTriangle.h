#pragma once

#include "VyoPainterBase/view/itemView/ItemViewShape.h"

namespace VyoPainterBase {

// The view of a triangle (item type 9): its closed path with the item's pen
// and fill; a filled one is also hit inside the ellipse of its rectangle.
class ItemViewTriangle : public ItemViewShape
{
public:
    explicit ItemViewTriangle(BaseItemData *itemData);
};

} // namespace VyoPainterBase
