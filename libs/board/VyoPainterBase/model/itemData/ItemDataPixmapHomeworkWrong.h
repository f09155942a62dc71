#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPixmapStamp.h"

namespace VyoPainterBase {

// The homework "wrong" mark: code 201 whatever is stored.
class ItemDataPixmapHomeworkWrong : public ItemDataPixmapStamp
{
    Q_OBJECT

public:
    static constexpr quint8 kCode = 201;

    using ItemDataPixmapStamp::ItemDataPixmapStamp;

    quint8 getStampCode() const override { return kCode; }

protected:
    QString stampPicturePath() const override { return QStringLiteral(":/images/homework/taskwrong.svg"); }
};

} // namespace VyoPainterBase
