/*
 * Moves a shape group from one recorded state to another; undo and redo differ only in the data
 * given to setUndoData(). doCommand() takes one member set off, applies the description, gives the
 * group the other set and adds those items to the board. The removal has to come first, because it
 * leaves on the controller the lock state that the restored items then receive.
 */
#include "CommandShapePackageRedoUndo.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

namespace VyoPainterBase {

CommandShapePackageRedoUndo::CommandShapePackageRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

void CommandShapePackageRedoUndo::setUndoData(const QPointer<BaseItemData> &group, const ShapeInfoParam &info,
                                              const QList<QPointer<BaseItemData>> &removeItems,
                                              const QList<QPointer<BaseItemData>> &restoreItems)
{
    m_group = group;
    m_info = info;
    m_removeItems = removeItems;
    m_restoreItems = restoreItems;
}

void CommandShapePackageRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    removeBoardItems(controller, m_removeItems);
    auto *group = qobject_cast<ItemDataShapeGroup *>(m_group.data());
    // The group is emptied here and refilled after applyShapeInfo(), so the description is applied
    // to a group without members.
    if (group)
        group->setItems({});
    const QPointer<VyoDataMngr> dataMngr = controller->getDataMngr();
    if (!dataMngr)
        return;
    applyShapeInfo(m_group, m_info);
    if (group)
        group->setItems(m_restoreItems);
    for (const QPointer<BaseItemData> &item : qAsConst(m_restoreItems)) {
        if (!item)
            continue;
        // The board may hold a different object under this id, and its lock decides: a locked one
        // stays and the recorded item is not added.
        const QPointer<BaseItemData> current = controller->getItemData(item->getId());
        if (current && current->isLocked())
            continue;
        item->setElementStatus(controller->getLastRemovedLockState());
        dataMngr->addItem(item);
        controller->addDirtyRect(item->getBoundingRect());
    }
    controller->updateSelectionFrame({m_group});
}

void CommandShapePackageRedoUndo::removeBoardItems(QPointer<BoardControl> controller,
                                                   const QList<QPointer<BaseItemData>> &items)
{
    if (!controller)
        return;
    const QPointer<VyoDataMngr> dataMngr = controller->getDataMngr();
    if (!dataMngr)
        return;
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        const QPointer<BaseItemData> current = controller->getItemData(item->getId());
        if (current && current->isLocked())
            continue;
        // Each removal overwrites the last, so after taking off A and then B the controller holds
        // B's status.
        controller->setLastRemovedLockState(item->getElementStatus());
        // The area is read while the item is still on the board, so that the place it leaves gets
        // redrawn.
        const QRectF area = item->getBoundingRect();
        dataMngr->removeItem(item->getId(), false);
        controller->addDirtyRect(area);
    }
}

} // namespace VyoPainterBase
