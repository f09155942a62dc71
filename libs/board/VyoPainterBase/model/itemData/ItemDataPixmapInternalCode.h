#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPixmapStamp.h"

namespace VyoPainterBase {

// An emoji mark, chosen by its code: the code names its picture in the
// homework emoji folder.
class ItemDataPixmapInternalCode : public ItemDataPixmapStamp
{
    Q_OBJECT

public:
    using ItemDataPixmapStamp::ItemDataPixmapStamp;

    // Stores the code first.
    void setGeometry(const QPointF &topLeft, double width, double height, uchar code);
    static QString getEmojiPath(uchar code);

protected:
    QString stampPicturePath() const override { return getEmojiPath(getStampCode()); }
};

} // namespace VyoPainterBase
