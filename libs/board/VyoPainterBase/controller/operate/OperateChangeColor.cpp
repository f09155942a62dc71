/*
 * Builds a line colour command and a fill colour command in one pass over the items, then sends
 * the line command and, if an arrow member was found, the fill command after it. Both carry the
 * record's colour as the new value and each item's present colour in its entry.
 */
#include "OperateChangeColor.h"

#include "VyoPainterBase/command/CommandChangeColor.h"
#include "VyoPainterBase/command/CommandChangeFillColor.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/operate/OperateDataChangeColor.h"

namespace VyoPainterBase {

OperateChangeColor::OperateChangeColor(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeChangeColor, params, option, controller)
{
}

void OperateChangeColor::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeChangeColor || !controller())
        return;
    // Set before the list is looked at, so a record without items marks the context as changed
    // too.
    controller()->setContextChanged(true);
    const auto &colorRecord = static_cast<OperateDataChangeColor &>(record);
    const QList<QPointer<BaseItemData>> items = colorRecord.getItems();
    if (items.isEmpty())
        return;
    const auto line = std::dynamic_pointer_cast<CommandChangeColor>(makeCommand(CommandTypeChangeColor, getCommandId()));
    // The line command takes the action's shared id, so the fill command gets a fresh one to stay
    // distinct.
    const auto fill = std::dynamic_pointer_cast<CommandChangeFillColor>(
        makeCommand(CommandTypeChangeFillColor, controller()->createCommandId()));
    if (!line || !fill)
        return;
    line->setColorValue(colorRecord.getColor());
    fill->setColorValue(colorRecord.getColor());
    bool fillNeeded = false;
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        if (item->isInShapeGroup()) {
            const ItemDataShapeGroup *group = item->getShapeGroup();
            if (!group)
                continue;
            if (group->getShapeType() == ItemDataShapeGroup::kShapeArrow) {
                // The line colour stands in the fill entry. It is read before either command is
                // sent, since the line command would already have changed it.
                fill->addItem(item->getId(), item->getLineColor());
                fillNeeded = true;
            }
        } else if (item->getItemType() == ItemTypePixmap) {
            // A picture outside a shape group gets no entry at all, while an arrow member goes on
            // to the line entry below as well.
            continue;
        }
        line->addItem(item->getId(), RgbaColor::fromPacked(item->getLineColorValue()));
    }
    sendCommand(line);
    if (fillNeeded)
        sendCommand(fill);
}

} // namespace VyoPainterBase
