/*
 * Gives each listed item the stacking value from the table, skipping missing and locked ones. The
 * repaint area is gathered over the loop and reported once. The static step for a single item also
 * serves the stacking command, which keeps both directions consistent.
 */
#include "CommandChangeZValueRedoUndo.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

namespace VyoPainterBase {

CommandChangeZValueRedoUndo::CommandChangeZValueRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

// Whether the run is remote makes no difference. The board is marked changed whenever the table
// has entries, even if all of its items were skipped.
void CommandChangeZValueRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    QRectF dirty;
    QList<QPointer<BaseItemData>> changed;
    for (auto entry = m_table.constBegin(); entry != m_table.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        if (!item || item->isLocked())
            continue;
        applyZValue(*controller, *item, entry.value());
        dirty = dirty.united(item->boundingRect());
        item->updateBoundingRect();
        changed.append(item);
    }
    controller->addDirtyRect(dirty);
    refreshSelectionFrame(controller, changed, true);
    // Undoing a change is a change of its own: the mark is never cleared here.
    if (!m_table.isEmpty())
        controller->setContextChanged(true);
}

// The group is set along with its member so that the two do not end up at different depths.
void CommandChangeZValueRedoUndo::applyZValue(BoardControl &controller, BaseItemData &item, int zValue)
{
    if (ItemDataShapeGroup *group = item.isInShapeGroup() ? item.getShapeGroup() : nullptr)
        group->setZValue(zValue);
    item.setZValue(zValue);
    // The value goes to both limits because it may lie beyond either end: with a range of 0 to 8,
    // 12 raises the top and -1 lowers the bottom.
    controller.updateMaxZValue(zValue);
    controller.updateMinZValue(zValue);
}

} // namespace VyoPainterBase
