/*
 * Passes the end of a replay on to the controller, which does the actual work; the command marks
 * itself as one that cannot be undone.
 */
#include "CommandEnterClassRoomComplete.h"

#include "VyoPainterBase/model/BoardControl.h"

namespace VyoPainterBase {

CommandEnterClassRoomComplete::CommandEnterClassRoomComplete(const VyoXUuid &id)
    : CommandBase(CommandTypeEnterClassRoomComplete, id)
{
    setOption(1);
    setNoUndo(true);
}

void CommandEnterClassRoomComplete::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (controller)
        controller->onEnterClassRoomComplete();
}

} // namespace VyoPainterBase
