#pragma once

#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QGraphicsObject>

namespace VyoPainterBase {

// An item view that is a graphics object: built without a parent, bound to
// its companion and set to take extended style options, in that order. It
// answers boundingRect and shape with what the item data last set; its view
// shape is its own shape.
class ItemViewObject : public ItemViewBase, public QGraphicsObject
{
public:
    explicit ItemViewObject(BaseItemData *itemData);

    void setBoundingRect(const QRectF &rect);
    // The hit-test outline.
    void setShapePath(const QPainterPath &path) { m_shapePath = path; }

    QRectF boundingRect() const override { return m_boundingRect; }
    QPainterPath shape() const override { return m_shapePath; }
    QPainterPath viewShape() const override { return shape(); }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // Tells the board's item store that this view's scene area changed.
    void noteGeometryChanged() const;

    QRectF m_boundingRect;
    QPainterPath m_shapePath;
};

} // namespace VyoPainterBase
