/*
 * Runs a group of commands as one, known on the wire just by their ids. While its list of resolved
 * commands is empty, doCommand looks the ids up through the controller and keeps what it finds;
 * canExecute, heldItems and the undo twin work on that same list. A member may itself be a
 * package, so the methods that walk the members share the m_running flag, which stops a circle of
 * packages from calling itself without end.
 */
#include "CommandPackage.h"

#include "VyoPainterBase/command/CommandBatchData.h"
#include "VyoPainterBase/command/CommandPackageRedoUndo.h"
#include "VyoPainterBase/model/BoardControl.h"

#include <QDataStream>

#include <algorithm>

namespace VyoPainterBase {

namespace {

const int kIdBytes = 16;

} // namespace

CommandPackage::CommandPackage(const VyoXUuid &id)
    : CommandBase(CommandTypePackage, id)
{
}

bool CommandPackage::canExecute() const
{
    // With package A holding B and B holding A, the inner call on A gets false here and the search
    // ends.
    if (m_running)
        return false;
    m_running = true;
    bool possible = false;
    for (const std::shared_ptr<CommandBase> &member : m_resolved) {
        if (member && member->canExecute()) {
            possible = true;
            break;
        }
    }
    m_running = false;
    return possible;
}

std::shared_ptr<CommandBase> CommandPackage::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandPackageRedoUndo>();
    // When re-entered through a circle, the twin goes back empty.
    if (m_running)
        return twin;
    m_running = true;
    QList<std::shared_ptr<CommandBase>> twins;
    QList<VyoXUuid> removeIds;
    QList<QPointer<BaseItemData>> restoreItems;
    for (const std::shared_ptr<CommandBase> &member : qAsConst(m_resolved)) {
        // Members that cannot run now add nothing to the twin.
        if (!member || !member->canExecute())
            continue;
        const std::shared_ptr<CommandBase> memberTwin = member->createRedoUndoCommand(undo);
        // Replaced items join the drawn ones: one batch takes the new items
        // off before it puts the old ones back under the same ids.
        if (member->getCommandType() != CommandTypeDraw && member->getCommandType() != CommandTypeReplaceItem) {
            twins.append(memberTwin);
            continue;
        }
        if (const auto batch = std::dynamic_pointer_cast<CommandBatchData>(memberTwin)) {
            removeIds += batch->getRemoveIds();
            restoreItems += batch->getRestoreItems();
        }
    }
    // The joined batch goes last, after the twins of the other members: a package of draw, move,
    // draw can give two twins, the move's own and one batch for both drawings.
    if (!removeIds.isEmpty() || !restoreItems.isEmpty()) {
        auto batch = std::make_shared<CommandBatchData>();
        batch->setBatch(removeIds, restoreItems);
        twins.append(batch);
    }
    twin->setCommands(twins);
    m_running = false;
    return twin;
}

QList<QPointer<BaseItemData>> CommandPackage::heldItems() const
{
    QList<QPointer<BaseItemData>> items;
    if (m_running)
        return items;
    m_running = true;
    for (const std::shared_ptr<CommandBase> &member : m_resolved) {
        if (member)
            items += member->heldItems();
    }
    m_running = false;
    return items;
}

QByteArray CommandPackage::encode() const
{
    QByteArray bytes = CommandBase::encode();
    if (getCommandType() != CommandTypePackage)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    // The count is a quint16: the ids beyond it stay off the wire.
    const int count = qMin(m_commandIds.size(), 0xFFFF);
    // The body is 1 byte for no-undo, 1 reserved, 2 for the count and 16 for each id, so 3 ids
    // take 52 bytes.
    out << isNoUndo() << reservedByte() << quint16(count);
    for (int index = 0; index < count; ++index)
        out << m_commandIds.at(index);
    return bytes;
}

void CommandPackage::decode(QDataStream &in)
{
    CommandBase::decode(in);
    m_commandIds.clear();
    if (in.status() != QDataStream::Ok || getFormatVersion() > kFormatVersion)
        return;
    bool noUndo = false;
    quint8 reserved = 0;
    quint16 count = 0;
    in >> noUndo >> reserved >> count;
    if (!countFits(in, count, kIdBytes))
        return;
    // The undo setting and the reserved byte are taken over once the count has passed, so a
    // refused count leaves them alone.
    setNoUndo(noUndo);
    setReservedByte(reserved);
    for (int index = 0; index < count; ++index) {
        VyoXUuid id;
        in >> id;
        m_commandIds.append(id);
    }
}

void CommandPackage::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (isUndone() || m_running || !controller)
        return;
    // The lookup is repeated in a later run as long as nothing was found; once found, the members
    // are held and reused.
    if (m_resolved.isEmpty()) {
        m_resolved = controller->findCommandsByIds(m_commandIds);
        // A package that names itself would keep itself alive for good.
        m_resolved.erase(std::remove_if(m_resolved.begin(), m_resolved.end(),
                                        [this](const std::shared_ptr<CommandBase> &member) {
                                            return member.get() == this;
                                        }),
                         m_resolved.end());
    }
    m_running = true;
    // Members run in the order of the resolved list and as local commands, whatever remote says.
    for (const std::shared_ptr<CommandBase> &member : qAsConst(m_resolved)) {
        if (member)
            member->doCommand(controller, false);
    }
    m_running = false;
}

} // namespace VyoPainterBase
