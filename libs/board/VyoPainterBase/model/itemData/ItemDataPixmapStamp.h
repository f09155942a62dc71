#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"

namespace VyoPainterBase {

// What the homework marks share: no holder, kind 4, the mark's record
// (placement and code) whatever else is set, and a fixed picture.
class ItemDataPixmapStamp : public ItemDataPixmap
{
    Q_OBJECT

public:
    ItemDataPixmapStamp(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                        const QVector<qreal> &dashPattern);

    bool isPixmap() const override { return false; }
    quint8 getPixmapKind() const override { return PixmapKindStamp; }
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override
    {
        writeStamp(out, shapeSaveFlag, pageWidth, boardHeight);
    }
};

} // namespace VyoPainterBase
