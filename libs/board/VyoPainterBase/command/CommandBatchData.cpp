/*
 * Takes one set of items off the board by id and puts another set back, in a single step. setBatch
 * has to fill both lists first; with empty lists doCommand changes no item. It carries type 0 and
 * a null id, and as the factory has no class for 0 it cannot be rebuilt from bytes.
 */
#include "CommandBatchData.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

namespace VyoPainterBase {

CommandBatchData::CommandBatchData()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

void CommandBatchData::setBatch(const QList<VyoXUuid> &removeIds, const QList<QPointer<BaseItemData>> &restoreItems)
{
    m_removeIds = removeIds;
    m_restoreItems = restoreItems;
}

void CommandBatchData::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    for (const VyoXUuid &id : qAsConst(m_removeIds)) {
        // The area is marked before the removal, while the id still leads to the item and its
        // rectangle.
        if (const QPointer<BaseItemData> item = controller->getItemData(id))
            controller->addDirtyRect(item->boundingRect());
    }
    controller->removeItemsByIds(m_removeIds);
    for (const QPointer<BaseItemData> &item : qAsConst(m_restoreItems)) {
        // The list holds guarded pointers, so an item deleted since setBatch reads as null and is
        // skipped.
        if (!item)
            continue;
        controller->addDirtyRect(item->boundingRect());
        controller->addItemData(item);
        if (ItemDataShapeGroup *group = item->getShapeGroup()) {
            QList<QPointer<BaseItemData>> members = group->getItems();
            members.append(item);
            group->setItems(members);
        }
    }
}

} // namespace VyoPainterBase
