/*
 * Counts the items of a list and judges from that count, or from the presence of a text or
 * picture, whether the board qualifies.
 */
#include "BoardMoleItems.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

#include <QtDebug>

namespace VyoPainterBase {

int BoardMoleItems::countMoleItems(const QList<QPointer<BaseItemData>> &items)
{
    int count = 0;
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        // An empty group adds nothing. A group of three shapes listed with its members and one
        // free text gives 2.
        if (const auto *group = qobject_cast<const ItemDataShapeGroup *>(item.data()))
            count += group->getItems().isEmpty() ? 0 : 1;
        else if (!item->isInShapeGroup())
            ++count;
    }
    return count;
}

bool BoardMoleItems::isMeetMoleCondition(const QList<QPointer<BaseItemData>> &items)
{
    // Ten items are not enough, eleven are. Below that, a single text or picture suffices, even
    // inside a group.
    if (countMoleItems(items) > kMoleItemCount)
        return true;
    for (const QPointer<BaseItemData> &item : items) {
        if (item && (item->getItemType() == ItemTypeText || item->getItemType() == ItemTypePixmap))
            return true;
    }
    qInfo() << "dont meet mole condition";
    return false;
}

} // namespace VyoPainterBase
