#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QPainterPath>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;
class ItemViewBaseObj;

// What an item's data asks of the view that paints it, whatever its kind: the
// companion that ties their lifetimes, its stacking and its outlines. The view
// layer implements it; the data never sees a view class. GUI thread only.
class BoardItemView
{
public:
    virtual ~BoardItemView() = default;

    // Null until the view has bound its graphics object.
    virtual QPointer<ItemViewBaseObj> getBaseObj() const = 0;
    virtual void setViewZValue(int zValue) = 0;
    // The view's shape in item coordinates.
    virtual QPainterPath viewShape() const = 0;
    // The graphics item's shape moved by its position (no other transform).
    virtual QPainterPath itemShape() const = 0;
    // The id of the item it paints; null once the data is gone.
    virtual VyoXUuid getItemId() const = 0;
    // The item it paints; null once the data is gone.
    virtual QPointer<BaseItemData> getItemData() const = 0;
};

} // namespace VyoPainterBase
