/*
 * Gathers one fill command for the whole selection and sends it once. Each entry pairs an item id
 * with the fill colour that item has before the change, so the entries must be complete before the
 * command is sent and applied. Which ids go in depends on the item's shape group: for an arc shape
 * the listed member only leads to the group, whose arcs are entered in its place.
 */
#include "OperateChangeFillColor.h"

#include "VyoPainterBase/command/CommandChangeFillColor.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/operate/OperateDataChangeFillColor.h"

namespace VyoPainterBase {

OperateChangeFillColor::OperateChangeFillColor(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeChangeFillColor, params, option, controller)
{
}

void OperateChangeFillColor::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeChangeFillColor || !controller())
        return;
    controller()->setContextChanged(true);
    const auto &fillRecord = static_cast<OperateDataChangeFillColor &>(record);
    const QList<QPointer<BaseItemData>> items = fillRecord.getItems();
    if (items.isEmpty())
        return;
    const auto command =
        std::dynamic_pointer_cast<CommandChangeFillColor>(makeCommand(CommandTypeChangeFillColor, getCommandId()));
    if (!command)
        return;
    command->setColorValue(fillRecord.getFillColor());
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        // An item outside a group is entered as it is, whatever its type.
        if (!item->isInShapeGroup()) {
            command->addItem(item->getId(), RgbaColor::fromPacked(item->getFillColorValue()));
            continue;
        }
        const ItemDataShapeGroup *group = item->getShapeGroup();
        // A member whose group cannot be found is left out, because its shape type decides which
        // items to fill.
        if (!group)
            continue;
        if (group->getShapeType() != ItemDataShapeGroup::kShapeArc) {
            command->addItem(item->getId(), RgbaColor::fromPacked(item->getFillColorValue()));
            continue;
        }
        // An arc shape is filled through its arcs alone.
        for (const QPointer<BaseItemData> &member : group->getItems()) {
            // With a line and two arcs in the group, a listed line yields two entries, one for
            // each arc and none for itself.
            if (member && member->getItemType() == ItemTypeCircleArc)
                command->addItem(member->getId(), RgbaColor::fromPacked(member->getFillColorValue()));
        }
    }
    sendCommand(command);
}

} // namespace VyoPainterBase
