/*
 * Builds marks through the tagged ItemDataPixmap constructor, which gives them a mark's view and
 * not a picture's.
 */
#include "ItemDataPixmapStamp.h"

namespace VyoPainterBase {

ItemDataPixmapStamp::ItemDataPixmapStamp(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                         const QColor &color, const QVector<qreal> &dashPattern)
    : ItemDataPixmap(Stamp(), itemType, id, zValue, lineWidth, color, dashPattern)
{
}

} // namespace VyoPainterBase
