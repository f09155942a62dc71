/*
 * Draws a marker stroke with the translucent pen and brush derived from the item's line colour.
 * The three paths are stored by the setters, and paint picks among them by the dash style and, for
 * dashed strokes, by whether the item is modified.
 */
#include "ItemViewMarkpen.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>

namespace VyoPainterBase {

namespace {

const qreal kMarkerAlpha = 0.35;

} // namespace

ItemViewMarkpen::ItemViewMarkpen(BaseItemData *itemData)
    : ItemViewObject(itemData)
{
}

void ItemViewMarkpen::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    beginStrokePainting(painter);
    const QPointer<BaseItemData> data = getItemData();
    if (!data)
        return;
    painter->setPen(createMarkerPen(*data));
    painter->setBrush(Qt::NoBrush);
    if (data->isDashed()) {
        painter->drawPath(isItemModified() ? m_finalPath : m_livePath);
        return;
    }
    painter->drawPath(m_livePath);
    // Without this the body would also get an outline at the doubled pen width.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(markerColor(*data), Qt::SolidPattern));
    painter->drawPath(m_bodyPath);
}

QPen ItemViewMarkpen::createMarkerPen(const BaseItemData &data)
{
    QPen pen = data.createPen();
    pen.setWidth(2 * data.getLineWidth());
    pen.setColor(markerColor(data));
    return pen;
}

QColor ItemViewMarkpen::markerColor(const BaseItemData &data)
{
    QColor color = data.getLineColor();
    // Replaces whatever alpha the line colour has, and does not multiply it.
    color.setAlphaF(kMarkerAlpha);
    return color;
}

} // namespace VyoPainterBase
