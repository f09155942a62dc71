#include "ItemDataPixmapInternalCode.h"

namespace VyoPainterBase {

ItemDataPixmapInternalCode::ItemDataPixmapInternalCode(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                                       const QColor &color, const QVector<qreal> &dashPattern)
    : ItemDataPixmap(Stamp(), itemType, id, zValue, lineWidth, color, dashPattern)
{
}

void ItemDataPixmapInternalCode::setGeometry(const QPointF &topLeft, double width, double height, uchar code)
{
    setStampCode(code);
    ItemDataPixmap::setGeometry(topLeft, width, height);
}

QString ItemDataPixmapInternalCode::getEmojiPath(uchar code)
{
    return QStringLiteral(":/images/homework/emoji/%1.svg").arg(uint(code));
}

} // namespace VyoPainterBase
