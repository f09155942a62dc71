#include "ItemViewTraceline.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>

namespace VyoPainterBase {

ItemViewTraceline::ItemViewTraceline(BaseItemData *itemData)
    : ItemViewObject(itemData)
{
}

void ItemViewTraceline::setShapeSource(const QPainterPath &path, double width)
{
    m_shapeSource = path;
    m_shapeWidth = width;
    m_shapeMade = false;
}

QPainterPath ItemViewTraceline::shape() const
{
    if (!m_shapeMade) {
        m_shape = BaseItemData::strokePath(m_shapeSource, m_shapeWidth);
        m_shapeMade = true;
    }
    return m_shape;
}

void ItemViewTraceline::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    beginStrokePainting(painter);
    const QPointer<BaseItemData> data = getItemData();
    if (!data)
        return;
    if (m_dashedMode == 0) {
        const QPen pen = data->createPen(0);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(m_livePath);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(pen.color(), Qt::SolidPattern));
        painter->drawPath(m_bodyPath);
        return;
    }
    painter->setPen(data->createPen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(data->isModified() ? m_finalPath : m_livePath);
}

} // namespace VyoPainterBase
