/*
 * Stores an emoji mark's code and derives its picture path from it.
 */
#include "ItemDataPixmapInternalCode.h"

namespace VyoPainterBase {

void ItemDataPixmapInternalCode::setGeometry(const QPointF &topLeft, double width, double height, uchar code)
{
    // The base call asks stampPicturePath() for the picture, so a later store would show the
    // previous code's emoji.
    setStampCode(code);
    ItemDataPixmap::setGeometry(topLeft, width, height);
}

QString ItemDataPixmapInternalCode::getEmojiPath(uchar code)
{
    return QStringLiteral(":/images/homework/emoji/%1.svg").arg(uint(code));
}

} // namespace VyoPainterBase
