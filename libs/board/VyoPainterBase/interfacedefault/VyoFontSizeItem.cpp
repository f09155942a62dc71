/*
 * Paints the text size entry: the current size as a number on the left and an icon on the right,
 * over a grey plate when checked and under a white outline on hover.
 */
#include "VyoFontSizeItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace VyoPainterBase {

namespace {

// Shared by the constructor and paint, so that the font the item holds and the one it draws with
// cannot differ.
QFont sizeFont()
{
    QFont font;
    font.setPixelSize(16);
    return font;
}

} // namespace

VyoFontSizeItem::VyoFontSizeItem()
{
    setFont(sizeFont());
}

void VyoFontSizeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterPath rounded;
    rounded.addRoundedRect(boundingRect(), 4, 4);
    QColor textColor(195, 195, 195);
    QString iconPath = QStringLiteral(":/images/multioperate/menufontsize.svg");
    if (isChecked()) {
        painter->fillPath(rounded, QColor(88, 88, 88));
        textColor = Qt::white;
        iconPath = QStringLiteral(":/images/multioperate/menufontsizechecked.svg");
    }
    QSvgRenderer icon(iconPath);
    if (icon.isValid())
        icon.render(painter, QRectF(24, 7, 16, 14));
    painter->setFont(sizeFont());
    painter->setPen(textColor);
    // The number is centred in x 0 to 24, where the icon begins; the icon ends at 40.
    painter->drawText(QRectF(0, 0, 24, 28), Qt::AlignCenter, QString::number(getFontSize()));
    if (isHover()) {
        painter->setPen(QPen(Qt::white, 0.5));
        painter->drawPath(rounded);
    }
    painter->restore();
}

} // namespace VyoPainterBase
