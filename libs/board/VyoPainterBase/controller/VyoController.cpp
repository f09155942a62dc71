#include "VyoController.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandCompleteMfp.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandEnterClassRoomComplete.h"
#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/command/ContourPoint.h"
#include "VyoPainterBase/controller/VyoCache.h"
#include "VyoPainterBase/controller/VyoEraserMngr.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/view/TurnPageHandler.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/operate/BaseOperate.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"
#include "VyoPainterBase/shapekit/SKShapeEngine.h"
#include "VyoPainterBase/view/UtilsDrawCursorMngr.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"
#include "VyoPainterBase/view/itemView/ItemViewEraser.h"

#include <QDateTime>
#include <QGraphicsItem>
#include <QProgressBar>
#include <QTimerEvent>
#include <QUuid>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace VyoPainterBase {

namespace {

enum Stage : int { StageBegin = 0, StageMove = 1, StageEnd = 2, StageOneShot = 3, StageWhole = 4 };

const int kUnfinishedCheckMs = 15000;
// A remote batch of at most this many commands is a small one.
const int kFewCommands = 10;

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
    , m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    m_cache = new VyoCache;
    m_snapshot = new VyoSnapshot(this);
    m_eraserMngr = new VyoEraserMngr(scene, this, m_view);
    m_cursorMngr = new UtilsDrawCursorMngr(view);
    connect(m_cache, &VyoCache::sigRemoteCommand, this, &VyoController::onHandleRemoteCommand, Qt::QueuedConnection);
    connect(m_cache, &VyoCache::processEntryClassroom, this, &VyoController::onProcessEntryClassroom,
            Qt::QueuedConnection);
    m_pageTurnTimer.setSingleShot(true);
    connect(&m_pageTurnTimer, &QTimer::timeout, this, &VyoController::onTimerOutTurnPage);
    // Engine ids count up and are never reused, so a stale id never reaches
    // another board.
    m_shapeEngine = std::make_unique<SKShapeEngine>(m_engineId);
    m_shapeEngine->setContentSize(width, height);
    m_unfinishedTimerId = startTimer(kUnfinishedCheckMs, Qt::CoarseTimer);
}

VyoController::~VyoController()
{
    for (const QPointer<BaseOperate> &operation : qAsConst(m_contourLineOperations))
        delete operation.data();
    m_contourLineOperations.clear();
    m_sentTable.clear();
    m_echoWaitList.clear();
    delete m_cache.data();
    clearItems(true, true);
    delete m_eraserMngr.data();
    if (m_snapshot)
        m_snapshot->deleteLater();
    m_shapeEngine.reset();
    delete m_cursorMngr.data();
    // The view and the scene are not the controller's: the scene owns it.
    VyoDrawingDefaults::instance().unregisterController(m_engineId);
}

VyoController *VyoController::findById(int engineId)
{
    return VyoDrawingDefaults::instance().controllerById(engineId);
}

// ---- ids ----

VyoXUuid VyoController::createItemId() const
{
    return VyoXUuid::fromRfc4122(QUuid::createUuid().toRfc4122());
}

VyoXUuid VyoController::createCommandId()
{
    return VyoXUuid(getUid(), getGroupId(), getDeviceCode(), ++m_commandSequence);
}

VyoXUuid VyoController::createLocalCommandId()
{
    return VyoXUuid(0, getGroupId(), getDeviceCode(), ++m_commandSequence);
}

OperateParams VyoController::nextOperateId()
{
    return OperateParams(++m_operateCounter);
}

quint64 VyoController::getUid() const
{
    return m_view ? m_view->getUid() : 0;
}

uchar VyoController::getGroupId() const
{
    return m_view ? m_view->getGroupId() : 0;
}

uchar VyoController::getDeviceCode() const
{
    return m_view ? m_view->getDeviceCode() : 0;
}

bool VyoController::isOwnId(const VyoXUuid &id) const
{
    return id.getUid() == getUid() && id.getGroupId() == getGroupId() && id.getDeviceCode() == getDeviceCode();
}

