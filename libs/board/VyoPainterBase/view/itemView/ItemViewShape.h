#pragma once

#include "VyoPainterBase/view/itemView/ItemViewObject.h"

namespace VyoPainterBase {

// The layout the arc, ellipse, polyline and rectangle views share: the shape
// as drawn, its widened outline for hit tests, and the bounding rectangle.
// A shape with a fill colour is also hit inside its filled area.
class ItemViewShape : public ItemViewObject
{
public:
    explicit ItemViewShape(BaseItemData *itemData);

    void setPath(const QPainterPath &path) { m_path = path; }
    void setOutlinePath(const QPainterPath &path) { m_outlinePath = path; }
    void setBoundingRect(const QRectF &rect) { m_boundingRect = rect; }

    QRectF boundingRect() const override { return m_boundingRect; }
    QPainterPath shape() const override;

protected:
    // The ellipse inscribed in the bounding rectangle.
    virtual QPainterPath filledArea() const;
    const QPainterPath &path() const { return m_path; }
    // The item's pen, its fill, then the path.
    void paintShapePath(QPainter *painter) const;

private:
    QPainterPath m_path;
    QPainterPath m_outlinePath;
    QRectF m_boundingRect;
};

} // namespace VyoPainterBase
