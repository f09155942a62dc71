#include "CommandChangeColorRedoUndo.h"

namespace VyoPainterBase {

CommandChangeColorRedoUndo::CommandChangeColorRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

void CommandChangeColorRedoUndo::doCommand(QPointer<VyoController> controller, bool remote)
{
    Q_UNUSED(remote)
    CommandColorBase::applyTable(controller, m_table, false);
}

} // namespace VyoPainterBase
