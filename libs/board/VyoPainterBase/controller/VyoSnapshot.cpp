/*
 * Keeps undo and redo as two lists of command ids, the last entry of each being the next to go,
 * with the commands in a hash by id text and unfinished gestures in a second hash. New commands
 * enter through record, which empties the redo list. Asking for an undo or redo only builds a seek
 * and a twin; the lists move when the seek comes in through record and reaches applySeek.
 */
#include "VyoSnapshot.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandSeek.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/BoardViewFace.h"

namespace VyoPainterBase {

namespace {

// Gesture commands stay in progress from their begin to their end.
bool isGestureType(int type)
{
    switch (type) {
    case CommandTypeDraw:
    case CommandTypeMove:
    case CommandTypeChangeRotate:
    case CommandTypeChangeText:
    case CommandTypeShapePackage:
    case CommandTypeChangeSize:
        return true;
    default:
        return false;
    }
}

} // namespace

VyoSnapshot::VyoSnapshot(BoardControl *controller)
    : m_controller(controller)
{
}

bool VyoSnapshot::record(const std::shared_ptr<CommandBase> &command)
{
    if (!command)
        return false;
    if (const auto seek = std::dynamic_pointer_cast<CommandSeek>(command)) {
        applySeek(*seek);
        return true;
    }
    const QString key = command->getId().toString();
    // A later stage replaces the earlier one under the same id. The end stage does not take the
    // gesture out; removeInProgress or clear does.
    if (isGestureType(command->getCommandType()) && (command->getStage() == 0 || command->getStage() == 1))
        m_inProgress.insert(key, command);
    // The limit is tested before the append: at 101 undo ids the oldest goes, leaving 100, and a
    // new id makes 101 again, the most the list holds.
    QList<VyoXUuid> droppedIds = m_redoIds;
    if (m_undoIds.size() > kLimit)
        droppedIds.append(m_undoIds.takeFirst());
    m_redoIds.clear();
    const bool dropped = !droppedIds.isEmpty();
    QList<QPointer<BaseItemData>> droppedItems;
    // Taking a command removes it from the hash, so its items have to be gathered at this moment.
    for (const VyoXUuid &id : qAsConst(droppedIds)) {
        if (const std::shared_ptr<CommandBase> gone = m_recorded.take(id.toString()))
            droppedItems += gone->heldItems();
    }
    // Stages that share an id make one undo step: the first to arrive is recorded, the later ones
    // return false.
    const bool fresh = !m_undoIds.contains(command->getId());
    if (fresh) {
        m_undoIds.append(command->getId());
        m_recorded.insert(key, command);
    }
    // What the dropped commands could put back is released, now that the
    // new command is held.
    if (dropped && m_controller)
        m_controller->releaseRemovedItems(droppedItems);
    return fresh;
}

// A command held in both hashes adds its items twice, so the list can hold repeats.
QList<QPointer<BaseItemData>> VyoSnapshot::heldItems() const
{
    QList<QPointer<BaseItemData>> items;
    for (const std::shared_ptr<CommandBase> &command : m_recorded)
        items += command->heldItems();
    for (const std::shared_ptr<CommandBase> &command : m_inProgress)
        items += command->heldItems();
    return items;
}

void VyoSnapshot::takeUndo(std::shared_ptr<CommandBase> &seek, std::shared_ptr<CommandBase> &twin)
{
    take(m_undoIds, true, seek, twin);
}

void VyoSnapshot::takeRedo(std::shared_ptr<CommandBase> &seek, std::shared_ptr<CommandBase> &twin)
{
    take(m_redoIds, false, seek, twin);
}

// Walks back from the newest id to the first command that can execute. With undo ids A, B, C where
// C cannot, the seek aims at B and the twin reverts B.
void VyoSnapshot::take(const QList<VyoXUuid> &ids, bool undo, std::shared_ptr<CommandBase> &seek,
                       std::shared_ptr<CommandBase> &twin)
{
    seek.reset();
    twin.reset();
    for (int index = ids.size() - 1; index >= 0; --index) {
        const std::shared_ptr<CommandBase> command = m_recorded.value(ids.at(index).toString());
        if (!command || !command->canExecute())
            continue;
        twin = command->createRedoUndoCommand(undo);
        BoardViewFace *face = m_controller ? m_controller->getViewFace() : nullptr;
        VyoPainter *view = face ? face->painter() : nullptr;
        const VyoXUuid seekId = m_controller ? m_controller->createCommandId() : VyoXUuid();
        seek = CommandBase::createCommand(view ? view->getName() : QString(), CommandTypeSeek, seekId);
        if (const auto made = std::dynamic_pointer_cast<CommandSeek>(seek))
            made->setTarget(ids.at(index), undo ? 0 : 1);
        return;
    }
}

// Moves ids from the end of one list to the end of the other, up to and including the target.
// Undoing to B from A, B, C leaves A, and a redo list of C, B, so a redo takes B first.
void VyoSnapshot::applySeek(const CommandSeek &seek)
{
    const bool undo = !seek.isRedo();
    QList<VyoXUuid> &from = undo ? m_undoIds : m_redoIds;
    QList<VyoXUuid> &to = undo ? m_redoIds : m_undoIds;
    const VyoXUuid target = seek.getTargetId();
    // Without this check, a seek whose target is not in the list, such as one applied twice, would
    // drain the whole list.
    if (!from.contains(target))
        return;
    while (!from.isEmpty()) {
        const VyoXUuid id = from.takeLast();
        to.append(id);
        const std::shared_ptr<CommandBase> command = m_recorded.value(id.toString());
        // A command that cannot execute has still changed lists above; it is only not run.
        if (command && command->canExecute()) {
            if (const std::shared_ptr<CommandBase> twin = command->createRedoUndoCommand(undo))
                twin->doCommand(m_controller.data(), false);
        }
        if (id == target)
            return;
    }
}

std::shared_ptr<CommandBase> VyoSnapshot::getInProgress(const VyoXUuid &id) const
{
    return m_inProgress.value(id.toString());
}

std::shared_ptr<CommandBase> VyoSnapshot::getRecorded(const VyoXUuid &id) const
{
    return m_recorded.value(id.toString());
}

void VyoSnapshot::removeInProgress(const VyoXUuid &id)
{
    m_inProgress.remove(id.toString());
}

void VyoSnapshot::clear()
{
    m_undoIds.clear();
    m_redoIds.clear();
    m_recorded.clear();
    m_inProgress.clear();
}

} // namespace VyoPainterBase
