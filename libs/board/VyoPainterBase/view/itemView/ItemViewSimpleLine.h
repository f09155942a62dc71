#pragma once

#include "VyoPainterBase/model/itemData/ItemDataSimpleLine.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

namespace VyoPainterBase {

// The view of a straight line (item type 7): the segment between its two
// points with the item's pen; never filled.
class ItemViewSimpleLine : public ItemViewObject, public ItemDataSimpleLine::View
{
public:
    explicit ItemViewSimpleLine(BaseItemData *itemData);

    void setPoints(const QPointF &start, const QPointF &end) override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPointF m_start;
    QPointF m_end;
};

} // namespace VyoPainterBase
