/*
 * Sets items straight to recorded positions, for undo and redo alike; the direction depends just
 * on which list setMoves received. It works on the held item objects, repaints their old and new
 * places, and refreshes the selection frame once at the end.
 */
#include "CommandMoveRedoUndo.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

CommandMoveRedoUndo::CommandMoveRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

CommandMoveRedoUndo::~CommandMoveRedoUndo() = default;

void CommandMoveRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    QList<QPointer<BaseItemData>> moved;
    for (const ItemPosition &entry : qAsConst(m_moves)) {
        const QPointer<BaseItemData> item = entry.item;
        if (!item || item->isLocked())
            continue;
        // The board may hold another object under the same id by now; a lock on that one blocks
        // the move as well.
        const QPointer<BaseItemData> held = controller->getItemData(item->getId());
        if (held && held->isLocked())
            continue;
        moved.append(item);
        QRectF area = item->boundingRect();
        item->setPos(entry.position);
        area = area.united(item->getBoundingRect());
        controller->addDirtyRect(area);
        item->clearBoundingRect();
    }
    if (!moved.isEmpty())
        refreshSelectionFrame(controller, moved, true);
    // Undoing a move is a change of its own: the mark is never cleared here.
    if (!m_moves.isEmpty())
        controller->setContextChanged(true);
}

} // namespace VyoPainterBase
