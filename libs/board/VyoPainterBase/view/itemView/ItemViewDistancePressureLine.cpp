/*
 * Keeps the pieces of a stroke that the item data pushes in and paints them in layers. Finished
 * polygons come first, then the outline shapes in index order, and the pending segment last; a
 * dashed stroke replaces the first two layers with its centre path. The setters only store, and do
 * not ask for a repaint.
 */
#include "ItemViewDistancePressureLine.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>

namespace VyoPainterBase {

ItemViewDistancePressureLine::ItemViewDistancePressureLine(BaseItemData *itemData)
    : ItemViewObject(itemData)
{
}

void ItemViewDistancePressureLine::setPolygon(int position, const QPolygonF &polygon)
{
    // A position outside the list appends, so it is not kept as an index: with 3 polygons,
    // position 5 lands at index 3.
    if (position >= 0 && position < m_polygons.size())
        m_polygons[position] = polygon;
    else
        m_polygons.append(polygon);
}

void ItemViewDistancePressureLine::truncatePolygons(int count)
{
    // Only ever shortens; resize with a larger count would pad the list with empty polygons.
    if (count >= 0 && count < m_polygons.size())
        m_polygons.resize(count);
}

void ItemViewDistancePressureLine::setOutlineShape(int index, const QPainterPath &path, bool filled)
{
    // Inserting under an index already in use replaces that piece.
    m_shapes.insert(index, {path, filled});
}

void ItemViewDistancePressureLine::clearOutline()
{
    // The pending and centre paths are left as they are; they have their own setters.
    m_polygons.clear();
    m_shapes.clear();
}

void ItemViewDistancePressureLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                         QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    beginStrokePainting(painter);
    const QPointer<BaseItemData> data = getItemData();
    if (!data)
        return;
    if (data->isDashed()) {
        painter->setPen(data->createPen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(m_centrePath);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(data->getLineColor(), Qt::SolidPattern));
        // Pieces overlap where they join; winding keeps the overlap filled.
        for (const QPolygonF &polygon : qAsConst(m_polygons))
            painter->drawPolygon(polygon, Qt::WindingFill);
        for (const Shape &shape : qAsConst(m_shapes)) {
            QPainterPath path = shape.path;
            path.setFillRule(Qt::WindingFill);
            if (shape.filled) {
                painter->drawPath(path);
            } else {
                // A centre line needs a pen and no brush. Both are put back afterwards, because
                // the next filled piece relies on having no pen and a solid brush.
                painter->setPen(data->createPen());
                painter->setBrush(Qt::NoBrush);
                painter->drawPath(path);
                painter->setPen(Qt::NoPen);
                painter->setBrush(QBrush(data->getLineColor(), Qt::SolidPattern));
            }
        }
    }
    if (!m_pendingPath.isEmpty()) {
        painter->setPen(data->createPen());
        painter->drawPath(m_pendingPath);
    }
}

} // namespace VyoPainterBase
