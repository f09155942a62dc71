#include "CommandChangeFillColorRedoUndo.h"

namespace VyoPainterBase {

CommandChangeFillColorRedoUndo::CommandChangeFillColorRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

void CommandChangeFillColorRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    CommandColorBase::applyTable(controller, m_table, true);
}

} // namespace VyoPainterBase
