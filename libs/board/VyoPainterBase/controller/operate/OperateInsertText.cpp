/*
 * Puts one text item on the board by sending begin, content and end commands in a row within a
 * single call. They share the item id and the command id, while position, order and style travel
 * in the first and the text itself in the second. Nothing is kept afterwards, so there are no
 * later stages to wait for.
 */
#include "OperateInsertText.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/operate/OperateDataInsertText.h"

#include <QDateTime>

namespace VyoPainterBase {

OperateInsertText::OperateInsertText(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeInsertText, params, option, controller)
{
}

void OperateInsertText::doOperate(OperateDataBase &record)
{
    BaseOperate::doOperate(record);
    auto *insert = qobject_cast<OperateDataInsertText *>(&record);
    const QPointer<BoardControl> board = controller();
    if (!insert || insert->getOperateType() != OperateTypeInsertText || !board)
        return;
    board->setContextChanged(true);
    // Created once and reused by all three commands; a fresh id in any of them would address a
    // different item.
    const VyoXUuid itemId = board->createItemId();
    BoardViewFace *view = board->getViewFace();
    // A board without a view still gets its text, with the size and colour of a default TextParam.
    const TextParam text = view ? view->getTextParam() : TextParam();
    const int zValue = board->nextTopZValue();
    const VyoXTabletPoint first(insert->getPos(), int(QDateTime::currentMSecsSinceEpoch()), QPointF());
    // Makes a new command object for each stage rather than changing one that has already been
    // sent.
    const auto draw = [this] {
        return std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, getCommandId()));
    };
    auto begin = draw();
    begin->initBegin(ItemTypeText, first, itemId, zValue, text.textSize(), text.textColor(), {}, true);
    sendCommand(begin);
    auto content = draw();
    content->initText(itemId, insert->getText());
    sendCommand(content);
    auto end = draw();
    end->initEnd(itemId, ItemTypeText, QString());
    sendCommand(end);
}

} // namespace VyoPainterBase
