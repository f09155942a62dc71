/*
 * Moves items by id to target positions and remembers where they stood. A drag sets its starts
 * with initMoves, then setOffset derives fresh targets; a received stage fills the targets through
 * decode, and mergeFrom hands later targets to the held command. doCommand moves the unlocked
 * items it finds and records both the applied and the prior positions, from which
 * createRedoUndoCommand builds the twin. Both records stay empty until the first run, so
 * canExecute is false before it.
 */
#include "CommandMove.h"

#include "VyoPainterBase/command/CommandMoveRedoUndo.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardTextEditor.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>

namespace VyoPainterBase {

namespace {

// Id and two floats.
const int kMoveEntrySize = 24;
// A body of a newer format is not read, which leaves the targets empty.
const quint8 kNewestMoveVersion = 40;

} // namespace

CommandMove::CommandMove(const VyoXUuid &id)
    : CommandBase(CommandTypeMove, id)
{
}

CommandMove::~CommandMove() = default;

void CommandMove::initMoves(const QMap<VyoXUuid, QPointF> &positions)
{
    setStage(0);
    m_starts = positions;
    m_targets = positions;
}

void CommandMove::setOffset(double dx, double dy)
{
    setStage(1);
    m_targets.clear();
    // Targets are worked out from the starts, not from the last targets, so offsets do not add up:
    // a start at (10, 20) with offsets (5, 0) and then (8, 0) ends at (18, 20).
    for (auto start = m_starts.constBegin(); start != m_starts.constEnd(); ++start)
        m_targets.insert(start.key(), start.value() + QPointF(dx, dy));
}

bool CommandMove::canMergeWith(const std::shared_ptr<CommandBase> &next) const
{
    const auto other = std::dynamic_pointer_cast<CommandMove>(next);
    if (!other || next->getCommandType() != CommandTypeMove)
        return false;
    m_targets = other->m_targets;
    return m_targets.isEmpty();
}

bool CommandMove::canExecute() const
{
    for (const ItemPosition &entry : m_applied) {
        if (entry.item && !entry.item->isLocked())
            return true;
    }
    return false;
}

std::shared_ptr<CommandBase> CommandMove::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandMoveRedoUndo>();
    twin->setMoves(undo ? m_prior : m_applied);
    return twin;
}

QByteArray CommandMove::encode() const
{
    QByteArray bytes = CommandBase::encode();
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // The count is a quint16; with more targets than that, the map's id order decides which 65535
    // travel.
    const int count = qMin(m_targets.size(), 65535);
    // The reserved byte always travels as 0.
    out << quint8(0) << quint16(count);
    int written = 0;
    for (auto entry = m_targets.constBegin(); entry != m_targets.constEnd() && written < count; ++entry, ++written)
        out << entry.key() << float(normalizeX(entry.value().x())) << float(normalizeY(entry.value().y()));
    return bytes;
}

void CommandMove::decode(QDataStream &in)
{
    CommandBase::decode(in);
    m_targets.clear();
    if (in.status() != QDataStream::Ok || getFormatVersion() > kNewestMoveVersion)
        return;
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint8 reserved = 0;
    quint16 count = 0;
    in >> reserved >> count;
    setReservedByte(reserved);
    // Each entry takes 24 bytes, a 16-byte id and two 4-byte floats, so a count of 3 needs 72.
    if (!countFits(in, count, kMoveEntrySize))
        return;
    for (int index = 0; index < count; ++index) {
        VyoXUuid id;
        float x = 0;
        float y = 0;
        in >> id >> x >> y;
        requireFinite(in, {double(x), double(y)});
        if (in.status() != QDataStream::Ok)
            return;
        // An id that appears twice keeps its last position, as the map insert replaces the earlier
        // one.
        m_targets.insert(id, QPointF(float(denormalizeX(x)), float(denormalizeY(y))));
    }
}

void CommandMove::mergeFrom(const std::shared_ptr<CommandBase> &next)
{
    const auto other = std::dynamic_pointer_cast<CommandMove>(next);
    if (!other || next->getCommandType() != CommandTypeMove)
        return;
    // The targets are replaced whole: an item absent from the later stage is no longer a target.
    m_targets = other->m_targets;
    // A gesture folded in the command cache arrives as its latest stage, so
    // the boards finish it.
    setStage(other->getStage());
}

void CommandMove::store(ItemPositions &positions, const QPointer<BaseItemData> &item, const QPointF &position)
{
    for (ItemPosition &entry : positions) {
        if (entry.item == item) {
            entry.position = position;
            return;
        }
    }
    positions.append({item, position});
}

QList<QPointer<BaseItemData>> CommandMove::itemsOf(const ItemPositions &positions)
{
    QList<QPointer<BaseItemData>> items;
    for (const ItemPosition &entry : positions) {
        if (entry.item)
            items.append(entry.item);
    }
    return items;
}

void CommandMove::endEditingOf(const QPointer<BoardControl> &controller, const BaseItemData &item,
                               const QPointF &target)
{
    BoardViewFace *view = controller ? controller->getViewFace() : nullptr;
    BoardTextEditor *editor = view ? view->textEditorOf(item.getId()) : nullptr;
    if (!editor)
        return;
    editor->terminateEdit();
    editor->moveTo(target);
}

void CommandMove::doCommand(QPointer<BoardControl> controller, bool remote)
{
    // A stage that arrives after the gesture was undone must not move the items again.
    if (isUndone() || !controller)
        return;
    QRectF repaint;
    QRectF placed;
    for (auto entry = m_targets.constBegin(); entry != m_targets.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        if (!item || item->isLocked())
            continue;
        // The applied position follows each run, while the prior one is taken in the first run
        // alone and before setPos. Overwriting it in a later stage would make undo stop partway
        // along the drag.
        store(m_applied, item, entry.value());
        if (!m_executedOnce)
            store(m_prior, item, item->pos());
        endEditingOf(controller, *item, entry.value());
        controller->markHomeworkItemChanged(item->getId());
        // The repaint area joins the outlines before and after the move, so the old place is
        // redrawn too; placed gathers the new outlines alone, to put the name beside them.
        repaint = repaint.united(item->boundingRect());
        item->setPos(entry.value());
        const QRectF moved = item->boundingRect();
        repaint = repaint.united(moved);
        placed = placed.united(moved);
        item->clearBoundingRect();
    }
    refreshSelectionFrame(controller, itemsOf(m_prior), true);
    controller->addDirtyRect(repaint);
    m_executedOnce = true;
    BoardViewFace *view = controller->getViewFace();
    // The name shows while a remote drag runs and goes with its end stage; the command id is the
    // key for both calls.
    if (remote && getOption() != 0 && view) {
        if (getStage() == 2)
            view->hideNickName(getId());
        else
            view->showNickName(getId(), view->viewPointOf(placed.bottomRight()));
    }
    markLiveChange(controller);
}

} // namespace VyoPainterBase
