/*
 * Sends a single page command built from the record's page and from the view's present screen
 * index and sync setting. The page is not turned here; that happens when the controller applies
 * the command.
 */
#include "OperateChagePage.h"

#include "VyoPainterBase/command/CommandChangePage.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/operate/OperateDataChangePage.h"

namespace VyoPainterBase {

OperateChagePage::OperateChagePage(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeChangePage, params, option, controller)
{
}

void OperateChagePage::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeChangePage || !controller())
        return;
    BoardViewFace *view = controller()->getViewFace();
    // The screen index and the sync setting come from the view, so without one no command can be
    // filled and the page stays.
    if (!view)
        return;
    const auto &pageRecord = static_cast<OperateDataChangePage &>(record);
    const auto command = std::dynamic_pointer_cast<CommandChangePage>(
        makeCommand(CommandTypeChangePage, getCommandId()));
    if (!command)
        return;
    command->setPageInfo(pageRecord.getPage(), view->getScreenIndex(), view->isSyncTurnPage());
    command->setOption(1);
    // The flag is set only for a record that asks for it, and before sending, because the command
    // is applied during the send.
    if (pageRecord.isRecord())
        command->setMarkerFlag();
    sendCommand(command);
}

} // namespace VyoPainterBase
