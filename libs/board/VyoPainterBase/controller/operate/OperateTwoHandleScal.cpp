/*
 * Scales the selected items during a pinch by sending a resize command for each stage.
 * startOperate gives the items to m_geometry for the begin entries, and sendScaled later asks the
 * same object for entries at the pinch's current factor, so the start has to come first. The end
 * reports usage only after its command was sent.
 */
#include "OperateTwoHandleScal.h"

#include "VyoPainterBase/command/CommandChangeSize.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/operate/OperateDataTwoHandleScal.h"

namespace VyoPainterBase {

OperateTwoHandleScal::OperateTwoHandleScal(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeTwoHandleScal, params, option, controller)
{
}

void OperateTwoHandleScal::startOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeTwoHandleScal)
        return;
    // The context is marked changed before the items are looked at, so an empty selection marks it
    // too.
    if (controller())
        controller()->setContextChanged(true);
    const QList<QPointer<BaseItemData>> items = static_cast<OperateDataTwoHandleScal &>(record).getItems();
    if (items.isEmpty())
        return;
    const auto command =
        std::dynamic_pointer_cast<CommandChangeSize>(makeCommand(CommandTypeChangeSize, getCommandId()));
    if (!command)
        return;
    command->setStage(CommandStageBegin);
    m_geometry.addBeginEntries(*command, items);
    sendCommand(command);
}

void OperateTwoHandleScal::moveOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeTwoHandleScal)
        sendScaled(record, CommandStageMove);
}

void OperateTwoHandleScal::endOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeTwoHandleScal)
        return;
    // The result gates the report: an end without items, or without a command, is not counted.
    if (sendScaled(record, CommandStageEnd))
        ItemScaleGeometry::reportScaleEvent(controller(), VyoEventItemScale,
                                            static_cast<OperateDataTwoHandleScal &>(record).getItems());
}

bool OperateTwoHandleScal::sendScaled(OperateDataBase &record, int stage)
{
    auto &pinch = static_cast<OperateDataTwoHandleScal &>(record);
    const QList<QPointer<BaseItemData>> items = pinch.getItems();
    if (items.isEmpty())
        return false;
    const auto command =
        std::dynamic_pointer_cast<CommandChangeSize>(makeCommand(CommandTypeChangeSize, getCommandId()));
    if (!command)
        return false;
    command->setStage(stage);
    // A pinch passes a null point and an empty visible area, and commit is true at each stage, so
    // the end keeps the last factor.
    m_geometry.addScaledEntries(*command, items, pinch.getScale(), QPointF(), QRectF(), true);
    sendCommand(command);
    return true;
}

} // namespace VyoPainterBase
