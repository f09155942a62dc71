/*
 * Paints the separator as a single vertical line.
 */
#include "VyoMenuItemSpacer.h"

#include <QPainter>
#include <QPen>

namespace VyoPainterBase {

void VyoMenuItemSpacer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Without antialiasing the thin line stays crisp.
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(m_spacerColor, 1);
    // A cosmetic pen keeps its width of one pixel whatever the view's scale.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->drawLine(QPointF(0, 5), QPointF(0, 21));
    painter->restore();
}

} // namespace VyoPainterBase
