/*
 * Applies a table of styles, old or new, to the items that still exist and are unlocked. Items are
 * looked up by id on each run, so the table holds no pointers. The static step that styles one
 * item is shared with the width command.
 */
#include "CommandChangeWidthRedoUndo.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

namespace VyoPainterBase {

CommandChangeWidthRedoUndo::CommandChangeWidthRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

void CommandChangeWidthRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    QList<QPointer<BaseItemData>> changed;
    for (auto entry = m_table.constBegin(); entry != m_table.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        if (!item || item->isLocked())
            continue;
        changed.append(item);
        // Taken before the style changes and joined with the box after it, so the old outline is
        // repainted too.
        QRectF area = item->boundingRect();
        applyStyle(*item, entry.value());
        area = area.united(item->boundingRect());
        item->updateBoundingRect();
        controller->addDirtyRect(area);
        item->clearBoundingRect();
        repaintView(item);
    }
    refreshSelectionFrame(controller, changed, true);
    // Undoing a change is a change of its own: the mark is never cleared here.
    if (!m_table.isEmpty())
        controller->setContextChanged(true);
}

void CommandChangeWidthRedoUndo::applyStyle(BaseItemData &item, const LineStyleRecord &style)
{
    // Returns before the pattern is set, so a record of {4, 2} with width 0 leaves the dashes
    // alone as well.
    if (style.lineWidth == 0)
        return;
    item.setDashPattern(style.dashPattern);
    item.setLineWidth(style.lineWidth);
    if (ItemDataShapeGroup *group = item.isInShapeGroup() ? item.getShapeGroup() : nullptr) {
        group->setLineWidth(style.lineWidth);
        // A pattern of {4, 2} sets the flag to 1, an empty one to 0.
        group->setShapeFlag(style.dashPattern.isEmpty() ? 0 : 1);
    }
    // Comes last so that the geometry is worked out from the new width.
    item.updateGeometry();
}

} // namespace VyoPainterBase
