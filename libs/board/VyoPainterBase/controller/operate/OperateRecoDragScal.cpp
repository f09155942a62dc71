/*
 * Resizes recognised shapes as the pen moves, turning each begin, move and end record into a
 * resize command. startOperate passes the items to m_geometry for the begin entries; later records
 * go through sendScaled, which takes scaled entries from the same m_geometry, so the start has to
 * come first. Records of another type or without items send nothing.
 */
#include "OperateRecoDragScal.h"

#include "VyoPainterBase/command/CommandChangeSize.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/operate/OperateDataRecoDragScal.h"

namespace VyoPainterBase {

OperateRecoDragScal::OperateRecoDragScal(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeRecoDragScal, params, option, controller)
{
}

void OperateRecoDragScal::startOperate(OperateDataBase &record)
{
    // The type test has to precede the static_cast below, which checks nothing at run time.
    if (record.getOperateType() != OperateTypeRecoDragScal)
        return;
    auto &drag = static_cast<OperateDataRecoDragScal &>(record);
    const QList<QPointer<BaseItemData>> items = drag.getItems();
    if (items.isEmpty())
        return;
    m_report = drag.getReport();
    const auto command =
        std::dynamic_pointer_cast<CommandChangeSize>(makeCommand(CommandTypeChangeSize, getCommandId()));
    if (!command)
        return;
    command->setStage(CommandStageBegin);
    m_geometry.addBeginEntries(*command, items);
    sendCommand(command);
}

void OperateRecoDragScal::moveOperate(OperateDataBase &record)
{
    // Moves pass commit as true; only the end takes that choice from its record.
    if (record.getOperateType() == OperateTypeRecoDragScal)
        sendScaled(record, CommandStageMove, true);
}

void OperateRecoDragScal::endOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeRecoDragScal)
        return;
    auto &drag = static_cast<OperateDataRecoDragScal &>(record);
    if (drag.getItems().isEmpty())
        return;
    m_report = drag.getReport();
    // The record's commit decides here whether the last size stays or the shapes return to their
    // begin size.
    sendScaled(record, CommandStageEnd, drag.getCommit());
    if (m_report)
        ItemScaleGeometry::reportScaleEvent(controller(), VyoEventItemScale, drag.getItems());
}

void OperateRecoDragScal::sendScaled(OperateDataBase &record, int stage, bool commit)
{
    auto &drag = static_cast<OperateDataRecoDragScal &>(record);
    const QList<QPointer<BaseItemData>> items = drag.getItems();
    if (items.isEmpty())
        return;
    const auto command =
        std::dynamic_pointer_cast<CommandChangeSize>(makeCommand(CommandTypeChangeSize, getCommandId()));
    if (!command)
        return;
    command->setStage(stage);
    // Without a controller or a view, the visible area goes to m_geometry as an empty rectangle.
    BoardViewFace *view = controller() ? controller()->getViewFace() : nullptr;
    const QRectF visible = view ? view->getVisibleSceneRect() : QRectF();
    m_geometry.addScaledEntries(*command, items, drag.getScale(), drag.getPoint(), visible, commit);
    sendCommand(command);
}

} // namespace VyoPainterBase
