/*
 * Turns a delete record into one delete command with the record's ids and, for a packaged delete,
 * a package command that lists the delete's command id. The delete goes out first, and the package
 * gets a newly created id of its own.
 */
#include "OperateDeleted.h"

#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/operate/OperateDataDeleted.h"

namespace VyoPainterBase {

OperateDeleted::OperateDeleted(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeDeleted, params, option, controller)
{
}

void OperateDeleted::doOperate(OperateDataBase &record)
{
    // The type check comes first because the static_cast below relies on it.
    if (record.getOperateType() != OperateTypeDeleted || !controller())
        return;
    controller()->setContextChanged(true);
    const auto &deleted = static_cast<OperateDataDeleted &>(record);
    const VyoXUuid commandId = getCommandId();
    const auto command = std::dynamic_pointer_cast<CommandDelete>(makeCommand(CommandTypeDelete, commandId));
    if (!command)
        return;
    command->setItems(deleted.getIds(), deleted.isPackaged());
    sendCommand(command);
    // The controller is asked for again after sending, as the package's id comes from it.
    if (!deleted.isPackaged() || !controller())
        return;
    const auto package =
        std::dynamic_pointer_cast<CommandPackage>(makeCommand(CommandTypePackage, controller()->createCommandId()));
    if (!package)
        return;
    package->addCommandId(commandId);
    sendCommand(package);
}

} // namespace VyoPainterBase
