#pragma once

#include "VyoPainterBase/model/itemData/BoardPathView.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

namespace VyoPainterBase {

// What the arc, ellipse, polyline and rectangle views share: the shape as
// drawn besides the hit outline and rectangle. A shape with a fill colour is
// also hit inside its filled area.
class ItemViewShape : public ItemViewObject, public BoardPathView
{
public:
    explicit ItemViewShape(BaseItemData *itemData);

    void setPath(const QPainterPath &path) override { m_path = path; }

    QPainterPath shape() const override;
    // The path with the item's pen and fill, unless erased.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // The ellipse inscribed in the bounding rectangle.
    virtual QPainterPath filledArea() const;
    const QPainterPath &path() const { return m_path; }
    // The item's pen, its fill, then the path.
    void paintShapePath(QPainter *painter) const;

private:
    QPainterPath m_path;
};

} // namespace VyoPainterBase
