/*
 * Gives the listed items new z-values through one CommandChangeZValue. doOperate sorts its own
 * copy of the list by z-value first, because the top and bottom actions hand out consecutive
 * numbers in list order. Gone and locked items are passed over and keep their place.
 */
#include "OperateChangeZValue.h"

#include "VyoPainterBase/command/CommandChangeZValue.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataChangeZValue.h"

namespace VyoPainterBase {

namespace {

enum LayerAction : int { LayerNone = 0, LayerTop = 1, LayerBottom = 2, LayerUp = 3, LayerDown = 4 };

// Ascending by z-value; equal values keep their order.
void sortByZValue(QList<QPointer<BaseItemData>> &items)
{
    const int count = items.size();
    for (int pass = 0; pass < count; ++pass) {
        for (int j = 0; j + 1 < count - pass; ++j) {
            const QPointer<BaseItemData> &next = items.at(j + 1);
            const QPointer<BaseItemData> &here = items.at(j);
            // A gone item counts as larger than a living one, so it moves to the end. The strict
            // comparison leaves equal values unswapped, which is what keeps the sort stable.
            if (next && (!here || next->getZValue() < here->getZValue()))
                items.swapItemsAt(j, j + 1);
        }
    }
}

} // namespace

OperateChangeZValue::OperateChangeZValue(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeChangeZValue, params, option, controller)
{
}

void OperateChangeZValue::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeChangeZValue || !controller())
        return;
    controller()->setContextChanged(true);
    const auto &layerRecord = static_cast<OperateDataChangeZValue &>(record);
    QList<QPointer<BaseItemData>> items = layerRecord.getItems();
    const int action = layerRecord.getAction();
    if (action == LayerNone || items.isEmpty())
        return;
    sortByZValue(items);
    const auto command =
        std::dynamic_pointer_cast<CommandChangeZValue>(makeCommand(CommandTypeChangeZValue, getCommandId()));
    if (!command)
        return;
    // Top and bottom number the items one after another from beyond the
    // board's range; the bottom run starts low enough for every listed item,
    // so both keep the items' order among themselves.
    bool started = false;
    int zValue = 0;
    for (const QPointer<BaseItemData> &item : qAsConst(items)) {
        if (!item || item->isLocked())
            continue;
        switch (action) {
        case LayerTop:
            // The first item starts from the board's maximum, later ones from the number before:
            // with a maximum of 10, three items get 11, 12 and 13.
            zValue = (started ? zValue : controller()->getMaxZValue()) + 1;
            break;
        case LayerBottom:
            // With a minimum of 0 and three items the run is -3, -2, -1, all below the board. The
            // size counts skipped items too, so with one of them locked the run is -3, -2.
            zValue = started ? zValue + 1 : controller()->getMinZValue() - items.size();
            break;
        case LayerUp:
            zValue = item->getZValue() + 1;
            break;
        // Any action other than the three above lands here, not just LayerDown.
        default:
            zValue = item->getZValue() - 1;
            break;
        }
        started = true;
        command->addItem(item->getId(), zValue);
    }
    sendCommand(command);
}

} // namespace VyoPainterBase
