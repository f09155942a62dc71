#pragma once

#include "VyoPainterBase/view/itemView/ItemViewShape.h"

#include <QPen>

namespace VyoPainterBase {

// The view of an ellipse (item type 6) and a circle (type 2). A nearly round
// one shows a small cross at its centre; one too small for its dashes is
// drawn solid.
class ItemViewEllipse : public ItemViewShape
{
public:
    explicit ItemViewEllipse(BaseItemData *itemData);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPen chooseEllipsePen(const BaseItemData &data) const;
    QPen createSolidPen(const BaseItemData &data) const;
    bool showsCentreMark(const BaseItemData &data) const;
};

} // namespace VyoPainterBase
