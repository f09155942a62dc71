/*
 * Recolours a set of items with one new colour, for lines or fills depending on a flag fixed at
 * construction. The old-colour table decides which items a run visits; the run fills a second
 * table with what it really applied. Undo passes the first table to the subclass's twin and redo
 * the second, and the static table run does the recolouring from such a table.
 */
#include "CommandColorBase.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

#include <QDataStream>
#include <QtDebug>

namespace VyoPainterBase {

namespace {

// Item id and colour.
const int kColorEntrySize = 20;

} // namespace

// The type is also kept separately so that encoding can tell whether the command still has the
// type it was built with.
CommandColorBase::CommandColorBase(int commandType, const VyoXUuid &id, bool fill)
    : CommandBase(commandType, id)
    , m_ownType(commandType)
    , m_fill(fill)
{
}

// Looks at the items of earlier runs, not at the ids in the old-colour table.
bool CommandColorBase::canExecute() const
{
    for (const QPointer<BaseItemData> &item : m_changedItems) {
        if (item && !item->isLocked())
            return true;
    }
    return false;
}

std::shared_ptr<CommandBase> CommandColorBase::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    // Redo uses the applied table, so an item skipped as locked is not in it: with three ids and
    // one locked, redo lists two.
    return makeTwin(undo ? m_oldColors : m_appliedColors);
}

QByteArray CommandColorBase::encode() const
{
    QByteArray bytes = CommandBase::encode();
    if (getCommandType() != m_ownType)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    // Count and shared new colour come once, then id and old colour per item: 2 + 4 + 3 × 20 = 66
    // bytes for three items.
    out << quint16(m_oldColors.size()) << m_newColor.packed();
    for (auto entry = m_oldColors.constBegin(); entry != m_oldColors.constEnd(); ++entry)
        out << entry.key() << entry.value().packed();
    return bytes;
}

void CommandColorBase::decode(QDataStream &in)
{
    CommandBase::decode(in);
    if (in.status() != QDataStream::Ok)
        return;
    if (!m_fill)
        qInfo() << "start decode cmdId" << getId().toString() << "commandType" << getCommandType();
    quint16 count = 0;
    quint32 color = 0;
    in >> count >> color;
    // Comes before the new colour is stored, so a count that does not fit leaves both the colour
    // and the table as they were.
    if (!countFits(in, count, kColorEntrySize))
        return;
    m_newColor = RgbaColor::fromPacked(color);
    for (int index = 0; index < count; ++index) {
        VyoXUuid id;
        quint32 old = 0;
        in >> id >> old;
        addItem(id, RgbaColor::fromPacked(old));
    }
}

// Fill and line colour are separate: the flag picks one and the other stays untouched. An item in
// a shape group passes the same colour on to its group.
void CommandColorBase::setItemColor(BaseItemData &item, const RgbaColor &color, bool fill)
{
    ItemDataShapeGroup *group = item.isInShapeGroup() ? item.getShapeGroup() : nullptr;
    if (fill) {
        item.setFillColor(color.packed());
        if (group)
            group->setFillColor(color.packed());
        return;
    }
    item.setLineColor(color.packed());
    if (group)
        group->setLineColor(color.packed());
}

void CommandColorBase::doCommand(QPointer<BoardControl> controller, bool remote)
{
    if (isUndone() || !controller)
        return;
    QRectF dirty;
    for (auto entry = m_oldColors.constBegin(); entry != m_oldColors.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        if (!item || item->isLocked())
            continue;
        // Recorded only past the lock check, which keeps skipped items out of the redo table.
        m_appliedColors.insert(entry.key(), m_newColor);
        m_changedItems.append(item);
        setItemColor(*item, m_newColor, m_fill);
        dirty = dirty.united(item->boundingRect());
        if (!m_fill && item->getItemType() != ItemTypeText)
            item->updateBoundingRect();
        controller->markHomeworkItemChanged(item->getId());
        // The box is read for repainting before the next line clears it; the reverse order would
        // lose the area.
        controller->addDirtyRect(item->getBoundingRect());
        item->clearBoundingRect();
        repaintView(item);
    }
    controller->addDirtyRect(dirty);
    refreshSelectionFrame(controller, m_changedItems, false);
    showNickNameTip(dirty, remote, controller);
    controller->setContextChanged(true);
}

// Unlike a run of the command, each item gets its own colour from the table, so items that
// differed before the change differ again after undo.
void CommandColorBase::applyTable(QPointer<BoardControl> controller, const ColorTable &table, bool fill)
{
    if (!controller)
        return;
    QList<QPointer<BaseItemData>> changed;
    for (auto entry = table.constBegin(); entry != table.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        if (!item || item->isLocked())
            continue;
        changed.append(item);
        setItemColor(*item, entry.value(), fill);
        item->updateBoundingRect();
        controller->addDirtyRect(item->getBoundingRect());
        item->clearBoundingRect();
        repaintView(item);
    }
    refreshSelectionFrame(controller, changed, true);
    // Tests the table and not the changed list, so the board counts as changed even when every
    // item was skipped.
    if (!table.isEmpty())
        controller->setContextChanged(true);
}

} // namespace VyoPainterBase
