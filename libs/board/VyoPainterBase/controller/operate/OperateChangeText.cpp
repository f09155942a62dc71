/*
 * Sends the text of one target at each stage of an edit: 0 at the start, 1 on a move and 2 at the
 * end. Each handler filters by operate type, then sendStage builds a CommandChangeText with the
 * record's whole text. The context is marked changed at the start only.
 */
#include "OperateChangeText.h"

#include "VyoPainterBase/command/CommandChangeText.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/operate/OperateDataChangeText.h"

namespace VyoPainterBase {

OperateChangeText::OperateChangeText(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeChangeText, params, option, controller)
{
}

void OperateChangeText::startOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeChangeText)
        return;
    if (controller())
        controller()->setContextChanged(true);
    sendStage(record, 0);
}

void OperateChangeText::moveOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeChangeText)
        sendStage(record, 1);
}

void OperateChangeText::endOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeChangeText)
        sendStage(record, 2);
}

void OperateChangeText::sendStage(OperateDataBase &record, int stage)
{
    const auto command =
        std::dynamic_pointer_cast<CommandChangeText>(makeCommand(CommandTypeChangeText, getCommandId()));
    if (!command)
        return;
    const auto &change = static_cast<OperateDataChangeText &>(record);
    command->setStage(stage);
    command->setTargetId(change.getTargetId());
    // Only the begin record still holds the text from before the edit. Later stages leave the old
    // text unset, as theirs is already the edited one.
    if (stage == 0)
        command->setOldText(change.getText());
    command->setText(change.getText());
    sendCommand(command);
}

} // namespace VyoPainterBase