void VyoController::raiseSequence(const CommandBase &command)
{
    // New ids never repeat one of this user's earlier commands.
    if (isOwnId(command.getId()) && command.getSequence() > m_commandSequence)
        m_commandSequence = command.getSequence();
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

// ---- input records ----

void VyoController::sendItemToShapeKit(double offsetX, double offsetY, ItemDataShapeGroup *group, int keyIndex,
                                      const QVector<ContourPoint> &keyPoints, int stage)
{
    if (!group || !m_shapeEngine)
        return;
    // The engine does not rebuild shapes from changed key points yet, so a
    // shape's corner drag leaves it as it was.
    Q_UNUSED(offsetX)
    Q_UNUSED(offsetY)
    Q_UNUSED(keyIndex)
    Q_UNUSED(keyPoints)
    Q_UNUSED(stage)
}

void VyoController::executeOperate(OperateDataBase &record)
{
    if (m_recordObserver)
        m_recordObserver(record);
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

void VyoController::deleteOperations()
{
    for (const QPointer<BaseOperate> &operation : qAsConst(m_operations))
        delete operation.data();
    m_operations.clear();
}

// ---- local commands ----

void VyoController::handleLocalCommand(std::shared_ptr<CommandBase> command)
{
    onHandleLocalCommand(command);
}

void VyoController::onHandleLocalCommand(const std::shared_ptr<CommandBase> &command)
{
    if (!command)
        return;
    try {
        if (command->needSync() && command->getCommandType() != CommandTypeEraser)
            sendLocalCommand(command);
        command->setOption(1);
        handleCommand(command, true);
        flushDirtyRect();
    } catch (const std::exception &error) {
        qInfo() << "command error" << error.what();
    }
}

void VyoController::applyLocalCommand(const std::shared_ptr<CommandBase> &command)
{
    if (command)
        handleCommand(command, true);
}

void VyoController::cacheLocalCommand(const std::shared_ptr<CommandBase> &command)
{
    if (m_cache)
        m_cache->addLocalCommand(command);
}

void VyoController::sendEncoded(const std::shared_ptr<CommandBase> &command)
{
    if (command)
        sendCommandBytes(command->encodeScaled(boardWidth(), boardHeight()), command);
}

void VyoController::sendLocalCommand(const std::shared_ptr<CommandBase> &command)
{
    const auto draw = std::dynamic_pointer_cast<CommandDraw>(command);
    if (!draw || command->getCommandType() != CommandTypeDraw) {
        sendEncoded(command);
        return;
    }
    const QByteArray bytes = command->encodeScaled(boardWidth(), boardHeight());
    const QString key = command->getId().toString();
    if (!draw->isUnconfirmed()) {
        // Confirmed at last: the held steps go out first, in order.
        const QList<QByteArray> held = m_heldDraws.take(key);
        for (const QByteArray &step : held)
            sendCommandBytes(step, command);
        sendCommandBytes(bytes, command);
        return;
    }
    if (command->getStage() != StageEnd) {
        m_heldDraws[key].append(bytes);
        return;
    }
    // A stroke that ends unconfirmed was a touch that turned out to be no
    // drawing: nothing of it goes out, and its item leaves the board.
    m_heldDraws.remove(key);
    const VyoXUuid itemId = draw->getItemId().isNull() ? mapItemId(command->getId()) : draw->getItemId();
    if (const QPointer<BaseItemData> item = getItemData(itemId)) {
        addDirtyRect(item->getBoundingRect());
        removeItemsByIds({itemId});
    }
    m_echoedTable.remove(key);
    for (int index = 0; index < m_echoWaitList.size(); ++index) {
        if (m_echoWaitList.at(index)->getId() == command->getId()) {
            m_echoWaitList.removeAt(index);
            break;
        }
    }
}

void VyoController::sendCommandBytes(const QByteArray &bytes, const std::shared_ptr<CommandBase> &command)
{
    if (m_scene)
        m_scene->sendData(bytes);
    if (m_view && isOwnId(command->getId()))
        emit m_view->sendIpcData(m_view->getName(), bytes);
}

// ---- remote commands ----

void VyoController::addRemoteCmd2Cache(const QString &name, const QByteArrayList &blocks, bool isRealTimeData,
                                       double width, double height)
{
    if (m_cache)
        m_cache->addRemoteCmd2Cache(name, blocks, isRealTimeData, width, height, getUid(), getGroupId(),
                                    getDeviceCode());
}

void VyoController::updateReplayClearFlag(bool isClear)
{
    if (!m_replaying)
        m_clearSeenInReplay = false;
    else if (isClear)
        m_clearSeenInReplay = true;
}

void VyoController::onHandleRemoteCommand(QList<std::shared_ptr<CommandBase>> cmds, bool isClear)
{
    updateReplayClearFlag(isClear);
    m_fewCommands = cmds.size() <= kFewCommands;
    for (const std::shared_ptr<CommandBase> &command : qAsConst(cmds)) {
        if (!command)
            continue;
        raiseSequence(*command);
        if (isClear && m_clearSeenInReplay && !command->isGlobalCommand())
            continue;
        try {
            handleCommand(command, false);
        } catch (const std::exception &error) {
            qInfo() << "command error" << error.what();
        }
    }
    flushDirtyRect();
}

// ---- execution ----

void VyoController::handleCommand(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    if (!command || command->getBoardName() != boardName())
        return;
    if (isLocal && command->getCommandType() == CommandTypeSeek)
        return;
    if (isLocal)
        command->setLocalOrigin();
    if (command->hasBatchFlag()) {
        handleBatchCommand(command, isLocal);
        return;
    }
    const int type = command->getCommandType();
    if (CommandBase::isStagedType(type))
        handleCmdDuration(command, isLocal);
    else if (isPlainType(type))
        handlePlainCommand(command, isLocal);
    else if (type == CommandTypeChangePage)
        handlePageCommand(command, isLocal);
    else if (type == CommandTypeEraser)
        handleEraserCommand(command, isLocal);
}

void VyoController::handleEraserCommand(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    const auto eraser = std::dynamic_pointer_cast<CommandEraser>(command);
    if (!m_eraserMngr || !eraser)
        return;
    if (!isLocal) {
        const QString key = command->getId().toString();
        if (command->getStage() == StageEnd)
            m_gestureTimes.remove(key);
        else
            m_gestureTimes.insert(key, m_clock());
    }
    m_eraserMngr->addCmdEraser(eraser, isLocal);
}

void VyoController::setEraserIconSvg(const QString &idleFile, const QString &activeFile)
{
    if (m_eraserMngr)
        m_eraserMngr->setEraserIconSvg(idleFile, activeFile);
}

ItemViewEraser *VyoController::createEraserView(const QSizeF &size) const
{
    return m_eraserMngr ? m_eraserMngr->createEraserView(reservedId(2), size) : nullptr;
}

VyoXUuid VyoController::reservedId(int kind)
{
    const bool known = kind >= 0 && kind <= 2;
    return VyoXUuid(0, 0, 0, known ? quint64(kind + 1) : 10);
}

void VyoController::holdSent(const std::shared_ptr<CommandBase> &command)
{
    m_sentTable.insert(command->getId().toString(), command);
    m_echoWaitList.append(command);
}

std::shared_ptr<CommandBase> VyoController::takeSent(const QString &key)
{
    const std::shared_ptr<CommandBase> found = m_sentTable.take(key);
    if (found)
        m_echoWaitList.removeAll(found);
    return found;
}

bool VyoController::isHistoryCommand(const std::shared_ptr<CommandBase> &command)
{
    if (!command || command->isNoUndo() || !command->needSync())
        return false;
    switch (command->getCommandType()) {
    case CommandTypeClearAll:
    case CommandTypeEnterClassRoomComplete:
    case CommandTypeChangeLockOrUnlock:
    case CommandTypeSkinImage:
    case CommandTypeReplaceItem:
    case CommandTypeFileInfo:
        return false;
    default:
        return true;
    }
}

bool VyoController::recordInHistory(const std::shared_ptr<CommandBase> &command) const
{
    if (!m_snapshot || !isHistoryCommand(command))
        return false;
    return m_snapshot->record(command);
}

void VyoController::undo()
{
    stepHistory(true);
}

void VyoController::redo()
{
    stepHistory(false);
}

void VyoController::stepHistory(bool undo)
{
    // Own commands still on their way are reverted first; their echoes apply
    // them again.
    applyTwins(undo);
    if (!m_snapshot)
        return;
    std::shared_ptr<CommandBase> seek;
    std::shared_ptr<CommandBase> twin;
    if (undo)
        m_snapshot->takeUndo(seek, twin);
    else
        m_snapshot->takeRedo(seek, twin);
    if (twin)
        twin->doCommand(this, false);
    if (seek)
        handleLocalCommand(seek);
    flushDirtyRect();
}

void VyoController::handlePlainCommand(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    if (isLocal) {
        command->doCommand(this, false);
        if (command->needSync())
            holdSent(command);
        return;
    }
    std::shared_ptr<CommandBase> applied = takeSent(command->getId().toString());
    if (applied) {
        applied->doCommand(this, false);
    } else {
        if (command->getCommandType() == CommandTypeSeek && m_view)
            m_view->clearOperation();
        command->doCommand(this, true);
        applied = command;
    }
    // A package's parts wait in the batch tables only until it has run: it
    // holds them from then on.
    if (const auto package = std::dynamic_pointer_cast<CommandPackage>(applied))
        handleCommandItems(package->getCommandIds());
    recordInHistory(applied);
}

void VyoController::handleCmdDuration(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    if (!isLocal) {
        handleRemoteStage(command);
        return;
    }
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
        // A stroke that ended unconfirmed was never sent: no echo will come.
        const auto draw = std::dynamic_pointer_cast<CommandDraw>(held);
        if (draw && draw->isUnconfirmed() && stage == StageEnd)
            takeSent(key);
    }
    if (!command->needSync()) {
        m_sentTable.remove(key);
        if (stage == StageEnd)
            m_echoedTable.remove(key);
    }
}

void VyoController::handleRemoteStage(const std::shared_ptr<CommandBase> &command)
{
    const QString key = command->getId().toString();
    const int stage = command->getStage();
    command->markDirty();
    if (stage == StageWhole || stage == StageBegin) {
        if (const std::shared_ptr<CommandBase> found = takeSent(key)) {
            found->markDirty();
            if (stage == StageBegin)
                m_echoedTable.insert(key, found);
            recordInHistory(found);
        } else {
            command->doCommand(this, true);
            if (!recordInHistory(command) && stage == StageBegin)
                m_remoteGestureTable.insert(key, command);
        }
        if (stage == StageBegin)
            m_gestureTimes.insert(key, m_clock());
        return;
    }
    if (stage != StageMove && stage != StageEnd)
        return;
    if (const std::shared_ptr<CommandBase> found = takeSent(key)) {
        // The echo of this board's own gesture, its begin's echo missed.
        found->markDirty();
        if (stage == StageMove) {
            m_echoedTable.insert(key, found);
        } else {
            found->doCommand(this, true);
        }
        recordInHistory(found);
    } else if (const std::shared_ptr<CommandBase> echoed = m_echoedTable.value(key)) {
        echoed->markDirty();
        if (stage == StageEnd) {
            m_echoedTable.remove(key);
            echoed->doCommand(this, true);
        }
    } else if (const std::shared_ptr<CommandBase> gesture = remoteGesture(command->getId())) {
        if (stage == StageMove)
            gesture->markDirty();
        gesture->mergeFrom(command);
        gesture->doCommand(this, true);
        if (stage == StageEnd) {
            m_remoteGestureTable.remove(key);
            if (m_snapshot)
                m_snapshot->removeInProgress(command->getId());
        }
    } else {
        command->doCommand(this, true);
        recordInHistory(command);
    }
    if (stage == StageMove)
        m_gestureTimes.insert(key, m_clock());
    else
        m_gestureTimes.remove(key);
}

std::shared_ptr<CommandBase> VyoController::remoteGesture(const VyoXUuid &id) const
{
    // Recorded gestures continue in the history; the others wait in the
    // remote gesture table.
    if (m_snapshot) {
        if (std::shared_ptr<CommandBase> gesture = m_snapshot->getInProgress(id))
            return gesture;
    }
    return m_remoteGestureTable.value(id.toString());
}

void VyoController::handleBatchCommand(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    const QString key = command->getId().toString();
    if (isLocal) {
        if (const std::shared_ptr<CommandBase> held = m_localBatchTable.value(key))
            held->mergeFrom(command);
        else
            m_localBatchTable.insert(key, command);
        return;
    }
    if (const std::shared_ptr<CommandBase> own = m_localBatchTable.value(key)) {
        own->markDirty();
        return;
    }
    if (const std::shared_ptr<CommandBase> held = m_remoteBatchTable.value(key)) {
        held->mergeFrom(command);
        held->markDirty();
        return;
    }
    command->markDirty();
    m_remoteBatchTable.insert(key, command);
}

void VyoController::handlePageCommand(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    if (isLocal) {
        m_pageTurnAuthors.append(makeIdString(*command));
        command->doCommand(this, false);
        return;
    }
    if (command->getOption() == 0) {
        // Of a burst of replayed turns only the last is applied.
        m_pendingPageCommand = command;
        m_pageTurnTimer.start(kPageTurnDelayMs);
        return;
    }
    // While a turn of this board is on its way, live turns do not move it.
    m_pageTurnAuthors.removeOne(makeIdString(*command));
    if (m_pageTurnAuthors.isEmpty())
        command->doCommand(this, true);
}

void VyoController::onTimerOutTurnPage()
{
    if (const std::shared_ptr<CommandBase> page = m_pendingPageCommand)
        page->doCommand(this, false);
    m_pendingPageCommand.reset();
    m_pageTurnTimer.stop();
}

void VyoController::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_unfinishedTimerId)
        QMetaObject::invokeMethod(this, &VyoController::handleTimeoutCmdOfUnfinish, Qt::QueuedConnection);
    QObject::timerEvent(event);
}

