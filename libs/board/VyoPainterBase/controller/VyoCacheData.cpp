/*
 * Merges the commands the queue hands over and passes them on in batches, from a loop that sleeps
 * while nothing is ready. The queue's thread fills the lists and the loop empties them all at
 * once, so merging reaches only commands still waiting here. Both work under m_listMutex, which
 * the loop releases while its signals are out.
 */
#include "VyoCacheData.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/controller/VyoCacheQueue.h"

#include <QMutexLocker>

namespace VyoPainterBase {

VyoCacheData::VyoCacheData(VyoCacheQueue *queue)
{
    // Direct, so the slots run on the emitting thread: handleCommands occupies the data thread,
    // and a queued call would wait until the loop ends.
    connect(queue, &VyoCacheQueue::weakUpOtherThread, this, &VyoCacheData::weakUpCurrentThread,
            Qt::DirectConnection);
    connect(queue, &VyoCacheQueue::sigQueueRemoteCommand, this, &VyoCacheData::onRemoteCommand,
            Qt::DirectConnection);
}

void VyoCacheData::stop()
{
    m_stop.storeRelaxed(1);
    weakUpCurrentThread();
}

void VyoCacheData::weakUpCurrentThread()
{
    // With the lock, a wake can't fall between the loop's checks and its wait, where it would be
    // lost.
    QMutexLocker locker(&m_listMutex);
    m_wakeCondition.wakeAll();
}

void VyoCacheData::addCommand(const std::shared_ptr<CommandBase> &command)
{
    const QString key = command->getId().toString();
    if (const std::shared_ptr<CommandBase> held = m_gestures.value(key)) {
        // The held command keeps its place in the list: a begin and two moves that wait together
        // leave as one command.
        held->mergeFrom(command);
        if (command->getStage() == 2) {
            m_gestures.remove(key);
            if (held->getCommandType() == CommandTypeShapePackage) {
                m_deliver.append(held);
                m_packageParts.removeAll(held);
            }
        }
        return;
    }
    const int type = command->getCommandType();
    // Eraser trails fold like gestures.
    if (CommandBase::isStagedType(type) || type == CommandTypeEraser)
        m_gestures.insert(key, command);
    const int stage = command->getStage();
    if (type == CommandTypeShapePackage && stage != 4 && stage != 2)
        m_packageParts.append(command);
    else
        m_deliver.append(command);
}

void VyoCacheData::onRemoteCommand(QList<std::shared_ptr<CommandBase>> cmds, bool isClear, int leftCount)
{
    if (isClear)
        return;
    QMutexLocker locker(&m_listMutex);
    m_handedCount += cmds.size();
    // With 30 handed so far, 20 more and 50 left give 50 of 100.
    m_expectedCount = m_handedCount + leftCount;
    for (const std::shared_ptr<CommandBase> &command : qAsConst(cmds)) {
        if (command)
            addCommand(command);
    }
}

void VyoCacheData::handleCommands()
{
    QMutexLocker locker(&m_listMutex);
    while (!m_stop.loadRelaxed()) {
        if (m_deliver.isEmpty()) {
            m_wakeCondition.wait(&m_listMutex);
            m_clearMark.storeRelaxed(0);
            continue;
        }
        const bool clear = m_clearMark.loadRelaxed() != 0;
        // Parts without their end go along behind the ready commands, but alone they start no
        // batch, since the loop checks m_deliver only.
        QList<std::shared_ptr<CommandBase>> batch = m_deliver + m_packageParts;
        m_deliver.clear();
        m_packageParts.clear();
        // The batch now belongs to the receiver, so a later step must start a new entry instead of
        // changing a command in use on another thread.
        m_gestures.clear();
        const int handed = m_handedCount;
        const int expected = m_expectedCount;
        // The hand-over blocks until the GUI thread has taken it: never with
        // the lock held, and not once the board is going.
        locker.unlock();
        if (!m_stop.loadRelaxed())
            emit sigCacheDataRemoteCommand(batch, clear);
        // Asked again, since stop() may have come while the first hand-over was blocked.
        if (!m_stop.loadRelaxed() && m_reportProgress.loadRelaxed())
            emit processEntryClassroom(handed, expected, clear);
        m_clearMark.storeRelaxed(0);
        locker.relock();
    }
}

} // namespace VyoPainterBase
