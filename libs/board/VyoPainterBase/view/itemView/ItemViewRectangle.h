#pragma once

#include "VyoPainterBase/view/itemView/ItemViewShape.h"

namespace VyoPainterBase {

// The view of a rectangle (item type 1). A filled rectangle is hit inside the
// ellipse inscribed in its rectangle and on its outline.
class ItemViewRectangle : public ItemViewShape
{
public:
    explicit ItemViewRectangle(BaseItemData *itemData);
};

} // namespace VyoPainterBase