void VyoController::handleTimeoutCmdOfUnfinish()
{
    const qint64 now = m_clock();
    QList<QString> expired;
    for (auto entry = m_gestureTimes.cbegin(); entry != m_gestureTimes.cend(); ++entry) {
        if (std::abs(now - entry.value()) <= kUnfinishedSeconds)
            continue;
        std::shared_ptr<CommandBase> gesture = m_localBatchTable.value(entry.key());
        if (!gesture)
            gesture = remoteGesture(VyoXUuid(entry.key()));
        if (gesture) {
            gesture->setCompleted();
            gesture->doCommand(this, false);
        }
        expired.append(entry.key());
    }
    if (!expired.isEmpty() && m_eraserMngr)
        m_eraserMngr->dropUnfinished(expired);
    for (const QString &key : qAsConst(expired)) {
        m_gestureTimes.remove(key);
        m_remoteGestureTable.remove(key);
        if (m_snapshot)
            m_snapshot->removeInProgress(VyoXUuid(key));
    }
    if (!expired.isEmpty())
        flushDirtyRect();
}

// ---- bulk replay ----

void VyoController::startProcessEntryClassroom(bool showProgress)
{
    m_replaying = true;
    auto marker = CommandBase::createCommand(boardName(), CommandTypeCompleteMfp, createLocalCommandId());
    marker->setOption(0);
    addRemoteCmd2Cache(boardName(), {marker->encodeScaled(boardWidth(), boardHeight())}, false, boardWidth(),
                       boardHeight());
    if (m_view) {
        m_view->setEntryComplete(false);
        if (showProgress) {
            m_view->createProgressBar();
            m_progressPending = true;
            if (m_cache)
                m_cache->setProgressReporting(true);
        }
        qInfo() << "start entry classroom, QGraphicsView::NoViewportUpdate";
        m_view->setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    }
}

