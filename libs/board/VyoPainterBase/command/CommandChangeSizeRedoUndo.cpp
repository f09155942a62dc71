#include "CommandChangeSizeRedoUndo.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"

namespace VyoPainterBase {

CommandChangeSizeRedoUndo::CommandChangeSizeRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

CommandChangeSizeRedoUndo::~CommandChangeSizeRedoUndo() = default;

void CommandChangeSizeRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    for (const SizeRecord &record : qAsConst(m_records)) {
        const QPointer<BaseItemData> item = record.item;
        if (isFrozenFor(controller, item))
            continue;
        controller->addDirtyRect(item->boundingRect());
        if (auto *ellipse = qobject_cast<ItemDataEllipse *>(item.data()))
            ellipse->setFromCenter(false);
        CommandChangeSize::applyGeometry(item, record.info);
        controller->addDirtyRect(item->getBoundingRect());
        item->clearBoundingRect();
        repaintView(item);
    }
    refreshSelectionFrame(controller, m_records.items(), true);
    // Undoing a change is a change of its own: the mark is never cleared here.
    if (!m_records.isEmpty())
        controller->setContextChanged(true);
}

} // namespace VyoPainterBase
