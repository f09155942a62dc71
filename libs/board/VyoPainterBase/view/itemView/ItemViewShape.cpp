/*
 * Paints a stored path and widens the hit area of filled shapes. Subclasses adapt it by overriding
 * filledArea or paint.
 */
#include "ItemViewShape.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>

namespace VyoPainterBase {

ItemViewShape::ItemViewShape(BaseItemData *itemData)
    : ItemViewObject(itemData)
{
}

QPainterPath ItemViewShape::shape() const
{
    const QPainterPath outline = ItemViewObject::shape();
    // The top byte is the alpha: 0x00FF0000 counts as unfilled, 0x80FF0000 as filled.
    if ((getItemFillColorValue() >> 24) == 0)
        return outline;
    return outline.united(filledArea());
}

QPainterPath ItemViewShape::filledArea() const
{
    QPainterPath area;
    area.addEllipse(boundingRect());
    return area;
}

void ItemViewShape::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (!isErasedState())
        paintShapePath(painter);
}

void ItemViewShape::paintShapePath(QPainter *painter) const
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (const QPointer<BaseItemData> data = getItemData())
        painter->setPen(data->createPen());
    // Filling comes first so the outline lies on top; clearing the brush then makes drawPath
    // stroke only.
    fillItemPath(m_path, painter);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
}

} // namespace VyoPainterBase
