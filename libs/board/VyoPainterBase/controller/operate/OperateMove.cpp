/*
 * Moves a set of items by sending move commands that share one command id. The start record
 * supplies the items and their positions, which stay in m_items for the whole drag; later records
 * contribute just an offset. The start stage therefore has to run before the others, or they would
 * carry an empty set.
 */
#include "OperateMove.h"

#include "VyoPainterBase/command/CommandMove.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/operate/OperateDataMove.h"

namespace VyoPainterBase {

OperateMove::OperateMove(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeMove, params, option, controller)
{
}

void OperateMove::startOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeMove)
        return;
    if (controller())
        controller()->setContextChanged(true);
    m_items = static_cast<OperateDataMove &>(record).getItems();
    const auto command = std::dynamic_pointer_cast<CommandMove>(makeCommand(CommandTypeMove, getCommandId()));
    if (!command)
        return;
    command->initMoves(m_items);
    sendCommand(command);
}

void OperateMove::moveOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeMove)
        sendOffset(record, false);
}

void OperateMove::endOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeMove)
        sendOffset(record, true);
}

void OperateMove::sendOffset(OperateDataBase &record, bool completed)
{
    const auto command = std::dynamic_pointer_cast<CommandMove>(makeCommand(CommandTypeMove, getCommandId()));
    if (!command)
        return;
    const auto &move = static_cast<OperateDataMove &>(record);
    // The offset counts from the start positions, not from the previous stage. An item that began
    // at x = 10 and gets dx 5, then dx 8, ends at 18, not 23, so a skipped move does no harm.
    command->initMoves(m_items);
    command->setOffset(move.getDx(), move.getDy());
    if (completed)
        command->setCompleted();
    sendCommand(command);
}

} // namespace VyoPainterBase
