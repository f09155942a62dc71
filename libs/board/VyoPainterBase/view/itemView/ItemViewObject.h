#pragma once

#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QGraphicsObject>

namespace VyoPainterBase {

// An item view that is a graphics object: built without a parent, bound to
// its companion and set to take extended style options, in that order. Its
// view shape is its own shape.
class ItemViewObject : public ItemViewBase, public QGraphicsObject
{
public:
    explicit ItemViewObject(BaseItemData *itemData);

    QPainterPath viewShape() const override { return shape(); }
};

} // namespace VyoPainterBase