void VyoController::onProcessEntryClassroom(int index, int count, bool isClear)
{
    updateReplayClearFlag(isClear);
    QProgressBar *bar = m_view ? m_view->getProgressBar() : nullptr;
    if (count < kProgressFrom || m_clearSeenInReplay || !bar)
        return;
    if (m_progressPending) {
        bar->show();
        m_progressPending = false;
    }
    m_view->setProgressBarGeometry();
    bar->setValue(int(index * 100.0 / count));
}

void VyoController::sendEnterClassRoomComplete()
{
    if (m_cache)
        m_cache->setProgressReporting(false);
    cacheLocalCommand(CommandBase::createCommand(boardName(), CommandTypeEnterClassRoomComplete,
                                                 createLocalCommandId()));
}

void VyoController::onEnterClassRoomComplete()
{
    m_replaying = false;
    m_progressPending = false;
    if (m_eraserMngr)
        m_eraserMngr->resetAfterReplay();
    if (!m_view)
        return;
    if (QProgressBar *bar = m_view->getProgressBar())
        bar->hide();
    qInfo() << "complete entrying classroom, QGraphicsView::MinimalViewportUpdate";
    m_view->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    m_view->setEntryComplete(true);
    flushDirtyRect();
    m_view->viewport()->update();
}

void VyoController::onStartCopyPath()
{
    if (m_cache)
        m_cache->enterCatchUpMode();
}

