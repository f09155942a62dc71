/*
 * Empties the board through its controller, passing on whether to turn to the first page, and opts
 * out of undo when constructed.
 */
#include "CommandClearAll.h"

#include "VyoPainterBase/model/BoardControl.h"

namespace VyoPainterBase {

CommandClearAll::CommandClearAll(const VyoXUuid &id)
    : CommandBase(CommandTypeClearAll, id)
{
    setOption(1);
    setNoUndo(true);
}

void CommandClearAll::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (controller)
        controller->clearItems(false, m_turn2FirstPage);
}

} // namespace VyoPainterBase
