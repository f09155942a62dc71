/*
 * Runs once per record and sends its commands in a fixed order: the draws of each added item, then
 * one delete, then the package. The package is created first and collects the id of each part on
 * the way, so it can name them all when it goes out last.
 */
#include "OperateBatchData.h"

#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataBatchData.h"

namespace VyoPainterBase {

OperateBatchData::OperateBatchData(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeBatchData, params, option, controller)
{
}

void OperateBatchData::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeBatchData || !controller())
        return;
    const auto &batch = static_cast<OperateDataBatchData &>(record);
    const QList<VyoXUuid> deleteIds = batch.getDeleteIds();
    const QList<QPointer<BaseItemData>> addItems = batch.getAddItems();
    if (deleteIds.isEmpty() && addItems.isEmpty())
        return;
    const auto package = std::dynamic_pointer_cast<CommandPackage>(makeCommand(CommandTypePackage, getCommandId()));
    if (!package)
        return;
    for (const QPointer<BaseItemData> &item : addItems) {
        if (!item || !controller())
            continue;
        // Each part needs an id of its own, because getCommandId returns the same id throughout
        // the action and the package already uses that one.
        const VyoXUuid commandId = controller()->createCommandId();
        package->addCommandId(commandId);
        replayItem(item, commandId);
    }
    // The controller is tested again after the replays, since their commands have been applied by
    // now and it is held only weakly.
    if (!deleteIds.isEmpty() && controller()) {
        const VyoXUuid deleteId = controller()->createCommandId();
        const auto erase = std::dynamic_pointer_cast<CommandDelete>(makeCommand(CommandTypeDelete, deleteId));
        package->addCommandId(deleteId);
        erase->setItems(deleteIds, true);
        sendCommand(erase);
    }
    sendCommand(package);
}

} // namespace VyoPainterBase