void VyoController::onFinshCopyCommandData()
{
    cacheLocalCommand(CommandBase::createCommand(boardName(), CommandTypeEnterClassRoomComplete,
                                                 createLocalCommandId()));
}

// ---- clearing, undo ----

void VyoController::clearAll()
{
    qInfo() << "clear all";
    for (const QPointer<BaseOperate> &operation : qAsConst(m_contourLineOperations))
        delete operation.data();
    m_contourLineOperations.clear();
    m_heldDraws.clear();
    m_repaintItems.clear();
    if (m_snapshot)
        m_snapshot->clear();
    m_echoWaitList.clear();
    m_echoedTable.clear();
    m_sentTable.clear();
    if (m_view && !m_view->isEmptyData())
        setContextChanged(true);
    turnPage(0.0, false);
    clearItems(true, true);
    if (m_cache)
        m_cache->clearCache();
    if (UtilsPixmapMngr *pictures = getPixmapMngr())
        pictures->clear();
}

void VyoController::clearItems(bool clearData, bool turn2FirstPage)
{
    if (m_view)
        m_view->clearOperation();
    deleteOperations();
    m_echoedTable.clear();
    m_gestureTimes.clear();
    m_localBatchTable.clear();
    m_remoteBatchTable.clear();
    m_remoteGestureTable.clear();
    m_recognisedStrokes.clear();
    m_skipItemIds.clear();
    m_homeworkItemIds.clear();
    m_changedHomeworkItemIds.clear();
    m_repaintItems.clear();
    if (const QPointer<VyoDataMngr> dataMngr = getDataMngr())
        dataMngr->clear(clearData);
    if (m_eraserMngr)
        m_eraserMngr->clear();
    QMetaObject::invokeMethod(this, "updateCurrentViewSubEntity", Qt::QueuedConnection,
                              Q_ARG(bool, turn2FirstPage));
    if (m_view)
        m_view->viewport()->update();
}

