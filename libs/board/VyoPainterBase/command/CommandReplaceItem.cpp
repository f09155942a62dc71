/*
 * Swaps board items by pairs of ids and keeps hold of the items taken out, so that a batch twin
 * can put them back or take them off again. The pairs come from addReplacement() or decode();
 * doCommand() passes each one to the data manager and fills m_items. canExecute() and
 * createRedoUndoCommand() read that list, so they have nothing to work with until the command has
 * run.
 */
#include "CommandReplaceItem.h"

#include "VyoPainterBase/command/CommandBatchData.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>

namespace VyoPainterBase {

namespace {

const int kPairBytes = 32;

} // namespace

CommandReplaceItem::CommandReplaceItem(const VyoXUuid &id)
    : CommandBase(CommandTypeReplaceItem, id)
{
}

void CommandReplaceItem::addReplacement(const VyoXUuid &oldId, const VyoXUuid &newId)
{
    if (!m_replacements.contains(oldId))
        m_replacements.insert(oldId, newId);
}

bool CommandReplaceItem::canExecute() const
{
    // One unlocked item is enough. An item deleted in the meantime reads as null here and does not
    // count.
    for (const QPointer<BaseItemData> &item : m_items) {
        if (item && !item->isLocked())
            return true;
    }
    return false;
}

QByteArray CommandReplaceItem::encode() const
{
    QByteArray bytes = CommandBase::encode();
    if (getCommandType() != CommandTypeReplaceItem)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    // The count travels as 16 bits, so the loop below stops at the same limit; otherwise the
    // reader would take surplus pairs for the data that follows.
    const int count = qMin(m_replacements.size(), 0xFFFF);
    out << quint16(count);
    int written = 0;
    for (auto pair = m_replacements.cbegin(); pair != m_replacements.cend() && written < count; ++pair, ++written)
        out << pair.key() << pair.value();
    return bytes;
}

void CommandReplaceItem::decode(QDataStream &in)
{
    m_replacements.clear();
    CommandBase::decode(in);
    quint16 count = 0;
    in >> count;
    if (!countFits(in, count, kPairBytes))
        return;
    for (int index = 0; index < count; ++index) {
        VyoXUuid oldId;
        VyoXUuid newId;
        in >> oldId >> newId;
        addReplacement(oldId, newId);
    }
}

std::shared_ptr<CommandBase> CommandReplaceItem::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandBatchData>();
    QList<VyoXUuid> ids;
    for (const QPointer<BaseItemData> &item : qAsConst(m_items)) {
        if (item)
            ids.append(item->getId());
    }
    // Undo hands over the items themselves, since they are off the board and an id would not find
    // them; redo needs only their ids.
    if (undo)
        twin->setBatch({}, m_items);
    else
        twin->setBatch(ids, {});
    return twin;
}

void CommandReplaceItem::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    if (const QPointer<VyoDataMngr> dataMngr = controller->getDataMngr()) {
        for (auto pair = m_replacements.cbegin(); pair != m_replacements.cend(); ++pair) {
            // Both items are looked up before replaceItem(), because afterwards the old id leads
            // to the new item. The old one is kept only if the pair names two different existing
            // items, and once at most.
            const QPointer<BaseItemData> old = dataMngr->getItemData(pair.key());
            const QPointer<BaseItemData> taker = dataMngr->getItemData(pair.value());
            if (old && taker && old != taker && !m_items.contains(old))
                m_items.append(old);
            dataMngr->replaceItem(pair.key(), pair.value());
        }
    }
    controller->addDirtyRect(QRectF());
    controller->setContextChanged(getOption() != 0);
}

} // namespace VyoPainterBase
