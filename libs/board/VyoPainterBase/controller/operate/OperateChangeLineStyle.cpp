/*
 * Gives each listed item the dash pattern of the chosen line style through one width command. The
 * command carries widths as well as dashes, so the width is passed unchanged and only the pattern
 * differs.
 */
#include "OperateChangeLineStyle.h"

#include "VyoPainterBase/command/CommandChangeWidth.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLineStyle.h"

namespace VyoPainterBase {

OperateChangeLineStyle::OperateChangeLineStyle(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeChangeLineStyle, params, option, controller)
{
}

void OperateChangeLineStyle::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeChangeLineStyle || !controller())
        return;
    controller()->setContextChanged(true);
    const auto &styleRecord = static_cast<OperateDataChangeLineStyle &>(record);
    const QList<QPointer<BaseItemData>> items = styleRecord.getItems();
    if (items.isEmpty())
        return;
    const auto command = std::dynamic_pointer_cast<CommandChangeWidth>(makeCommand(CommandTypeChangeWidth, getCommandId()));
    if (!command)
        return;
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        // Used for both the old and the new width below, which keeps the thickness as it was.
        const quint8 width = quint8(item->getLineWidth());
        // Looked up per item because the pattern depends on the line width: items of different
        // widths may get different dashes from the same style.
        const QVector<qreal> dash = controller()->getLineStyleData(styleRecord.getLineStyle(), item->getLineWidth());
        command->addItem(item->getId(), width, width, item->getDashPattern(), dash);
    }
    sendCommand(command);
}

} // namespace VyoPainterBase
