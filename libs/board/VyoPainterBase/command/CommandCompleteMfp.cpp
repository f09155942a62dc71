#include "CommandCompleteMfp.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"

namespace VyoPainterBase {

CommandCompleteMfp::CommandCompleteMfp(const VyoXUuid &id)
    : CommandBase(CommandTypeCompleteMfp, id)
{
    setOption(1);
    setNoUndo(true);
}

void CommandCompleteMfp::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    controller->sendEnterClassRoomComplete();
    const QPointer<VyoGraphicsScene> scene = controller->getScene();
    UtilsPixmapMngr *pictures = controller->getPixmapMngr();
    if (!scene || !pictures)
        return;
    if (!pictures->isDownloading()) {
        scene->checkRemoteDataLoaded();
        return;
    }
    // The scene reports the board loaded once the pictures are there.
    connect(pictures, &UtilsPixmapMngr::finishDownload, scene, &VyoGraphicsScene::checkRemoteDataLoaded,
            Qt::UniqueConnection);
}

} // namespace VyoPainterBase
