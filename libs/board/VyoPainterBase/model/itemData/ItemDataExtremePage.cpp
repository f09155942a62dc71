#include "ItemDataExtremePage.h"

#include "VyoPainterBase/interface/BoardEnums.h"

namespace VyoPainterBase {

ItemDataExtremePage::ItemDataExtremePage(const VyoXUuid &id)
    : BaseItemData(ItemTypeExtremePage, id, 0, 0, QColor(), {})
{
}

} // namespace VyoPainterBase
