/*
 * Builds the one-shot deletion record and reduces the items handed in to plain ids, so the record
 * stays usable after the items themselves are gone.
 */
#include "OperateDataDeleted.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

OperateDataDeleted::OperateDataDeleted(const OperateParams &params)
    : OperateDataBase(OperateTypeDeleted, params, 3)
{
}

void OperateDataDeleted::setItems(const QList<QPointer<BaseItemData>> &items)
{
    // A second call replaces the earlier selection. Null and locked items are skipped, so three
    // items with one locked give two ids, and the list may end up empty.
    m_ids.clear();
    for (const QPointer<BaseItemData> &item : items)
        if (item && !item->isLocked())
            m_ids.append(item->getId());
}

} // namespace VyoPainterBase
