/*
 * Gives board operations their common ground: the parameters taken from a record, one command id
 * made on demand, and helpers that build commands and pass them to the controller. Drawn items go
 * out as separate draw commands for begin, points and end that share one command id, with the
 * batch flag set. A replacement adds a replace command and a package listing the ids that belong
 * together. Without a controller nothing is sent.
 */
#include "BaseOperate.h"

#include "VyoPainterBase/controller/operate/OperateFactory.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/command/CommandReplaceItem.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/ItemDataDistancePressureLine.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QDateTime>

namespace VyoPainterBase {

BaseOperate *BaseOperate::createOperate(int operateType, const OperateParams &params, int option,
                                        BoardControl *controller)
{
    return OperateFactory::createOperate(operateType, params, option, controller);
}

BaseOperate::BaseOperate(int operateType, const OperateParams &params, int option, BoardControl *controller)
    : m_controller(controller)
    , m_params(params)
    , m_operateType(operateType)
    , m_option(option)
{
}

// Overwrites what the constructor was given, so the record's parameters, type and option count
// from here on.
void BaseOperate::takeRecord(const OperateDataBase &record)
{
    m_params = record.getParams();
    m_operateType = record.getOperateType();
    m_option = record.getOption();
}

void BaseOperate::startOperate(OperateDataBase &record)
{
    takeRecord(record);
}

// The record is left unread here and in endOperate; the values taken at the start stay in force.
void BaseOperate::moveOperate(OperateDataBase &record)
{
    Q_UNUSED(record)
}

void BaseOperate::endOperate(OperateDataBase &record)
{
    Q_UNUSED(record)
}

void BaseOperate::doOperate(OperateDataBase &record)
{
    takeRecord(record);
}

// Without a controller the command is still made, with an empty board name.
std::shared_ptr<CommandBase> BaseOperate::makeCommand(int commandType, const VyoXUuid &commandId) const
{
    return CommandBase::createCommand(m_controller ? m_controller->boardName() : QString(), commandType, commandId);
}

// The id is made on the first call and kept, so commands built from it at different times belong
// together. The flag is set even without a controller; the id then stays a default one for the
// life of the operation.
VyoXUuid BaseOperate::getCommandId()
{
    if (!m_commandIdMade) {
        m_commandIdMade = true;
        if (m_controller)
            m_commandId = m_controller->createCommandId();
    }
    return m_commandId;
}

// A null command is dropped silently, so a caller that needs several commands to arrive together
// has to check them beforehand.
void BaseOperate::sendCommand(std::shared_ptr<CommandBase> command)
{
    if (m_controller && command)
        m_controller->handleLocalCommand(command);
}

// Null when the created command is not a draw command.
std::shared_ptr<CommandDraw> BaseOperate::makeBatchDraw(const VyoXUuid &commandId) const
{
    const auto draw = std::dynamic_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    if (draw)
        draw->setBatchFlag(true);
    return draw;
}

// Sends one shape as begin, points and end. The begin carries the first sample and the points
// command the rest: of 5 samples, 1 goes with the begin and 4 follow. A single sample still sends
// a points command, with an empty list.
void BaseOperate::sendShapeBatch(const VyoXUuid &commandId, int itemType, const VyoXUuid &itemId, int zValue,
                                 int width, const QColor &color, const QVector<qreal> &dashes,
                                 QVector<VyoXTabletPoint> samples)
{
    // All three are made before the first is sent, so a failure sends nothing rather than a begin
    // with no end.
    const auto begin = makeBatchDraw(commandId);
    const auto points = makeBatchDraw(commandId);
    const auto end = makeBatchDraw(commandId);
    if (!begin || !points || !end || samples.isEmpty())
        return;
    // The samples are this function's own copy, so taking the first one leaves the caller's list
    // whole and keeps that point out of the points command.
    begin->initBegin(itemType, samples.takeFirst(), itemId, zValue, width, color, dashes, true);
    sendCommand(begin);
    points->initPoints(itemId, itemType, samples);
    sendCommand(points);
    end->initEnd(itemId, itemType, QString());
    sendCommand(end);
}

// Ties a draw to the replacement of the old item by the new one. The draw is not sent here, only
// its id is listed, so sending it is up to the caller.
void BaseOperate::sendReplacementPackage(const VyoXUuid &drawId, const VyoXUuid &oldId, const VyoXUuid &newId,
                                         bool undoable)
{
    if (!m_controller)
        return;
    const auto package =
        std::dynamic_pointer_cast<CommandPackage>(makeCommand(CommandTypePackage, m_controller->createCommandId()));
    const auto replace = std::dynamic_pointer_cast<CommandReplaceItem>(
        makeCommand(CommandTypeReplaceItem, m_controller->createCommandId()));
    // Checked before anything is sent, so a replacement never goes out without its package.
    if (!package || !replace)
        return;
    package->setNoUndo(!undoable);
    package->addCommandId(drawId);
    // The replace command is flagged as part of a batch and sent first; the package follows once
    // both ids are in it, the draw's before the replacement's.
    replace->setBatchFlag(true);
    replace->addReplacement(oldId, newId);
    sendCommand(replace);
    package->addCommandId(replace->getId());
    sendCommand(package);
}

// Sends an existing item again as draw commands under the given command id, keeping the item's own
// id, depth and look. Nothing is sent for a line without samples, a picture of another kind than a
// stamp, or an item type not listed here.
void BaseOperate::replayItem(const QPointer<BaseItemData> &item, const VyoXUuid &commandId)
{
    if (!item || !m_controller)
        return;
    const int type = item->getItemType();
    const VyoXUuid itemId = item->getId();
    switch (type) {
    case ItemTypeTraceLine:
    case ItemTypeRectangle:
    case ItemTypePressureLine:
    case ItemTypeMarkpen:
    case ItemTypeChalk:
    case ItemTypeTaskGood: {
        const QVector<VyoXTabletPoint> samples = item->getPoints();
        if (samples.isEmpty())
            return;
        auto begin = makeBatchDraw(commandId);
        begin->initBegin(type, samples.first(), itemId, item->getZValue(), item->getLineWidth(), item->getLineColor(),
                         item->getDashPattern(), true);
        // The element status has to be set before the begin is sent, as the later commands do not
        // carry it.
        begin->setLockState(item->getElementStatus());
        BoardViewFace *view = m_controller->getViewFace();
        // The item type alone does not prove the class, so the cast decides as well. The curve
        // parameters go along only if the board supports such lines and the type is one of the two
        // named.
        const auto *smoothed = qobject_cast<const ItemDataDistancePressureLine *>(item.data());
        if (view && view->isSupportDistancePressLine() && smoothed
            && (type == ItemTypeTraceLine || type == ItemTypePressureLine))
            begin->setBezierParam(smoothed->getBezierParam().toBezierConfig());
        sendCommand(begin);
        auto points = makeBatchDraw(commandId);
        // The first sample went with the begin, so the points start at the second.
        points->initPoints(itemId, type, samples.mid(1));
        sendCommand(points);
        break;
    }
    case ItemTypePixmap: {
        // Pictures other than code pictures travel with their picture record,
        // which the draw command does not carry yet.
        const auto *picture = qobject_cast<const ItemDataPixmap *>(item.data());
        if (!picture || picture->getPixmapKind() != ItemDataPixmap::PixmapKindStamp)
            return;
        // A stamp has no samples to follow: its code, position and size all fit in the begin, and
        // only the end comes after it.
        auto begin = makeBatchDraw(commandId);
        begin->initPixmap(VyoXTabletPoint(item->pos(), int(QDateTime::currentMSecsSinceEpoch()), QPointF()), itemId,
                          item->getZValue(), picture->getStampCode(),
                          QSize(int(item->getBoundWidth()), int(item->getBoundHeight())));
        sendCommand(begin);
        break;
    }
    default:
        return;
    }
    // Both cases that sent a begin arrive here; the others have returned, so no end goes out
    // alone.
    auto end = makeBatchDraw(commandId);
    end->initEnd(itemId, type, QString());
    sendCommand(end);
}

} // namespace VyoPainterBase