void VyoController::updateCurrentViewSubEntity(bool turn2FirstPage)
{
    // The view control, which this slot resets, comes with the board's
    // selection.
    Q_UNUSED(turn2FirstPage)
}

void VyoController::applyTwins(bool undo)
{
    if (m_view)
        m_view->clearOperation();
    const QList<std::shared_ptr<CommandBase>> waiting = m_echoWaitList;
    for (const std::shared_ptr<CommandBase> &command : waiting) {
        if (const std::shared_ptr<CommandBase> twin = command->createRedoUndoCommand(undo))
            twin->doCommand(this, false);
    }
    flushDirtyRect();
}

void VyoController::releaseRemovedItems(const QList<QPointer<BaseItemData>> &dropped)
{
    // The walk below is over every held command: it runs only when it can
    // free something.
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    if (!dataMngr || !dataMngr->mayRelease(dropped))
        return;
    QList<QPointer<BaseItemData>> held = m_snapshot ? m_snapshot->heldItems() : QList<QPointer<BaseItemData>>();
    for (const auto *table : {&m_sentTable, &m_echoedTable, &m_remoteGestureTable, &m_localBatchTable,
                              &m_remoteBatchTable}) {
        for (const std::shared_ptr<CommandBase> &command : *table)
            held += command->heldItems();
    }
    for (const std::shared_ptr<CommandBase> &command : qAsConst(m_echoWaitList))
        held += command->heldItems();
    dataMngr->releaseRemovedItems(held);
}

