/*
 * Runs a group's reshaping stage by stage and keeps the state before and after it for undo. A
 * stage's command ids arrive through setStageCommandIds(), decode() or mergeFrom(); doCommand()
 * finds those commands, takes the current members off the board, runs the commands and records
 * what the group has become. The before fields are filled once, when the group is first found,
 * while the after fields follow each stage, so one twin spans the whole gesture.
 */
#include "CommandShapePackage.h"

#include "VyoPainterBase/command/CommandShapePackageRedoUndo.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

#include <QDataStream>

namespace VyoPainterBase {

namespace {

const int kPackageIdSize = 16;

QList<QPointer<BaseItemData>> groupMembers(const QPointer<BaseItemData> &item)
{
    const auto *group = qobject_cast<ItemDataShapeGroup *>(item.data());
    return group ? group->getItems() : QList<QPointer<BaseItemData>>();
}

} // namespace

CommandShapePackage::CommandShapePackage(const VyoXUuid &id)
    : CommandBase(CommandTypeShapePackage, id)
{
}

bool CommandShapePackage::canMergeWith(const std::shared_ptr<CommandBase> &next) const
{
    const auto other = std::dynamic_pointer_cast<CommandShapePackage>(next);
    if (!other || other->getCommandType() != CommandTypeShapePackage)
        return false;
    // Only answers: the merge that follows takes the lists over.
    return other->m_firstStageIds.isEmpty();
}

void CommandShapePackage::mergeFrom(const std::shared_ptr<CommandBase> &next)
{
    const auto other = std::dynamic_pointer_cast<CommandShapePackage>(next);
    if (!other || other->getCommandType() != CommandTypeShapePackage)
        return;
    setStage(other->getStage());
    // Ids still waiting move to the merged list and the newcomer's take their place. With {a, b}
    // waiting and {c} arriving, the merged list gains a and b, and {c} is what the next
    // doCommand() runs. After a completed run nothing is waiting, so nothing moves.
    m_mergedIds.append(m_stageCommandIds);
    m_stageCommandIds = other->m_stageCommandIds;
}

bool CommandShapePackage::canExecute() const
{
    return m_group && !m_group->isLocked();
}

std::shared_ptr<CommandBase> CommandShapePackage::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandShapePackageRedoUndo>();
    // Undo removes the latest members and restores the first ones, or none if this package created
    // the group. Redo goes the other way; for a created group it removes whatever members the
    // group has at that moment.
    if (undo)
        twin->setUndoData(m_group, m_infoBefore, m_membersAfter,
                          m_created ? QList<QPointer<BaseItemData>>() : m_membersBefore);
    else
        twin->setUndoData(m_group, m_infoAfter, m_created ? groupMembers(m_group) : m_membersBefore, m_membersAfter);
    return twin;
}

QByteArray CommandShapePackage::encode() const
{
    QByteArray bytes = CommandBase::encode();
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    const int count = qMin(m_stageCommandIds.size(), 65535);
    out << m_groupId << quint16(count);
    for (int i = 0; i < count; ++i)
        out << m_stageCommandIds.at(i);
    return bytes;
}

void CommandShapePackage::decode(QDataStream &in)
{
    CommandBase::decode(in);
    m_stageCommandIds.clear();
    if (in.status() != QDataStream::Ok)
        return;
    quint16 count = 0;
    in >> m_groupId >> count;
    if (!countFits(in, count, kPackageIdSize))
        return;
    for (int i = 0; i < count; ++i) {
        VyoXUuid id;
        in >> id;
        m_stageCommandIds.append(id);
    }
    // Stage 0 ids mark the start of a gesture, and canMergeWith() refuses a package that has them.
    // Stage 4 marks a group that the package itself creates, so undo has no earlier members to
    // restore.
    if (getStage() == 0)
        m_firstStageIds = m_stageCommandIds;
    else if (getStage() == 4)
        m_created = true;
}

void CommandShapePackage::doCommand(QPointer<BoardControl> controller, bool remote)
{
    if (isUndone() || !controller)
        return;
    // Taken only while the group is unknown, so later stages of the gesture do not overwrite the
    // state that undo returns to.
    if (!m_group) {
        m_group = controller->getItemData(m_groupId);
        m_infoBefore = makeShapeInfo(m_group);
        if (m_group)
            m_membersBefore = m_membersAfter = groupMembers(m_group);
    }
    const QList<std::shared_ptr<CommandBase>> commands = controller->findCommandsByIds(m_stageCommandIds);
    if (!commands.isEmpty()) {
        // The old members must go before the commands run, because afterwards the group may list
        // new ones. If no command is found, the board is left as it is.
        CommandShapePackageRedoUndo::removeBoardItems(controller, m_membersAfter);
        for (const std::shared_ptr<CommandBase> &command : commands)
            command->doCommand(controller, false);
        // The group did not exist before, so the commands may just have made it. Outside stage 4
        // its members are taken off again and the run ends here, before any after state is
        // recorded.
        if (!m_group) {
            m_group = controller->getItemData(m_groupId);
            m_infoBefore = makeShapeInfo(m_group);
            if (getStage() != 4) {
                CommandShapePackageRedoUndo::removeBoardItems(controller, groupMembers(m_group));
                return;
            }
        }
        if (m_group) {
            m_membersAfter = groupMembers(m_group);
            m_infoAfter = makeShapeInfo(m_group);
            controller->updateSelectionFrame({m_group});
        }
    }
    // Cleared so that running the command again does not repeat this stage.
    m_stageCommandIds.clear();
    if (getStage() == 2 || getStage() == 4)
        controller->handleCommandItems(m_mergedIds);
    showAuthorTip(controller, remote);
}

void CommandShapePackage::showAuthorTip(QPointer<BoardControl> controller, bool remote) const
{
    BoardViewFace *view = controller->getViewFace();
    // The name is shown only for a remote command with a group and a non-zero option. Stage 2
    // hides it; other stages place it at the group's bottom right corner, so it follows the
    // reshaping.
    if (!remote || !m_group || getOption() == 0 || !view)
        return;
    if (getStage() == 2)
        view->hideNickName(getId());
    else
        view->showNickName(getId(), view->viewPointOf(m_group->boundingRect().bottomRight()));
}

} // namespace VyoPainterBase
