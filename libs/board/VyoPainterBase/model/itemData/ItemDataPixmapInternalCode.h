#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"

namespace VyoPainterBase {

// An emoji mark, chosen by its code (":/images/homework/emoji/<code>.svg").
class ItemDataPixmapInternalCode : public ItemDataPixmap
{
    Q_OBJECT

public:
    ItemDataPixmapInternalCode(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                               const QVector<qreal> &dashPattern);

    bool isPixmap() const override { return false; }
    quint8 getPixmapKind() const override { return PixmapKindStamp; }
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override
    {
        writeStamp(out, shapeSaveFlag, pageWidth, boardHeight);
    }
    // Stores the code first.
    void setGeometry(const QPointF &topLeft, double width, double height, uchar code);
    static QString getEmojiPath(uchar code);

protected:
    QString stampPicturePath() const override { return getEmojiPath(getStampCode()); }
};

} // namespace VyoPainterBase
