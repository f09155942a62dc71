/*
 * Turns the stages of an erase gesture into eraser commands under one command id, so the receiver
 * can treat them as one operation. The three stage methods differ just in the number they hand to
 * sendStage, which picks what the command carries: the opening position with size and state, a
 * further point, or the confirmation with the completed flag.
 */
#include "OperateEraser.h"

#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/model/operate/OperateDataEraser.h"

namespace VyoPainterBase {

OperateEraser::OperateEraser(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeEraser, params, option, controller)
{
}

void OperateEraser::startOperate(OperateDataBase &record)
{
    sendStage(record, 0);
}

void OperateEraser::moveOperate(OperateDataBase &record)
{
    sendStage(record, 1);
}

void OperateEraser::endOperate(OperateDataBase &record)
{
    sendStage(record, 2);
}

void OperateEraser::sendStage(OperateDataBase &record, int stage)
{
    // The type check has to come first, since it is what makes the static_cast below valid. A
    // record of another type sends nothing.
    if (record.getOperateType() != OperateTypeEraser)
        return;
    const auto command = std::dynamic_pointer_cast<CommandEraser>(makeCommand(CommandTypeEraser, getCommandId()));
    if (!command)
        return;
    const auto &eraser = static_cast<OperateDataEraser &>(record);
    if (stage == 0) {
        command->initBegin(eraser.getPosition(), eraser.getEraserSize(), eraser.getEraseState());
    } else if (stage == 1) {
        command->addPoint(eraser.getPosition(), eraser.getEraseState());
    } else {
        command->setErasePath(eraser.isConfirmed() ? 1 : 0);
        command->setCompleted();
    }
    sendCommand(command);
}

} // namespace VyoPainterBase
