#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

// The marker block a board shows beyond its first and last page (item type
// 255). It has no geometry of its own, takes no input and writes no record.
class ItemDataExtremePage : public BaseItemData
{
    Q_OBJECT

public:
    explicit ItemDataExtremePage(const VyoXUuid &id);
};

} // namespace VyoPainterBase
