#include "CommandEnterClassRoomComplete.h"

#include "VyoPainterBase/controller/VyoController.h"

namespace VyoPainterBase {

CommandEnterClassRoomComplete::CommandEnterClassRoomComplete(const VyoXUuid &id)
    : CommandBase(CommandTypeEnterClassRoomComplete, id)
{
    setOption(1);
    setNoUndo(true);
}

void CommandEnterClassRoomComplete::doCommand(QPointer<VyoController> controller, bool remote)
{
    Q_UNUSED(remote)
    if (controller)
        controller->onEnterClassRoomComplete();
}

} // namespace VyoPainterBase
