/*
 * Turns the stages of an erasing gesture into eraser commands. Each stage checks the record's
 * type, makes a fresh command with the id from getCommandId, fills in only what that stage carries
 * and sends it.
 */
#include "OperateEraser.h"

#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/model/operate/OperateDataEraser.h"

namespace VyoPainterBase {

namespace {

std::shared_ptr<CommandEraser> asEraser(const std::shared_ptr<CommandBase> &command)
{
    // Yields null both for a null command and for one of another class, so callers need a single
    // check.
    return std::dynamic_pointer_cast<CommandEraser>(command);
}

} // namespace

OperateEraser::OperateEraser(const OperateParams &params, int option, VyoController *controller)
    : BaseOperate(OperateTypeEraser, params, option, controller)
{
}

void OperateEraser::startOperate(OperateDataBase &record)
{
    // This check must stay ahead of the static_cast below, which does no checking of its own.
    if (record.getOperateType() != OperateTypeEraser)
        return;
    const auto command = asEraser(makeCommand(CommandTypeEraser, getCommandId()));
    if (!command)
        return;
    const auto &eraser = static_cast<OperateDataEraser &>(record);
    command->initBegin(eraser.getPosition(), eraser.getEraserSize(), eraser.getEraseState());
    sendCommand(command);
}

void OperateEraser::moveOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeEraser)
        return;
    const auto command = asEraser(makeCommand(CommandTypeEraser, getCommandId()));
    if (!command)
        return;
    const auto &eraser = static_cast<OperateDataEraser &>(record);
    // Only position and state travel here; the eraser size is sent with the begin command alone.
    command->addPoint(eraser.getPosition(), eraser.getEraseState());
    sendCommand(command);
}

void OperateEraser::endOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeEraser)
        return;
    const auto command = asEraser(makeCommand(CommandTypeEraser, getCommandId()));
    if (!command)
        return;
    // The end sends no position, just whether the releasing point was confirmed, as 1 or 0; the
    // command is marked completed before it goes out.
    command->setErasePath(static_cast<OperateDataEraser &>(record).isConfirmed() ? 1 : 0);
    command->setCompleted();
    sendCommand(command);
}

} // namespace VyoPainterBase
