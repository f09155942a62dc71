#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"

namespace VyoPainterBase {

// The homework "right" mark: code 200 whatever is stored.
class ItemDataPixmapHomeworkRight : public ItemDataPixmap
{
    Q_OBJECT

public:
    static constexpr quint8 kCode = 200;

    ItemDataPixmapHomeworkRight(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                                const QVector<qreal> &dashPattern);

    bool isPixmap() const override { return false; }
    quint8 getPixmapKind() const override { return PixmapKindStamp; }
    quint8 getStampCode() const override { return kCode; }
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override
    {
        writeStamp(out, shapeSaveFlag, pageWidth, boardHeight);
    }

protected:
    QString stampPicturePath() const override { return QStringLiteral(":/images/homework/taskright.svg"); }
};

} // namespace VyoPainterBase
