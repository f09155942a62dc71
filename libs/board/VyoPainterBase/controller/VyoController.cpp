#include "VyoController.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/BaseOperate.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QUuid>
#include <QtDebug>

#include <exception>

namespace VyoPainterBase {

namespace {

enum Stage : int { StageBegin = 0, StageMove = 1, StageEnd = 2, StageOneShot = 3, StageWhole = 4 };

bool isStagedType(int type)
{
    switch (type) {
    case CommandTypeDraw:
    case CommandTypeShapePackage:
    case CommandTypeMove:
    case CommandTypeChangeSize:
    case CommandTypeChangeRotate:
    case CommandTypeChangeText:
        return true;
    default:
        return false;
    }
}

bool isPlainType(int type)
{
    switch (type) {
    case CommandTypeCompleteMfp:
    case CommandTypeClearAll:
    case CommandTypeEnterClassRoomComplete:
    case CommandTypeChangeLockOrUnlock:
    case CommandTypeChangeZValue:
    case CommandTypeSeek:
    case CommandTypeSkinImage:
    case 87:
    case CommandTypeReplaceItem:
    case CommandTypeShapeInfo:
    case CommandTypeDelete:
    case CommandTypeChangeColor:
    case CommandTypeChangeFillColor:
    case CommandTypeChangeWidth:
    case CommandTypePackage:
    case CommandTypeFileInfo:
        return true;
    default:
        return false;
    }
}

} // namespace

VyoController::VyoController(VyoGraphicsScene *scene, VyoGraphicsViewBase *view, double width, double height)
    : m_scene(scene)
    , m_view(view)
    , m_engineId(VyoDrawingDefaults::instance().registerController(this))
{
    Q_UNUSED(width)
    Q_UNUSED(height)
}

VyoController::~VyoController()
{
    for (const QPointer<BaseOperate> &operation : qAsConst(m_contourLineOperations))
        delete operation.data();
    for (const QPointer<BaseOperate> &operation : qAsConst(m_operations))
        delete operation.data();
    VyoDrawingDefaults::instance().unregisterController(m_engineId);
}

VyoController *VyoController::findById(int engineId)
{
    return VyoDrawingDefaults::instance().controllerById(engineId);
}

VyoXUuid VyoController::createItemId() const
{
    return VyoXUuid::fromRfc4122(QUuid::createUuid().toRfc4122());
}

VyoXUuid VyoController::createCommandId()
{
    const quint64 uid = m_view ? m_view->getUid() : 0;
    const quint8 group = m_view ? m_view->getGroupId() : 0;
    const quint8 device = m_view ? m_view->getDeviceCode() : 0;
    return VyoXUuid(uid, group, device, ++m_commandSequence);
}

VyoXUuid VyoController::createLocalCommandId()
{
    const quint8 group = m_view ? m_view->getGroupId() : 0;
    const quint8 device = m_view ? m_view->getDeviceCode() : 0;
    return VyoXUuid(0, group, device, ++m_commandSequence);
}

OperateParams VyoController::nextOperateId()
{
    return OperateParams(++m_operateCounter);
}

int VyoController::nextTopZValue()
{
    return ++m_maxZValue;
}

void VyoController::updateMaxZValue(int zValue)
{
    m_maxZValue = qMax(m_maxZValue, zValue);
}

void VyoController::updateMinZValue(int zValue)
{
    m_minZValue = qMin(m_minZValue, zValue);
}

void VyoController::executeOperate(OperateDataBase &record)
{
    const OperateParams params = record.getParams();
    if (!params.isValid())
        return;
    const int stage = record.getOption();
    if (record.getOperateType() == OperateTypeOpenEdb) {
        if (stage == StageBegin) {
            if (BaseOperate *operation = BaseOperate::createOperate(record.getOperateType(), params, stage, this)) {
                operation->startOperate(record);
                m_contourLineOperations.insert(params, operation);
            }
        } else if (stage == StageEnd) {
            delete m_contourLineOperations.take(params).data();
        }
        return;
    }
    const auto running = m_operations.find(params);
    if (running != m_operations.end()) {
        const QPointer<BaseOperate> operation = running.value();
        if (stage == StageMove && operation) {
            operation->moveOperate(record);
        } else if (stage == StageEnd) {
            if (operation)
                operation->endOperate(record);
            m_operations.remove(params);
            delete operation.data();
        }
        return;
    }
    if (stage != StageBegin && stage != StageOneShot)
        return;
    BaseOperate *operation = BaseOperate::createOperate(record.getOperateType(), params, stage, this);
    if (!operation)
        return;
    if (stage == StageBegin) {
        m_operations.insert(params, operation);
        operation->startOperate(record);
        return;
    }
    operation->doOperate(record);
    delete operation;
}

void VyoController::handleLocalCommand(std::shared_ptr<CommandBase> command)
{
    if (!command)
        return;
    try {
        if (command->needSync() && command->getCommandType() != CommandTypeEraser)
            sendLocalCommand(command);
        command->setOption(1);
        handleCommand(command);
        flushDirtyRect();
    } catch (const std::exception &error) {
        qInfo() << "command error" << error.what();
    }
}

void VyoController::sendLocalCommand(const std::shared_ptr<CommandBase> &command)
{
    const VyoGraphicsViewBase *view = getView();
    if (!view)
        return;
    // Encoded at the board's size, as peers and the host read it; the bytes
    // travel once the board has its command cache.
    command->encodeScaled(view->getPageWidth(), double(view->getPageNum() * view->getPageHeight()));
}

void VyoController::handleCommand(const std::shared_ptr<CommandBase> &command)
{
    const QString boardName = m_scene ? m_scene->getName() : QString();
    if (command->getBoardName() != boardName || command->getCommandType() == CommandTypeSeek)
        return;
    command->setLocalOrigin();
    if (command->hasBatchFlag()) {
        handleBatchCommand(command);
        return;
    }
    const int type = command->getCommandType();
    if (isStagedType(type))
        handleCmdDuration(command);
    else if (isPlainType(type))
        handlePlainCommand(command);
}

void VyoController::holdSent(const std::shared_ptr<CommandBase> &command)
{
    m_sentTable.insert(command->getId().toString(), command);
    m_echoWaitList.append(command);
}

void VyoController::handlePlainCommand(const std::shared_ptr<CommandBase> &command)
{
    command->doCommand(this, false);
    if (command->needSync())
        holdSent(command);
}

void VyoController::handleCmdDuration(const std::shared_ptr<CommandBase> &command)
{
    const QString key = command->getId().toString();
    const int stage = command->getStage();
    if (stage == StageBegin || stage == StageWhole) {
        holdSent(command);
        command->doCommand(this, false);
        return;
    }
    if (stage != StageMove && stage != StageEnd)
        return;
    std::shared_ptr<CommandBase> held = m_sentTable.value(key);
    if (!held)
        held = m_echoedTable.value(key);
    if (!held) {
        qInfo() << "without start command;type : " << command->getCommandType();
    } else {
        held->mergeFrom(command);
        held->doCommand(this, false);
    }
    if (!command->needSync()) {
        m_sentTable.remove(key);
        if (stage == StageEnd)
            m_echoedTable.remove(key);
    }
}

void VyoController::handleBatchCommand(const std::shared_ptr<CommandBase> &command)
{
    const QString key = command->getId().toString();
    if (const std::shared_ptr<CommandBase> held = m_localBatchTable.value(key))
        held->mergeFrom(command);
    else
        m_localBatchTable.insert(key, command);
}

bool VyoController::addItemData(BaseItemData *item)
{
    if (!item)
        return false;
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    const bool accepted = dataMngr && dataMngr->addItem(item);
    addDirtyRect(item->getBoundingRect());
    m_repaintItems.insert(item->getId().toString(), item);
    return accepted;
}

QPointer<BaseItemData> VyoController::getItemData(const VyoXUuid &id) const
{
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    return dataMngr ? dataMngr->getItemData(id) : QPointer<BaseItemData>();
}

QList<QPointer<BaseItemData>> VyoController::getItemDataList(const QList<VyoXUuid> &ids) const
{
    QList<QPointer<BaseItemData>> items;
    for (const VyoXUuid &id : ids) {
        if (const QPointer<BaseItemData> item = getItemData(id))
            items.append(item);
    }
    return items;
}

void VyoController::removeItemsByIds(const QList<VyoXUuid> &ids)
{
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    if (!dataMngr)
        return;
    for (const VyoXUuid &id : ids) {
        if (!id.isNull())
            dataMngr->removeItem(id, false);
    }
}

QList<std::shared_ptr<CommandBase>> VyoController::findCommandsByIds(const QList<VyoXUuid> &ids) const
{
    QList<std::shared_ptr<CommandBase>> commands;
    for (const VyoXUuid &id : ids) {
        const QString key = id.toString();
        std::shared_ptr<CommandBase> command = m_sentTable.value(key);
        if (!command)
            command = m_echoedTable.value(key);
        if (command)
            commands.append(command);
    }
    return commands;
}

void VyoController::addIdMapping(const VyoXUuid &commandId, const VyoXUuid &itemId)
{
    m_idReplacements.insert(commandId, itemId);
}

VyoXUuid VyoController::mapItemId(const VyoXUuid &commandId) const
{
    return m_idReplacements.value(commandId);
}

void VyoController::removeIdMapping(const VyoXUuid &commandId)
{
    m_idReplacements.remove(commandId);
}

void VyoController::addDirtyRect(const QRectF &rect)
{
    m_dirtyRect = m_dirtyRect.united(rect);
}

void VyoController::flushDirtyRect()
{
    if (m_view && m_view->viewportUpdateMode() == QGraphicsView::NoViewportUpdate)
        return;
    if (m_scene && !m_dirtyRect.isEmpty())
        m_scene->update(m_dirtyRect);
    for (const QPointer<BaseItemData> &item : qAsConst(m_repaintItems)) {
        if (item)
            item->clearBoundingRect();
    }
    m_repaintItems.clear();
    m_dirtyRect = QRectF();
}

void VyoController::setContextChanged(bool changed)
{
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    if (!dataMngr)
        return;
    dataMngr->setContextChanged(changed);
    if (changed && m_view && m_view->isDataModifiedNotice())
        emit m_view->dataModified(int(dataMngr->getBlackBoardItemCount()));
}

bool VyoController::isSkippedItemId(const VyoXUuid &id) const
{
    return quint64(0) - id.getUid() == id.getSequence() || m_skipItemIds.contains(id);
}

VyoGraphicsViewBase *VyoController::getView() const
{
    return m_view.data();
}

QPointer<VyoDataMngr> VyoController::getDataMngr() const
{
    return m_scene ? m_scene->getDataMngr() : QPointer<VyoDataMngr>();
}

quint64 VyoController::getBlackBoardItemCount() const
{
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    return dataMngr ? quint64(dataMngr->getBlackBoardItemCount()) : 0;
}

quint64 VyoController::getBlackBoardPictureNum() const
{
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    return dataMngr ? dataMngr->getBlackBoardPictureNum() : 0;
}

QVector<qreal> VyoController::getLineStyleData(int lineStyle, int lineWidth) const
{
    return VyoDrawingDefaults::dashPattern(lineStyle, lineWidth);
}

} // namespace VyoPainterBase
