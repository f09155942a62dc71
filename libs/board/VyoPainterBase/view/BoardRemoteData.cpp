/*
 * Feeds data received from other boards into the scene: stored blocks for replay, single blocks as
 * they arrive, and commands decoded from IPC data. Blocks are queued in the scene under a name,
 * while IPC commands go straight to the controller. m_receiving remembers that a block has come
 * in, which hasExchanged combines with the scene's sent count.
 */
#include "BoardRemoteData.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/viewbase/BoardSceneFace.h"

namespace VyoPainterBase {

bool BoardRemoteData::replay(BoardSceneFace *scene, const QList<QByteArray> &data, bool reportLoaded, bool replayFlag)
{
    if (!scene)
        return false;
    // True is returned only here, for an empty list with reportLoaded set; a replay that was
    // started returns false.
    if (data.isEmpty())
        return reportLoaded;
    scene->addRemoteData(scene->getName(), data, false);
    if (reportLoaded)
        scene->setRemoteDataLoading();
    // Processing starts last, once the data is queued and the loading mark is set.
    scene->startProcessEntryClassroom(replayFlag);
    return false;
}

bool BoardRemoteData::hasExchanged(BoardSceneFace *scene) const
{
    return m_receiving || (scene && scene->getSentDataCount() > 0);
}

void BoardRemoteData::receive(BoardSceneFace *scene, const QString &name, const QByteArray &block, bool isRealTimeData)
{
    if (!block.isEmpty()) {
        // Set before the scene is checked, so hasExchanged reports true even if the block had no
        // scene to go to.
        m_receiving = true;
        if (scene)
            scene->addRemoteData(name, {block}, isRealTimeData);
        return;
    }
    // An empty block is a request to reset, honoured only when it carries the scene's own name.
    if (scene && scene->getName() == name)
        scene->resetForReceivedData();
}

void BoardRemoteData::receiveIpc(BoardSceneFace *scene, const QString &name, const QByteArray &data, double width,
                                 double height)
{
    const std::shared_ptr<CommandBase> command = CommandBase::decodeCommand(name, data, width, height);
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    if (!command || !controller)
        return;
    // The erase state and option are set before the controller handles the command, so it sees
    // them already in place.
    if (const auto eraser = std::dynamic_pointer_cast<CommandEraser>(command))
        eraser->setEraseState(1);
    command->setOption(1);
    controller->handleLocalCommand(command);
}

} // namespace VyoPainterBase
