/*
 * Holds commands whose gesture or echo is still outstanding and moves them between hash tables as
 * their later stages arrive. A local command enters through holdSent; when its id comes back,
 * remoteStage takes it out and, for a begin, parks it in the echoed table until the end comes
 * back. An id that neither table knows is continued from the history or the remote table, or
 * handed back as new. Batch parts go their own way through collectBatchPart. The tables share the
 * command objects, so a merge is seen wherever the command is held.
 */
#include "CommandLedger.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"

#include <cmath>

namespace VyoPainterBase {

void CommandLedger::holdSent(const Command &command)
{
    // A second command under the same id replaces the first here, while the list keeps both.
    m_sentTable.insert(command->getId().toString(), command);
    m_echoWaitList.append(command);
}

CommandLedger::Command CommandLedger::takeSent(const QString &key)
{
    const Command found = m_sentTable.take(key);
    // Compares the shared pointers, not the ids, so just this very command leaves the list.
    if (found)
        m_echoWaitList.removeAll(found);
    return found;
}

CommandLedger::Command CommandLedger::ownGesture(const QString &key) const
{
    const Command sent = m_sentTable.value(key);
    return sent ? sent : m_echoedTable.value(key);
}

void CommandLedger::forgetUnsynced(const QString &key, bool end)
{
    m_sentTable.remove(key);
    if (end)
        m_echoedTable.remove(key);
}

void CommandLedger::forgetUnconfirmed(const VyoXUuid &id)
{
    m_heldDraws.remove(id.toString());
    m_echoedTable.remove(id.toString());
    // The list has no key, so it is searched by id; the search ends at the first match, before the
    // removal could shift an index still in use.
    for (int index = 0; index < m_echoWaitList.size(); ++index) {
        if (m_echoWaitList.at(index)->getId() == id) {
            m_echoWaitList.removeAt(index);
            return;
        }
    }
}

// For an own gesture, the echoed begin moves from the sent to the echoed table and is only
// recorded; an echoed move then finds it there and returns an empty step; the echoed end removes
// it and hands it back for applying. What is applied is the held command, not the one that
// arrived.
CommandLedger::RemoteStep CommandLedger::remoteStage(const Command &command, VyoSnapshot *snapshot)
{
    const QString key = command->getId().toString();
    const int stage = command->getStage();
    command->markDirty();
    RemoteStep step;
    if (stage == CommandStageWhole || stage == CommandStageBegin) {
        if (const Command found = takeSent(key)) {
            found->markDirty();
            // Only a begin is kept on; a whole command has no later stage that would look for it.
            if (stage == CommandStageBegin)
                m_echoedTable.insert(key, found);
            step.record = found;
        } else {
            step.apply = command;
            step.record = command;
            step.keepWhenRefused = stage == CommandStageBegin;
        }
        return step;
    }
    // With any other stage the controller gets an empty step and has nothing to apply or record.
    if (stage != CommandStageMove && stage != CommandStageEnd)
        return step;
    if (const Command found = takeSent(key)) {
        // The echo of this board's own gesture, its begin's echo missed.
        found->markDirty();
        // After a move the end is still to come and must find the gesture; after an end nothing
        // follows, so it is applied now.
        if (stage == CommandStageMove)
            m_echoedTable.insert(key, found);
        else
            step.apply = found;
        // The begin's echo would have offered the command to the history, so this later stage does
        // it.
        step.record = found;
    } else if (const Command echoed = m_echoedTable.value(key)) {
        echoed->markDirty();
        if (stage == CommandStageEnd) {
            m_echoedTable.remove(key);
            step.apply = echoed;
        }
    } else if (const Command gesture = remoteGesture(command->getId(), snapshot)) {
        if (stage == CommandStageMove)
            gesture->markDirty();
        // The step is folded into the gesture's command, so the controller applies the gesture as
        // a whole rather than the single step.
        gesture->mergeFrom(command);
        step.apply = gesture;
        step.endsGesture = stage == CommandStageEnd;
    } else {
        // A move or end of an unknown gesture stands for itself, and keepWhenRefused stays false,
        // so it is not marked to wait for more.
        step.apply = command;
        step.record = command;
    }
    return step;
}

void CommandLedger::keepRemoteGesture(const Command &command)
{
    m_remoteGestureTable.insert(command->getId().toString(), command);
}

void CommandLedger::noteGestureTime(const QString &key, bool running, qint64 now)
{
    if (running)
        m_gestureTimes.insert(key, now);
    else
        m_gestureTimes.remove(key);
}

QList<QString> CommandLedger::silentGestures(qint64 now, qint64 limitSeconds) const
{
    QList<QString> silent;
    for (auto entry = m_gestureTimes.cbegin(); entry != m_gestureTimes.cend(); ++entry) {
        // The absolute difference also catches times ahead of now, as after a clock set back. With
        // now 100 and a limit of 30, a time of 70 is kept, while 69 and 131 count as silent.
        if (std::abs(now - entry.value()) > limitSeconds)
            silent.append(entry.key());
    }
    return silent;
}

CommandLedger::Command CommandLedger::unfinished(const QString &key, VyoSnapshot *snapshot) const
{
    const Command part = m_localBatchTable.value(key);
    return part ? part : remoteGesture(VyoXUuid(key), snapshot);
}

void CommandLedger::dropSilent(const QList<QString> &keys, VyoSnapshot *snapshot)
{
    for (const QString &key : keys) {
        m_gestureTimes.remove(key);
        m_remoteGestureTable.remove(key);
        if (snapshot)
            snapshot->removeInProgress(VyoXUuid(key));
    }
}

CommandLedger::Command CommandLedger::remoteGesture(const VyoXUuid &id, VyoSnapshot *snapshot) const
{
    // Recorded gestures continue in the history; the others wait in the
    // remote gesture table.
    if (snapshot) {
        if (Command gesture = snapshot->getInProgress(id))
            return gesture;
    }
    return m_remoteGestureTable.value(id.toString());
}

void CommandLedger::collectBatchPart(const Command &command, bool isLocal)
{
    const QString key = command->getId().toString();
    if (isLocal) {
        if (const Command held = m_localBatchTable.value(key))
            held->mergeFrom(command);
        else
            m_localBatchTable.insert(key, command);
        return;
    }
    // The echo of a local part: the held one took these steps when they were local, so it is
    // marked and not merged a second time.
    if (const Command own = m_localBatchTable.value(key)) {
        own->markDirty();
        return;
    }
    if (const Command held = m_remoteBatchTable.value(key)) {
        held->mergeFrom(command);
        held->markDirty();
        return;
    }
    command->markDirty();
    m_remoteBatchTable.insert(key, command);
}

void CommandLedger::dropBatchParts(const QList<VyoXUuid> &ids)
{
    for (const VyoXUuid &id : ids) {
        const QString key = id.toString();
        // remove() returns how many entries went, so the remote table is tried only when the local
        // one had none.
        if (!m_localBatchTable.remove(key))
            m_remoteBatchTable.remove(key);
    }
}

QList<CommandLedger::Command> CommandLedger::find(const QList<VyoXUuid> &ids) const
{
    QList<Command> commands;
    for (const VyoXUuid &id : ids) {
        const QString key = id.toString();
        // The first table that knows the id wins. Skipped ids make the result shorter than the
        // list asked for, so the two can't be paired by index.
        Command command = m_sentTable.value(key);
        if (!command)
            command = m_echoedTable.value(key);
        // The parts of a batch wait in the batch tables for their package.
        if (!command)
            command = m_localBatchTable.value(key);
        if (!command)
            command = m_remoteBatchTable.value(key);
        if (command)
            commands.append(command);
    }
    return commands;
}

QList<QPointer<BaseItemData>> CommandLedger::heldItems() const
{
    QList<QPointer<BaseItemData>> held;
    for (const auto *table :
         {&m_sentTable, &m_echoedTable, &m_remoteGestureTable, &m_localBatchTable, &m_remoteBatchTable}) {
        for (const Command &command : *table)
            held += command->heldItems();
    }
    // The list is walked too, because a command can leave the sent table in forgetUnsynced and
    // still wait here. Commands in both places name their items twice.
    for (const Command &command : m_echoWaitList)
        held += command->heldItems();
    return held;
}

void CommandLedger::dropEchoes()
{
    // An echo that arrives after this finds no entry, and remoteStage takes it for a remote
    // command.
    m_echoWaitList.clear();
    m_echoedTable.clear();
    m_sentTable.clear();
}

void CommandLedger::dropGestures()
{
    // The sent table and the echo-wait list stay, so a begin or whole command whose echo is still
    // due is recognised when it comes back.
    m_echoedTable.clear();
    m_gestureTimes.clear();
    m_localBatchTable.clear();
    m_remoteBatchTable.clear();
    m_remoteGestureTable.clear();
}

void CommandLedger::dropSent()
{
    m_sentTable.clear();
    m_echoWaitList.clear();
}

} // namespace VyoPainterBase
