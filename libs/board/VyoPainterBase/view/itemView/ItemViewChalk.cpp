/*
 * Strokes the stored path with the chalk texture as the pen's brush, after beginStrokePainting has
 * set up the clip.
 */
#include "ItemViewChalk.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>

namespace VyoPainterBase {

ItemViewChalk::ItemViewChalk(BaseItemData *itemData)
    : ItemViewObject(itemData)
    , m_texture(QStringLiteral(":/images/bb_chalk_color_1.png"))
{
}

void ItemViewChalk::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    beginStrokePainting(painter);
    if (const QPointer<BaseItemData> data = getItemData()) {
        QPen pen = data->createPen();
        pen.setBrush(QBrush(m_texture));
        // A line width of 4 gives a pen 8 wide. Cap, join and dash style stay as createPen set
        // them.
        pen.setWidth(2 * data->getLineWidth());
        painter->setPen(pen);
    }
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
}

} // namespace VyoPainterBase
