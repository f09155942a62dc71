#include "CommandCompleteMfp.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"

namespace VyoPainterBase {

CommandCompleteMfp::CommandCompleteMfp(const VyoXUuid &id)
    : CommandBase(CommandTypeCompleteMfp, id)
{
    setOption(1);
    setNoUndo(true);
}

void CommandCompleteMfp::doCommand(QPointer<VyoController> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    controller->sendEnterClassRoomComplete();
    // Without a picture manager no download is pending: the scene checks at
    // once.
    if (const QPointer<VyoGraphicsScene> scene = controller->getScene())
        scene->checkRemoteDataLoaded();
}

} // namespace VyoPainterBase