void VyoController::turnPage(double page, bool animated)
{
    if (const QPointer<TurnPageHandler> pages = m_view ? m_view->getTurnPageHandler() : nullptr)
        pages->turnToPage(page, animated);
}

// ---- items ----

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
        QPointer<BaseItemData> item = getItemData(id);
        if (item && item->isInShapeGroup() && item->getShapeGroup())
            item = item->getShapeGroup();
        if (item && !items.contains(item))
            items.append(item);
    }
    return items;
}

void VyoController::removeItemsByIds(const QList<VyoXUuid> &ids)
{
    if (m_view && m_view->getViewControl())
        m_view->getViewControl()->removeItemsFromSelection(ids);
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    if (!dataMngr)
        return;
    for (const VyoXUuid &id : ids) {
        if (!id.isNull())
            dataMngr->removeItem(id, false);
    }
}

QList<QPointer<BaseItemData>> VyoController::getSelectedItems() const
{
    const QPointer<VyoViewControl> control = m_view ? m_view->getViewControl() : nullptr;
    return control ? control->getSelectedItems() : QList<QPointer<BaseItemData>>();
}

void VyoController::updateSelectionFrame(const QList<QPointer<BaseItemData>> &items)
{
    if (const QPointer<VyoViewControl> control = m_view ? m_view->getViewControl() : nullptr)
        control->refreshSelection(items);
}

void VyoController::selectItems(const QList<QPointer<BaseItemData>> &items, bool update)
{
    if (const QPointer<VyoViewControl> control = m_view ? m_view->getViewControl() : nullptr)
        control->setSelectedItems(items, update);
}

void VyoController::reselectItems(const QList<QPointer<BaseItemData>> &items)
{
    const QList<QPointer<BaseItemData>> selected = getSelectedItems();
    const bool anyLocked = std::any_of(selected.cbegin(), selected.cend(),
                                       [](const QPointer<BaseItemData> &item) { return item && item->isLocked(); });
    if (anyLocked && m_view)
        m_view->clearOperation();
    updateSelectionFrame(items);
}

void VyoController::handleCommandItems(const QList<VyoXUuid> &ids)
{
    for (const VyoXUuid &id : ids) {
        const QString key = id.toString();
        if (!m_localBatchTable.remove(key))
            m_remoteBatchTable.remove(key);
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
        // The parts of a batch wait in the batch tables for their package.
        if (!command)
            command = m_localBatchTable.value(key);
        if (!command)
            command = m_remoteBatchTable.value(key);
        if (command)
            commands.append(command);
    }
    return commands;
}

QList<QPointer<BaseItemData>> VyoController::collectItems(const QList<QGraphicsItem *> &items) const
{
    QList<QPointer<BaseItemData>> found;
    for (QGraphicsItem *graphicsItem : items) {
        auto *view = dynamic_cast<ItemViewBase *>(graphicsItem);
        QPointer<BaseItemData> data = view ? view->getItemData() : nullptr;
        if (!data || !data->isModified())
            continue;
        if (data->isInShapeGroup())
            data = data->getShapeGroup();
        if (data && !found.contains(data))
            found.append(data);
    }
    return found;
}

QList<QPointer<BaseItemData>> VyoController::itemsInRect(const QRectF &rect, bool locked) const
{
    Q_UNUSED(locked)
    if (!m_scene)
        return {};
    return collectItems(m_scene->items(rect, Qt::IntersectsItemShape, Qt::DescendingOrder));
}

