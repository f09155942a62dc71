#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QColor>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;

// The item data class of each drawn item type, as a table of plain
// constructors. It stands alone because it is a table; smoothed pressure
// strokes and pictures are chosen by the draw command's own fields.
class DrawItemTable
{
public:
    // A new item of the type's class; null for a type that is not drawn.
    static BaseItemData *create(int itemType, const VyoXUuid &itemId, int zValue, int width, const QColor &color,
                                const QVector<qreal> &dashPattern);
};

} // namespace VyoPainterBase
