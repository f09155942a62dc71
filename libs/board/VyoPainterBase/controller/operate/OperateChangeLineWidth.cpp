/*
 * Turns a line width record into one CommandChangeWidth covering the listed items that still
 * exist, and sends it. doOperate marks the context changed before it looks at the list, and sends
 * nothing if the list is empty or the command cannot be made.
 */
#include "OperateChangeLineWidth.h"

#include "VyoPainterBase/command/CommandChangeWidth.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLineWidth.h"

namespace VyoPainterBase {

OperateChangeLineWidth::OperateChangeLineWidth(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeChangeLineWidth, params, option, controller)
{
}

void OperateChangeLineWidth::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeChangeLineWidth || !controller())
        return;
    controller()->setContextChanged(true);
    const auto &widthRecord = static_cast<OperateDataChangeLineWidth &>(record);
    const QList<QPointer<BaseItemData>> items = widthRecord.getItems();
    if (items.isEmpty())
        return;
    const auto command = std::dynamic_pointer_cast<CommandChangeWidth>(makeCommand(CommandTypeChangeWidth, getCommandId()));
    if (!command)
        return;
    const quint8 width = widthRecord.getWidth();
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        // The dash pattern is worked out again for each item at the new width. The command gets
        // the old width and pattern beside the new ones, so it holds both states of the item.
        const QVector<qreal> dash = controller()->getLineStyleData(item->isDashed(), width);
        command->addItem(item->getId(), quint8(item->getLineWidth()), width, item->getDashPattern(), dash);
    }
    sendCommand(command);
}

} // namespace VyoPainterBase
