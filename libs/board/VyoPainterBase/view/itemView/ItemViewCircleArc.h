#pragma once

#include "VyoPainterBase/view/itemView/ItemViewShape.h"

namespace VyoPainterBase {

// The view of a circle arc (item type 16); it paints even in the erased state.
class ItemViewCircleArc : public ItemViewShape
{
public:
    explicit ItemViewCircleArc(BaseItemData *itemData);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

} // namespace VyoPainterBase
