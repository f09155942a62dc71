/*
 * Sends a resize as a series of CommandChangeSize commands, with stage 0 for the start, 1 for a
 * move and 2 for the end. The three handlers check the record's type and leave the rest to
 * sendStage, which packs the record's entries with their points. The context is marked changed at
 * the start only.
 */
#include "OperateChangeSize.h"

#include "VyoPainterBase/command/CommandChangeSize.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/operate/OperateDataChangeSize.h"

namespace VyoPainterBase {

OperateChangeSize::OperateChangeSize(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeChangeSize, params, option, controller)
{
}

void OperateChangeSize::startOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeChangeSize)
        return;
    if (controller())
        controller()->setContextChanged(true);
    sendStage(record, 0);
}

void OperateChangeSize::moveOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeChangeSize)
        sendStage(record, 1);
}

void OperateChangeSize::endOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeChangeSize)
        sendStage(record, 2);
}

void OperateChangeSize::sendStage(OperateDataBase &record, int stage)
{
    const auto command =
        std::dynamic_pointer_cast<CommandChangeSize>(makeCommand(CommandTypeChangeSize, getCommandId()));
    if (!command)
        return;
    command->setStage(stage);
    // The cast is unchecked and relies on the callers having tested the operate type.
    for (const SizeEntry &entry : static_cast<OperateDataChangeSize &>(record).getEntries())
        command->addItem(entry.itemId, entry.itemType, entry.points);
    sendCommand(command);
}

} // namespace VyoPainterBase
