#pragma once

#include "VyoPainterBase/model/itemData/ItemDataDistancePressureLine.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QMap>
#include <QPolygonF>
#include <QVector>

namespace VyoPainterBase {

// The view of a distance-pressure stroke (item types 0 and 10 on boards that
// draw them): finished outline polygons plus the pending segment not yet
// turned into one; a dashed stroke shows its centre line instead.
class ItemViewDistancePressureLine : public ItemViewObject, public ItemDataDistancePressureLine::View
{
public:
    explicit ItemViewDistancePressureLine(BaseItemData *itemData);

    bool capability3() const override { return false; }
    bool capability6() const override { return false; }
    bool capability7() const override { return false; }

    void appendPolygon(const QPolygonF &polygon) { m_polygons.append(polygon); }
    void setPolygons(const QVector<QPolygonF> &polygons) { m_polygons = polygons; }
    // Replaces the polygon at the position, or appends it at the end.
    void setPolygon(int position, const QPolygonF &polygon) override;
    void truncatePolygons(int count) override;
    const QVector<QPolygonF> &polygons() const { return m_polygons; }
    // Outline pieces drawn as paths: filled, or stroked with the item's pen
    // when the flag is off (a centre line).
    void setOutlineShape(int index, const QPainterPath &path, bool filled) override;
    void clearOutline() override;
    void setPendingPath(const QPainterPath &path) override { m_pendingPath = path; }
    QPainterPath getPendingPath() const override { return m_pendingPath; }
    void setCentrePath(const QPainterPath &path) override { m_centrePath = path; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    struct Shape
    {
        QPainterPath path;
        bool filled;
    };

    QVector<QPolygonF> m_polygons;
    QMap<int, Shape> m_shapes;
    QPainterPath m_pendingPath;
    QPainterPath m_centrePath;
};

} // namespace VyoPainterBase
