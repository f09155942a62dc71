/*
 * Running the command tells the controller that entering the class room is complete, then has it
 * check the remote data, either at once or when the pictures still downloading have finished.
 */
#include "CommandCompleteMfp.h"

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
    // Sent ahead of the scene and picture checks, so it goes out even when the command stops
    // there.
    controller->sendEnterClassRoomComplete();
    UtilsPixmapMngr *pictures = controller->getPixmapMngr();
    if (!controller->hasScene() || !pictures)
        return;
    if (!pictures->isDownloading()) {
        controller->checkRemoteDataLoaded();
        return;
    }
    // The scene reports the board loaded once the pictures are there.
    connect(pictures, &UtilsPixmapMngr::finishDownload, controller.data(), &BoardControl::checkRemoteDataLoaded,
            Qt::UniqueConnection);
}

} // namespace VyoPainterBase
