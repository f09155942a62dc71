#pragma once

#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QGraphicsObject>

namespace VyoPainterBase {

// An item view that is a graphics object: built without a parent, bound to
// its companion and set to take extended style options, in that order. It
// answers boundingRect and shape with what the item data last set; its view
// shape is its own shape.
class ItemViewObject : public ItemViewBase, public QGraphicsObject, public BoardOutlineView
{
public:
    explicit ItemViewObject(BaseItemData *itemData);

    void setBoundingRect(const QRectF &rect) override;
    void setShapePath(const QPainterPath &path) override;
    // The hit-test outline as the path widened to width, made when first
    // asked for: a drag or a pinch reshapes items at every step, a hit test
    // comes seldom.
    void setShapeOutline(const QPainterPath &path, double width) override;

    QRectF boundingRect() const override { return m_boundingRect; }
    QPainterPath shape() const override;
    QPainterPath viewShape() const override { return shape(); }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // Tells the board's item store that this view's scene area changed.
    void noteGeometryChanged() const;

    QRectF m_boundingRect;
    mutable QPainterPath m_shapePath;
    // The path whose widened outline is still to be made, and its width.
    mutable QPainterPath m_outlineSource;
    double m_outlineWidth = 0.0;
};

} // namespace VyoPainterBase
