#pragma once

#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QPolygonF>
#include <QVector>

namespace VyoPainterBase {

// The view of a pressure stroke (item type 10): its variable-width outline,
// as polygons and a path, filled with the line colour.
class ItemViewPressureLine : public ItemViewObject
{
public:
    explicit ItemViewPressureLine(BaseItemData *itemData);

    bool capability3() const override { return false; }
    bool capability6() const override { return false; }
    bool capability7() const override { return false; }

    void setPolygons(const QVector<QPolygonF> &polygons) { m_polygons = polygons; }
    void setOutlinePath(const QPainterPath &path) { m_outlinePath = path; }
    void setShapePath(const QPainterPath &path) { m_shapePath = path; }
    void setBoundingRect(const QRectF &rect) { m_boundingRect = rect; }

    QRectF boundingRect() const override { return m_boundingRect; }
    QPainterPath shape() const override { return m_shapePath; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QVector<QPolygonF> m_polygons;
    QPainterPath m_outlinePath;
    QPainterPath m_shapePath;
    QRectF m_boundingRect;
};

} // namespace VyoPainterBase