QList<QPointer<BaseItemData>> VyoController::itemsInPath(const QPainterPath &path, bool locked) const
{
    Q_UNUSED(locked)
    if (!m_scene)
        return {};
    return collectItems(m_scene->items(path, Qt::IntersectsItemShape, Qt::DescendingOrder));
}

BaseItemData *VyoController::itemAtPoint(const QPoint &viewPoint, bool includeLocked) const
{
    if (!m_view)
        return nullptr;
    BaseItemData *best = nullptr;
    for (QGraphicsItem *graphicsItem : m_view->items(viewPoint)) {
        auto *view = dynamic_cast<ItemViewBase *>(graphicsItem);
        BaseItemData *data = view ? view->getItemData().data() : nullptr;
        if (!data || !data->isModified() || (!includeLocked && view->isItemLocked()))
            continue;
        if (!best || view->getItemZValue() > best->getZValue())
            best = data;
    }
    if (best && best->isInShapeGroup() && best->getShapeGroup())
        return best->getShapeGroup();
    return best;
}

// ---- ids of gestures, repaint, flags ----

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

void VyoController::markHomeworkItemChanged(const VyoXUuid &id)
{
    if (!m_view || !m_view->isHomeWork() || !m_homeworkItemIds.contains(id) || m_changedHomeworkItemIds.contains(id))
        return;
    m_changedHomeworkItemIds.append(id);
}

void VyoController::addDirtyRect(const QRectF &rect)
{
    m_dirtyRect = m_dirtyRect.united(rect);
}

void VyoController::flushDirtyRect()
{
    if (m_view && m_view->viewportUpdateMode() == QGraphicsView::NoViewportUpdate)
        return;
    if (m_scene && m_dirtyRect.isValid() && !m_dirtyRect.isEmpty()) {
        if (m_view)
            m_view->noteContentRepaint(m_dirtyRect);
        m_scene->update(m_dirtyRect);
    }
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
    return id.getUid() + id.getSequence() == 0 || m_skipItemIds.contains(id);
}

// ---- eraser, shape kit ----

QSizeF VyoController::getScaledSize(const QSizeF &size) const
{
    const VyoDrawingDefaults &defaults = VyoDrawingDefaults::instance();
    const double x = m_view ? m_view->getXScale() : 1.0;
    const double y = m_view ? m_view->getYScale() : 1.0;
    return QSizeF(size.width() * defaults.boardDpiScaleX() / x, size.height() * defaults.boardDpiScaleY() / y);
}

QSizeF VyoController::getEraserSize() const
{
    return getScaledSize(QSizeF(64, 96));
}

void VyoController::setBoardDpiScale(double x, double y)
{
    VyoDrawingDefaults::instance().setBoardDpiScale(x, y);
}

void VyoController::onShapeKitCommandData(const QByteArray &bytes)
{
    if (const std::shared_ptr<CommandBase> command =
            CommandBase::decodeCommand(boardName(), bytes, boardWidth(), boardHeight()))
        handleLocalCommand(command);
}

// ---- access ----

UtilsDrawCursorMngr *VyoController::getDrawCursorMngr() const
{
    return m_cursorMngr.data();
}

VyoGraphicsViewBase *VyoController::getView() const
{
    return m_view.data();
}

QPointer<VyoDataMngr> VyoController::getDataMngr() const
{
    return m_scene ? m_scene->getDataMngr() : QPointer<VyoDataMngr>();
}

UtilsPixmapMngr *VyoController::getPixmapMngr() const
{
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    return dataMngr ? dataMngr->getPixmapMngr() : nullptr;
}

QPointer<VyoInterfaceMngr> VyoController::getInterfaceMngr() const
{
    return m_view ? m_view->getInterfaceMngr() : QPointer<VyoInterfaceMngr>();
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

QString VyoController::boardName() const
{
    return m_scene ? m_scene->getName() : QString();
}

double VyoController::boardWidth() const
{
    return m_view ? m_view->getPageWidth() : 0.0;
}

double VyoController::boardHeight() const
{
    return m_view ? double(m_view->getPageNum() * m_view->getPageHeight()) : 0.0;
}

} // namespace VyoPainterBase
