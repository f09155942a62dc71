/*
 * Renders an SVG file, named by a stored path, into the item's rectangle.
 */
#include "ItemViewPixmapCode.h"

#include <QPainter>
#include <QSvgRenderer>

namespace VyoPainterBase {

ItemViewPixmapCode::ItemViewPixmapCode(BaseItemData *itemData)
    : ItemViewBase(itemData)
{
    bindGraphicsObject(this);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

void ItemViewPixmapCode::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The file is loaded anew for each paint, so a changed path takes effect at the next one.
    QSvgRenderer renderer(m_imagePath);
    renderer.render(painter, boundingRect());
}

} // namespace VyoPainterBase
