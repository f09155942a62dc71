/*
 * Moves items to new stacking values and records the values they had. Only new values are decoded,
 * so the undo table and the list of changed items come into being during a run, and undo needs one
 * first. Each value is set through the twin's step, which also covers the shape group and the
 * board's range.
 */
#include "CommandChangeZValue.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>

namespace VyoPainterBase {

namespace {

// Item id and value.
const int kZValueEntrySize = 20;

} // namespace

CommandChangeZValue::CommandChangeZValue(const VyoXUuid &id)
    : CommandBase(CommandTypeChangeZValue, id)
{
}

// False before the first run, when no item has been recorded yet, and false when all recorded
// items are gone or locked.
bool CommandChangeZValue::canExecute() const
{
    for (const QPointer<BaseItemData> &item : m_changedItems) {
        if (item && !item->isLocked())
            return true;
    }
    return false;
}

std::shared_ptr<CommandBase> CommandChangeZValue::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandChangeZValueRedoUndo>();
    // The old table holds just the items a run has changed, while the new one holds every id that
    // was added.
    twin->setZValueTable(undo ? m_oldZValues : m_newZValues);
    return twin;
}

QByteArray CommandChangeZValue::encode() const
{
    QByteArray bytes = CommandBase::encode();
    if (getCommandType() != CommandTypeChangeZValue)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    // The count takes four bytes and each entry 20, a 16-byte id and a signed 32-bit value, so two
    // items add 44 bytes to the base's.
    out << quint32(m_newZValues.size());
    for (auto entry = m_newZValues.constBegin(); entry != m_newZValues.constEnd(); ++entry)
        out << entry.key() << qint32(entry.value());
    return bytes;
}

void CommandChangeZValue::decode(QDataStream &in)
{
    CommandBase::decode(in);
    if (in.status() != QDataStream::Ok)
        return;
    quint32 count = 0;
    in >> count;
    // Checked before the loop, so a count the data cannot hold adds no items.
    if (!countFits(in, count, kZValueEntrySize))
        return;
    for (quint32 index = 0; index < count; ++index) {
        VyoXUuid id;
        qint32 zValue = 0;
        in >> id >> zValue;
        addItem(id, zValue);
    }
}

void CommandChangeZValue::doCommand(QPointer<BoardControl> controller, bool remote)
{
    if (isUndone() || !controller)
        return;
    QRectF dirty;
    for (auto entry = m_newZValues.constBegin(); entry != m_newZValues.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        if (!item || item->isLocked())
            continue;
        // Must come before the new value is applied. For an item going from 3 to 10 this stores 3;
        // one step later it would store 10 and undo would do nothing.
        m_oldZValues.insert(entry.key(), item->getZValue());
        CommandChangeZValueRedoUndo::applyZValue(*controller, *item, entry.value());
        controller->markHomeworkItemChanged(item->getId());
        dirty = dirty.united(item->boundingRect());
        item->updateBoundingRect();
        // Keyed by id, so running again replaces the entry instead of adding a second one.
        m_changedItems.insert(entry.key(), item);
    }
    controller->addDirtyRect(dirty);
    refreshSelectionFrame(controller, m_changedItems.values(), false);
    showNickNameTip(dirty, remote, controller);
    markLiveChange(controller);
}

} // namespace VyoPainterBase
