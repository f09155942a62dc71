/*
 * Carries rotations from operate records into rotate commands. The three handlers check the
 * record's type and leave the rest to sendStage, which copies every entry's id, centre and angle.
 * No angle is kept between stages, so each command depends on its own record alone.
 */
#include "OperateRotate.h"

#include "VyoPainterBase/command/CommandChangeRotate.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/operate/OperateDataRotate.h"

namespace VyoPainterBase {

OperateRotate::OperateRotate(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeRotate, params, option, controller)
{
}

void OperateRotate::startOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeRotate)
        return;
    // Set before the command is made, so the mark stands even when no command results.
    if (controller())
        controller()->setContextChanged(true);
    sendStage(record, CommandStageBegin);
}

void OperateRotate::moveOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeRotate)
        sendStage(record, CommandStageMove);
}

void OperateRotate::endOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeRotate)
        sendStage(record, CommandStageEnd);
}

// Callers check the record's type first, because the cast below does not.
void OperateRotate::sendStage(OperateDataBase &record, int stage)
{
    const auto command =
        std::dynamic_pointer_cast<CommandChangeRotate>(makeCommand(CommandTypeChangeRotate, getCommandId()));
    if (!command)
        return;
    command->setStage(stage);
    for (const ItemRotateInfo &entry : static_cast<OperateDataRotate &>(record).getItems())
        command->addItem(entry.id, entry.centre, entry.angle);
    sendCommand(command);
}

} // namespace VyoPainterBase
