#include "CommandChangeRotateRedoUndo.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

CommandChangeRotateRedoUndo::CommandChangeRotateRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

CommandChangeRotateRedoUndo::~CommandChangeRotateRedoUndo() = default;

void CommandChangeRotateRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    QList<QPointer<BaseItemData>> changed;
    for (const RotateRecord &record : qAsConst(m_records)) {
        const QPointer<BaseItemData> item = record.item;
        if (isFrozenFor(controller, item))
            continue;
        changed.append(item);
        applyAngle(controller, *item, record.info.angle);
    }
    refreshSelectionFrame(controller, changed, true);
    // Undoing a change is a change of its own: the mark is never cleared here.
    if (!m_records.isEmpty())
        controller->setContextChanged(true);
}

void CommandChangeRotateRedoUndo::applyAngle(QPointer<BoardControl> controller, BaseItemData &item, double angle)
{
    controller->addDirtyRect(item.boundingRect());
    // The view's area before and after the turn.
    item.setRotation(angle);
    controller->addDirtyRect(item.getBoundingRect());
    item.updateBoundingRect();
    item.clearBoundingRect();
    repaintView(&item);
}

} // namespace VyoPainterBase
