/*
 * Paints the text colour entry in layers, each over the last: a grey rounded plate when checked,
 * the letter icon, a bar in the entry's colour and, on hover, a thin white outline.
 */
#include "VyoFontColorItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace VyoPainterBase {

void VyoFontColorItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF frame = boundingRect();
    QPainterPath rounded;
    rounded.addRoundedRect(frame, 4, 4);
    if (isChecked())
        painter->fillPath(rounded, QColor(88, 88, 88));
    QSvgRenderer icon(isChecked() ? QStringLiteral(":/images/multioperate/menufontcolorchecked.svg")
                                  : QStringLiteral(":/images/multioperate/menufontcolor.svg"));
    if (icon.isValid())
        icon.render(painter, QRectF(8, 5, 12, 13));
    // The icon ends at y 18 (5 + 13), so a bar from 20 to 22 stays clear of it.
    painter->fillRect(QRectF(5, 20, 18, 2), getItemColor());
    if (isHover()) {
        painter->setPen(QPen(Qt::white, 0.5));
        painter->drawPath(rounded);
    }
    painter->restore();
}

} // namespace VyoPainterBase
