#include "CommandChangeColorRedoUndo.h"

namespace VyoPainterBase {

CommandChangeColorRedoUndo::CommandChangeColorRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

void CommandChangeColorRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    CommandColorBase::applyTable(controller, m_table, false);
}

} // namespace VyoPainterBase
