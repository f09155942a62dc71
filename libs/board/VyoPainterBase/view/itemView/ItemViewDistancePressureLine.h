#pragma once

#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QPolygonF>
#include <QVector>

namespace VyoPainterBase {

// The view of a distance-pressure stroke (item types 0 and 10 on boards that
// draw them): finished outline polygons plus the pending segment not yet
// turned into one; a dashed stroke shows its centre line instead.
class ItemViewDistancePressureLine : public ItemViewObject
{
public:
    explicit ItemViewDistancePressureLine(BaseItemData *itemData);

    bool capability3() const override { return false; }
    bool capability6() const override { return false; }
    bool capability7() const override { return false; }

    void appendPolygon(const QPolygonF &polygon) { m_polygons.append(polygon); }
    void setPolygons(const QVector<QPolygonF> &polygons) { m_polygons = polygons; }
    void setShapePath(const QPainterPath &path) { m_shapePath = path; }
    void setPendingPath(const QPainterPath &path) { m_pendingPath = path; }
    QPainterPath getPendingPath() const { return m_pendingPath; }
    void setBoundingRect(const QRectF &rect) { m_boundingRect = rect; }
    void setCentrePath(const QPainterPath &path) { m_centrePath = path; }

    QRectF boundingRect() const override { return m_boundingRect; }
    QPainterPath shape() const override { return m_shapePath; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QVector<QPolygonF> m_polygons;
    QPainterPath m_shapePath;
    QPainterPath m_pendingPath;
    QRectF m_boundingRect;
    QPainterPath m_centrePath;
};

} // namespace VyoPainterBase
