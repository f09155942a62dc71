#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPixmapStamp.h"

namespace VyoPainterBase {

// The homework "right" mark: code 200 whatever is stored.
class ItemDataPixmapHomeworkRight : public ItemDataPixmapStamp
{
    Q_OBJECT

public:
    static constexpr quint8 kCode = 200;

    using ItemDataPixmapStamp::ItemDataPixmapStamp;

    quint8 getStampCode() const override { return kCode; }

protected:
    QString stampPicturePath() const override { return QStringLiteral(":/images/homework/taskright.svg"); }
};

} // namespace VyoPainterBase
