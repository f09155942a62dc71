/*
 * Turns a lock record into one command that carries a complete new status word for each item.
 * doOperate leaves out audio, video and vanished items, asks toggledLockWord for the others' words
 * and sends them together. Each item toggles from its own state, so a mixed list can end with some
 * items locked and others not.
 */
#include "OperateChangeLockOrLockSize.h"

#include "VyoPainterBase/command/CommandChangeLockOrUnlock.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLockOrLockSize.h"

namespace VyoPainterBase {

namespace {

const quint32 kBothLocks = BaseItemData::LockAll | BaseItemData::LockSize;

// Action 1 toggles both locks together; any other toggles the size lock,
// and unlocking the size of a locked item unlocks it whole.
quint32 toggledLockWord(const BaseItemData &item, int action)
{
    const quint32 word = item.getElementStatus();
    if (action == 1)
        return item.isLocked() ? word & ~kBothLocks : word | kBothLocks;
    if (!item.isSizeLocked())
        return word | BaseItemData::LockSize;
    // The size lock is set at this point. If the item is locked as well, both bits go, so it
    // cannot stay locked with a free size; otherwise the size bit alone is cleared and the rest of
    // the word stays.
    return item.isLocked() ? word & ~kBothLocks : word & ~quint32(BaseItemData::LockSize);
}

} // namespace

OperateChangeLockOrLockSize::OperateChangeLockOrLockSize(const OperateParams &params, int option,
                                                         BoardControl *controller)
    : BaseOperate(OperateTypeChangeLockOrLockSize, params, option, controller)
{
}

void OperateChangeLockOrLockSize::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeChangeLockOrLockSize || !controller())
        return;
    controller()->setContextChanged(true);
    const auto &lockRecord = static_cast<OperateDataChangeLockOrLockSize &>(record);
    const QList<QPointer<BaseItemData>> items = lockRecord.getItems();
    // Action 0 has to stop here, because toggledLockWord would take it for a size lock toggle.
    if (lockRecord.getAction() == 0 || items.isEmpty())
        return;
    const auto command = std::dynamic_pointer_cast<CommandChangeLockOrUnlock>(
        makeCommand(CommandTypeChangeLockOrUnlock, getCommandId()));
    if (!command)
        return;
    for (const QPointer<BaseItemData> &item : items) {
        if (!item || item->getItemType() == ItemTypeAudio || item->getItemType() == ItemTypeVideo)
            continue;
        command->addItemState(item->getId(), int(toggledLockWord(*item, lockRecord.getAction())));
    }
    sendCommand(command);
}

} // namespace VyoPainterBase
