#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPolyline.h"
#include "VyoPainterBase/view/itemView/ItemViewShape.h"

namespace VyoPainterBase {

// The view of a polyline (item type 13). A hidden polyline paints nothing but
// keeps its rectangle and shape; a filled one is hit inside its own path.
class ItemViewPolyline : public ItemViewShape, public ItemDataPolyline::View
{
public:
    explicit ItemViewPolyline(BaseItemData *itemData);

    void setShown(bool shown) override { m_shown = shown; }
    bool isShown() const { return m_shown; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QPainterPath filledArea() const override { return path(); }

private:
    bool m_shown = true;
};

} // namespace VyoPainterBase
