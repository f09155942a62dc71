/*
 * Runs one board: it takes commands made here and commands delivered by the cache, applies them to
 * the items and feeds the undo history. A local command that needs syncing is sent and applied at
 * once, then held in m_ledger; when a plain one comes back, the held object is found by id, run
 * again and recorded. Cached batches wait in m_backlog and are applied in short slices. Both paths
 * meet in handleCommand, which picks a handler by type. Scene, data and view are reached through
 * m_host, which may be null, so its users check it first.
 */
#include "VyoController.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandCompleteMfp.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandEnterClassRoomComplete.h"
#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/model/itemData/ContourPoint.h"
#include "VyoPainterBase/controller/BoardHost.h"
#include "VyoPainterBase/controller/BoardItemQueries.h"
#include "VyoPainterBase/controller/VyoCache.h"
#include "VyoPainterBase/controller/VyoEraserMngr.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/controller/tables/CommandKinds.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/shapekit/SKShapeEngine.h"
#include "VyoPainterBase/model/BoardStrokeAcceleration.h"

#include <QTimerEvent>
#include <QUuid>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace VyoPainterBase {

namespace {

const int kUnfinishedCheckMs = 15000;
// The longest the backlog of handed-over batches holds the interface thread
// in one turn.
const int kBacklogSliceMs = 8;

} // namespace

VyoController::VyoController(std::unique_ptr<BoardHost> host, double width, double height)
    : m_host(std::move(host))
    , m_engineId(VyoDrawingDefaults::instance().registerController(this))
{
    m_cache = new VyoCache;
    m_snapshot = new VyoSnapshot(this);
    // The eraser's icons need the host's scene and views.
    if (m_host)
        m_eraserMngr = new VyoEraserMngr(m_host->graphicsScene(), this, m_host->painter(), m_host->eraserIcons(),
                                         reservedId(2));
    // Queued, so a batch is applied from this object's event loop and not inside the cache's emit.
    connect(m_cache, &VyoCache::sigRemoteCommand, this, &VyoController::onCacheBatch, Qt::QueuedConnection);
    connect(m_cache, &VyoCache::processEntryClassroom, this, &VyoController::onProcessEntryClassroom,
            Qt::QueuedConnection);
    m_pageTurnTimer.setSingleShot(true);
    // A single shot with interval 0 fires once the waiting events have had their turn.
    // applyBacklog starts it again for as long as something is left.
    m_backlogTimer.setSingleShot(true);
    m_backlogTimer.setInterval(0);
    connect(&m_backlogTimer, &QTimer::timeout, this, [this] { applyBacklog(kBacklogSliceMs); });
    connect(&m_pageTurnTimer, &QTimer::timeout, this, &VyoController::onTimerOutTurnPage);
    // Engine ids count up and are never reused, so a stale id never reaches
    // another board.
    m_shapeEngine = std::make_unique<SKShapeEngine>(m_engineId);
    m_shapeEngine->setContentSize(width, height);
    m_unfinishedTimerId = startTimer(kUnfinishedCheckMs, Qt::CoarseTimer);
}

// The order matters. The cache goes first, so that it hands over nothing more while the board is
// taken apart. clearItems still calls the eraser manager, which is therefore deleted after it. The
// engine id is unregistered last, once the shape engine built with it is gone.
VyoController::~VyoController()
{
    m_operations.dropOpenings();
    m_ledger.dropSent();
    delete m_cache.data();
    clearItems(true, true);
    delete m_eraserMngr.data();
    if (m_snapshot)
        m_snapshot->deleteLater();
    m_shapeEngine.reset();
    // The host goes with the controller; the view and the scene are not the
    // controller's: the scene owns it.
    VyoDrawingDefaults::instance().unregisterController(m_engineId);
}

VyoController *VyoController::findById(int engineId)
{
    // qobject_cast gives null for a control of another class as well as for a null pointer, so
    // callers must check the result.
    return qobject_cast<VyoController *>(BoardControl::findById(engineId));
}

// ---- ids ----

VyoXUuid VyoController::createItemId() const
{
    // Item ids are the 16 bytes of a fresh UUID; unlike command ids they carry no uid, group,
    // device or sequence.
    return VyoXUuid::fromRfc4122(QUuid::createUuid().toRfc4122());
}

VyoXUuid VyoController::createCommandId()
{
    // The counter is raised before use: after sequence 41 the next id carries 42. Local command
    // ids draw from the same counter, so the two kinds do not share a number.
    return VyoXUuid(getUid(), getGroupId(), getDeviceCode(), ++m_commandSequence);
}

VyoXUuid VyoController::createLocalCommandId()
{
    // With uid 0 the id does not pass isOwnId on a board whose own uid is not 0. sendCommandBytes
    // then skips sendToHost for it, and raiseSequence ignores it.
    return VyoXUuid(0, getGroupId(), getDeviceCode(), ++m_commandSequence);
}

quint64 VyoController::getUid() const
{
    return m_host ? m_host->uid() : 0;
}

uchar VyoController::getGroupId() const
{
    return m_host ? m_host->groupId() : 0;
}

uchar VyoController::getDeviceCode() const
{
    return m_host ? m_host->deviceCode() : 0;
}

bool VyoController::isOwnId(const VyoXUuid &id) const
{
    // The sequence is left out on purpose of the comparison: the question is who made the command,
    // not which one it is. The same user on another device is not "own".
    return id.getUid() == getUid() && id.getGroupId() == getGroupId() && id.getDeviceCode() == getDeviceCode();
}

// Example: the counter stands at 5 after a restart and a replayed command of this device carries
// 40; the counter becomes 40 and the next new id gets 41. A lower sequence changes nothing, so the
// counter does not go back.
void VyoController::raiseSequence(const CommandBase &command)
{
    // New ids never repeat one of this user's earlier commands.
    if (isOwnId(command.getId()) && command.getSequence() > m_commandSequence)
        m_commandSequence = command.getSequence();
}

// ---- input records ----

void VyoController::sendItemToShapeKit(double offsetX, double offsetY, ItemDataShapeGroup *group, int keyIndex,
                                      const QVector<ContourPoint> &keyPoints, int stage)
{
    if (group)
        BoardShapeKit::sendItem(*this, getShapeKit(), offsetX, offsetY, *group, keyIndex, keyPoints, stage);
}

void VyoController::executeOperate(OperateDataBase &record)
{
    // The observer is called before the record is executed, so it sees the board as it was before
    // the operation.
    if (m_recordObserver)
        m_recordObserver(record);
    m_operations.execute(record, this);
}

// ---- local commands ----

void VyoController::handleLocalCommand(std::shared_ptr<CommandBase> command)
{
    onHandleLocalCommand(command);
}

// Sends first, then applies and repaints, all in one try block. If sending throws, the command is
// not applied either; if applying throws, the flush is skipped and the dirty area waits for the
// next one. The exception is logged and does not reach the caller.
void VyoController::onHandleLocalCommand(const std::shared_ptr<CommandBase> &command)
{
    if (!command)
        return;
    try {
        // An eraser is not sent from here even when it needs syncing; it goes straight on to
        // handleEraserCommand.
        if (command->needSync() && command->getCommandType() != CommandTypeEraser)
            sendLocalCommand(command);
        // Option 1 marks the command as live, the same value the cache gives to real-time data; 0
        // means replayed.
        command->setOption(1);
        handleCommand(command, true);
        flushDirtyRect();
    } catch (const std::exception &error) {
        qInfo() << "command error" << error.what();
    }
}

// Applies without sending, without repainting and without catching exceptions. The caller has to
// call flushDirtyRect when the change should show.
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

// Sends a command, but holds back strokes that are not yet confirmed as drawings. Example: a begin
// and two moves arrive unconfirmed and are stored as three blocks under the stroke's id. If the
// next step is confirmed, the three blocks go out in order and then that step. If instead the end
// arrives still unconfirmed, nothing is sent and the item is removed.
void VyoController::sendLocalCommand(const std::shared_ptr<CommandBase> &command)
{
    const auto draw = std::dynamic_pointer_cast<CommandDraw>(command);
    if (!draw || command->getCommandType() != CommandTypeDraw) {
        sendEncoded(command);
        return;
    }
    // Encoded right away, so a held step keeps the content it has now, whatever happens to the
    // command object before it is sent.
    const QByteArray bytes = command->encodeScaled(boardWidth(), boardHeight());
    const QString key = command->getId().toString();
    if (!draw->isUnconfirmed()) {
        // Confirmed at last: the held steps go out first, in order.
        const QList<QByteArray> held = m_ledger.takeHeldDraws(key);
        for (const QByteArray &step : held)
            sendCommandBytes(step, command);
        sendCommandBytes(bytes, command);
        return;
    }
    if (command->getStage() != CommandStageEnd) {
        m_ledger.holdDraw(key, bytes);
        return;
    }
    // A stroke that ends unconfirmed was a touch that turned out to be no
    // drawing: nothing of it goes out, and its item leaves the board.
    const VyoXUuid itemId = draw->getItemId().isNull() ? mapItemId(command->getId()) : draw->getItemId();
    if (const QPointer<BaseItemData> item = getItemData(itemId)) {
        // The bounding rectangle has to be read while the item is still on the board; after the
        // removal its area could not be marked for repainting.
        addDirtyRect(item->getBoundingRect());
        removeItemsByIds({itemId});
    }
    m_ledger.forgetUnconfirmed(command->getId());
}

void VyoController::sendCommandBytes(const QByteArray &bytes, const std::shared_ptr<CommandBase> &command)
{
    if (!m_host)
        return;
    m_host->sendData(bytes);
    // sendData gets each block, sendToHost only those of this user and device. When held steps are
    // sent, the command passed along is the one that confirmed the stroke; only its id is used
    // here.
    if (isOwnId(command->getId()))
        m_host->sendToHost(bytes);
}

// ---- remote commands ----

void VyoController::addRemoteCmd2Cache(const QString &name, const QByteArrayList &blocks, bool isRealTimeData,
                                       double width, double height)
{
    // The board's uid, group and device go along so that the cache can tell this board's own
    // commands among the received ones.
    if (m_cache)
        m_cache->addRemoteCmd2Cache(name, blocks, isRealTimeData, width, height, getUid(), getGroupId(),
                                    getDeviceCode());
}

// The cache's batches wait in the backlog, applied for a slice at a time
// from a timer, which leaves input, paints and other timers their turns in
// between: a replay of thousands of strokes never holds the window. A batch
// that finds the backlog empty starts at once.
void VyoController::onCacheBatch(QList<std::shared_ptr<CommandBase>> cmds, bool isClear)
{
    // Read before appending, since afterwards the backlog is not empty. When something was already
    // waiting, its timer will carry on and the new batch only has to queue up behind it.
    const bool waiting = !m_backlog.isEmpty();
    m_backlog.append(cmds, isClear);
    if (!waiting)
        applyBacklog(kBacklogSliceMs);
}

// Applies queued commands until takeNext gives no more for this slice. The timer is started again
// if anything is left.
void VyoController::applyBacklog(int sliceMs)
{
    m_backlog.startSlice(sliceMs);
    std::shared_ptr<CommandBase> command;
    while (m_backlog.takeNext(m_replay.isRunning(), &command)) {
        // Done before the drop test: a command skipped because of a later clear has still used its
        // sequence number, and a new id must not repeat it.
        raiseSequence(*command);
        if (m_backlog.dropsAfterClear(*command))
            continue;
        // The try block is inside the loop, so one failing command costs only itself and the rest
        // of the slice still runs.
        try {
            handleCommand(command, false);
        } catch (const std::exception &error) {
            qInfo() << "command error" << error.what();
        }
    }
    // One repaint for the whole slice: the commands only gather their dirty areas.
    flushDirtyRect();
    if (!m_backlog.isEmpty())
        m_backlogTimer.start();
}

// ---- execution ----

void VyoController::handleCommand(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    // A command for another board is ignored silently, so the name must match before anything is
    // changed on it or recorded.
    if (!command || command->getBoardName() != boardName())
        return;
    // A seek made here has at most been sent by now; it runs when it arrives through the cache.
    // stepHistory has already changed this board with the twin.
    if (isLocal && command->getCommandType() == CommandTypeSeek)
        return;
    if (isLocal)
        command->setLocalOrigin();
    // Tested before the type: a part of a batch is only collected, whatever its type would
    // otherwise do.
    if (command->hasBatchFlag()) {
        handleBatchCommand(command, isLocal);
        return;
    }
    // A type that fits none of the four branches is ignored without a message.
    const int type = command->getCommandType();
    if (CommandBase::isStagedType(type))
        handleCmdDuration(command, isLocal);
    else if (CommandKinds::isPlainType(type))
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
    // Only erasing that comes from elsewhere is timed, so that handleTimeoutCmdOfUnfinish can
    // close it if its end does not arrive. The end stops the timing.
    if (!isLocal) {
        const bool running = command->getStage() != CommandStageEnd;
        m_ledger.noteGestureTime(command->getId().toString(), running, running ? m_clock.nowMs() / 1000 : 0);
    }
    m_eraserMngr->addCmdEraser(eraser, isLocal);
}

void VyoController::setEraserIconSvg(const QString &idleFile, const QString &activeFile)
{
    if (m_eraserMngr)
        m_eraserMngr->setEraserIconSvg(idleFile, activeFile);
}

VyoXUuid VyoController::reservedId(int kind)
{
    // Kinds 0, 1 and 2 give the numbers 1, 2 and 3; any other kind gives 10. The eraser manager is
    // built with kind 2 and so gets number 3. Uid, group and device are 0.
    const bool known = kind >= 0 && kind <= 2;
    return VyoXUuid(0, 0, 0, known ? quint64(kind + 1) : 10);
}

bool VyoController::isHistoryCommand(const std::shared_ptr<CommandBase> &command)
{
    return CommandKinds::keepsHistory(command);
}

// False can mean no snapshot, a kind that keeps no history, or a refusal by the snapshot.
// handleRemoteStage relies on this result to keep a gesture that was not taken.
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

// Takes one step back or forward. Commands still waiting for their echo are handled first, then
// the snapshot supplies up to two commands: the twin changes this board at once, and the seek goes
// out to be synced. Either may be null.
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
    // handleLocalCommand sends the seek if it needs syncing, but handleCommand drops local seeks,
    // so it does not apply the step a second time here.
    if (seek)
        handleLocalCommand(seek);
    flushDirtyRect();
}

// Example: a local command with id X runs and is held. When X comes back through the cache, the
// held object is found, runs again and is recorded; the newly decoded copy is discarded. A command
// with an unknown id came from elsewhere, or is no longer held, and runs itself.
void VyoController::handlePlainCommand(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    if (isLocal) {
        command->doCommand(this, false);
        // Only a command that is sent can come back; holding any other would leave it in the
        // ledger with no echo to take it out.
        if (command->needSync())
            m_ledger.holdSent(command);
        return;
    }
    std::shared_ptr<CommandBase> applied = m_ledger.takeSent(command->getId().toString());
    if (applied) {
        applied->doCommand(this, false);
    } else {
        // A seek changes what is on the board, so the operation in progress is cleared before it
        // runs.
        if (command->getCommandType() == CommandTypeSeek && m_host)
            m_host->clearOperation();
        command->doCommand(this, true);
        applied = command;
    }
    // A package's parts wait in the batch tables only until it has run: it
    // holds them from then on.
    if (const auto package = std::dynamic_pointer_cast<CommandPackage>(applied))
        handleCommandItems(package->getCommandIds());
    // History is written on arrival and not in the local branch, so it follows the order in which
    // commands come back, mixed with those of others.
    recordInHistory(applied);
}

// Handles gestures made of several steps. For a local one, the begin becomes the held object; each
// move or end is merged into it and the held object runs again. The step itself does not run, so
// the object gathers the whole gesture. Remote steps go to handleRemoteStage.
void VyoController::handleCmdDuration(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    if (!isLocal) {
        handleRemoteStage(command);
        return;
    }
    const QString key = command->getId().toString();
    const int stage = command->getStage();
    if (stage == CommandStageBegin || stage == CommandStageWhole) {
        m_ledger.holdSent(command);
        command->doCommand(this, false);
        return;
    }
    // Any other stage value is ignored.
    if (stage != CommandStageMove && stage != CommandStageEnd)
        return;
    if (const std::shared_ptr<CommandBase> held = m_ledger.ownGesture(key)) {
        held->mergeFrom(command);
        held->doCommand(this, false);
        // A stroke that ended unconfirmed was never sent: no echo will come.
        const auto draw = std::dynamic_pointer_cast<CommandDraw>(held);
        if (draw && draw->isUnconfirmed() && stage == CommandStageEnd)
            m_ledger.takeSent(key);
    } else {
        qInfo() << "without start command;type : " << command->getCommandType();
    }
    // A gesture that is not synced gets no echo that could take it out of the ledger, so its end
    // has to be reported here.
    if (!command->needSync())
        m_ledger.forgetUnsynced(key, stage == CommandStageEnd);
}

// The ledger decides what a remote step means and returns it as a plan: what to run, what to
// record and whether the gesture is over. This method carries the plan out in that order, then
// updates the time by which silent gestures are found.
void VyoController::handleRemoteStage(const std::shared_ptr<CommandBase> &command)
{
    const CommandLedger::RemoteStep step = m_ledger.remoteStage(command, m_snapshot);
    if (step.apply)
        step.apply->doCommand(this, true);
    // The recording happens inside this condition. Only when the history refuses the gesture, and
    // the plan asks for it, is it kept in the ledger instead.
    if (step.record && !recordInHistory(step.record) && step.keepWhenRefused)
        m_ledger.keepRemoteGesture(step.record);
    const QString key = command->getId().toString();
    if (step.endsGesture) {
        m_ledger.endRemoteGesture(key);
        if (m_snapshot)
            m_snapshot->removeInProgress(command->getId());
    }
    // Each begin or move renews the time in seconds; an end stops the timing. A whole gesture sent
    // in one step touches neither.
    const int stage = command->getStage();
    if (stage == CommandStageBegin || stage == CommandStageMove)
        m_ledger.noteGestureTime(key, true, m_clock.nowMs() / 1000);
    else if (stage == CommandStageEnd)
        m_ledger.noteGestureTime(key, false, 0);
}

void VyoController::handleBatchCommand(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    // Nothing runs here. The part can be found through findCommandsByIds until handleCommandItems
    // drops it, which handlePlainCommand does after the package has run.
    m_ledger.collectBatchPart(command, isLocal);
}

void VyoController::handlePageCommand(const std::shared_ptr<CommandBase> &command, bool isLocal)
{
    if (isLocal) {
        // One entry per local turn, and removeOne below takes out one entry per returning turn.
        // After two quick turns the first echo leaves one entry and is not applied; the second
        // empties the list and is.
        m_pageTurnAuthors.append(makeIdString(*command));
        command->doCommand(this, false);
        return;
    }
    if (command->getOption() == 0) {
        // Of a burst of replayed turns only the last is applied.
        m_pendingPageCommand = command;
        // Starting a running timer begins its delay anew, so turns that follow each other faster
        // than the delay replace one another and only the last is carried out.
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
    // The local pointer keeps the command alive while it runs, even if the member is changed
    // meanwhile.
    if (const std::shared_ptr<CommandBase> page = m_pendingPageCommand)
        page->doCommand(this, false);
    m_pendingPageCommand.reset();
    m_pageTurnTimer.stop();
}

void VyoController::timerEvent(QTimerEvent *event)
{
    // The check is queued rather than called, so it runs as its own event after this one has been
    // handled.
    if (event->timerId() == m_unfinishedTimerId)
        QMetaObject::invokeMethod(this, &VyoController::handleTimeoutCmdOfUnfinish, Qt::QueuedConnection);
    QObject::timerEvent(event);
}

// Closes remote gestures that have been silent for kUnfinishedSeconds, as when a sender drops out
// in mid-stroke. The check runs about every 15 seconds, so a gesture may stay open that much
// longer than the limit.
void VyoController::handleTimeoutCmdOfUnfinish()
{
    const QList<QString> expired = m_ledger.silentGestures(m_clock.nowMs() / 1000, kUnfinishedSeconds);
    if (expired.isEmpty())
        return;
    for (const QString &key : expired) {
        if (const std::shared_ptr<CommandBase> gesture = m_ledger.unfinished(key, m_snapshot)) {
            // Marked complete before it runs, so the run treats it as finished and not as one more
            // step.
            gesture->setCompleted();
            gesture->doCommand(this, false);
        }
    }
    if (m_eraserMngr)
        m_eraserMngr->dropUnfinished(expired);
    // Dropped last, because the loop above still looks the gestures up in the ledger by the same
    // keys.
    m_ledger.dropSilent(expired, m_snapshot);
    flushDirtyRect();
}

// ---- bulk replay ----

void VyoController::startProcessEntryClassroom(bool showProgress)
{
    // The marker takes the same path as received bytes: encoded, put into the cache as replayed
    // data and decoded there. It therefore queues behind the replay data already handed in,
    // instead of overtaking it.
    auto marker = CommandBase::createCommand(boardName(), CommandTypeCompleteMfp, createLocalCommandId());
    marker->setOption(0);
    addRemoteCmd2Cache(boardName(), {marker->encodeScaled(boardWidth(), boardHeight())}, false, boardWidth(),
                       boardHeight());
    // start() comes first in the condition, so the replay is started even without a cache; only
    // the progress reports need one.
    if (m_replay.start(getViewFace(), showProgress) && m_cache)
        m_cache->setProgressReporting(true);
}

void VyoController::onProcessEntryClassroom(int index, int count, bool isClear)
{
    updateReplayClearFlag(isClear);
    m_replay.showProgress(getViewFace(), index, count, isReplayClear());
}

void VyoController::updateReplayClearFlag(bool isClear)
{
    m_backlog.noteBatch(m_replay.isRunning(), isClear);
}

void VyoController::sendEnterClassRoomComplete()
{
    if (m_cache)
        m_cache->setProgressReporting(false);
    // Sent through the cache and not run directly, so that the commands still pending are handled
    // before the completion.
    cacheLocalCommand(CommandBase::createCommand(boardName(), CommandTypeEnterClassRoomComplete,
                                                 createLocalCommandId()));
}

void VyoController::onEnterClassRoomComplete()
{
    if (m_eraserMngr)
        m_eraserMngr->resetAfterReplay();
    // The replay is finished even when there is no view; only the repaint below needs one.
    m_replay.finish(getViewFace());
    if (!m_host || !m_host->viewFace())
        return;
    flushDirtyRect();
    m_host->updateViewport();
}

void VyoController::onStartCopyPath()
{
    if (m_cache)
        m_cache->enterCatchUpMode();
}

void VyoController::onFinshCopyCommandData()
{
    // Uses the same completion command as sendEnterClassRoomComplete but leaves progress reporting
    // as it is.
    cacheLocalCommand(CommandBase::createCommand(boardName(), CommandTypeEnterClassRoomComplete,
                                                 createLocalCommandId()));
}

// ---- clearing, undo ----

void VyoController::clearAll()
{
    qInfo() << "clear all";
    m_operations.dropOpenings();
    m_ledger.dropHeldDraws();
    m_repaintItems.clear();
    if (m_snapshot)
        m_snapshot->clear();
    m_ledger.dropEchoes();
    // Tested while the items are still there: after clearItems the board would be empty and the
    // change would go unreported.
    if (m_host && !m_host->isEmptyData())
        setContextChanged(true);
    turnPage(0.0, false);
    clearItems(true, true);
    if (m_cache)
        m_cache->clearCache();
    if (UtilsPixmapMngr *pictures = getPixmapMngr())
        pictures->clear();
}

void VyoController::onShapeRecognized(const VyoXUuid &groupId)
{
    // Each group is listed once, however often its shape is recognised again.
    if (!m_recognisedStrokes.contains(groupId))
        m_recognisedStrokes.append(groupId);
    if (BoardStrokeAcceleration *accelerate = getStrokeAccelerate()) {
        accelerate->revertAccelerate();
        accelerate->applyKtcAccelerate(false);
    }
}

// Removes items and the gestures in progress but leaves the history, the cache and the pictures
// alone; clearAll takes care of those. The destructor also calls it, so the cache may already be
// gone.
void VyoController::clearItems(bool clearData, bool turn2FirstPage)
{
    if (m_host)
        m_host->clearOperation();
    m_operations.dropGestures();
    m_ledger.dropGestures();
    m_recognisedStrokes.clear();
    m_openedItems.clear();
    m_repaintItems.clear();
    if (const QPointer<VyoDataMngr> dataMngr = getDataMngr())
        dataMngr->clear(clearData);
    if (m_eraserMngr)
        m_eraserMngr->clear();
    if (BoardStrokeAcceleration *accelerate = getStrokeAccelerate())
        accelerate->notifyEraseStatus(false, true);
    // The slot is looked up by name at run time: renaming it or making it an ordinary method would
    // still compile, but the call would fail. Being queued, it runs after the clearing is done.
    QMetaObject::invokeMethod(this, "updateCurrentViewSubEntity", Qt::QueuedConnection,
                              Q_ARG(bool, turn2FirstPage));
    if (m_host)
        m_host->updateViewport();
}

void VyoController::updateCurrentViewSubEntity(bool turn2FirstPage)
{
    // The view control, which this slot resets, comes with the board's
    // selection.
    Q_UNUSED(turn2FirstPage)
}

void VyoController::applyTwins(bool undo)
{
    if (m_host)
        m_host->clearOperation();
    const QList<std::shared_ptr<CommandBase>> waiting = m_ledger.echoWaiting();
    for (const std::shared_ptr<CommandBase> &command : waiting) {
        // A command without a counterpart gives null and is passed over.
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
    // Items held by the history or the ledger may still come back through undo, redo or an echo.
    // They are passed on as items to spare, and the rest of the removed ones can be freed.
    QList<QPointer<BaseItemData>> held = m_snapshot ? m_snapshot->heldItems() : QList<QPointer<BaseItemData>>();
    dataMngr->releaseRemovedItems(held + m_ledger.heldItems());
}

void VyoController::turnPage(double page, bool animated)
{
    if (m_host)
        m_host->turnToPage(page, animated);
}

// ---- items ----

bool VyoController::addItemData(BaseItemData *item)
{
    if (!item)
        return false;
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    // Even when the manager is missing or refuses the item, its area is marked and the item is
    // listed for the next flush. Only the return value tells the caller.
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

// The result does not line up with ids: unknown ids are left out and a grouped item is replaced by
// its group. Three ids, two of them strokes in one group, give two entries.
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
    // The selection is updated first, while the items still exist in the data manager.
    if (m_host)
        m_host->removeFromSelection(ids);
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
    return m_host ? m_host->selectedItems() : QList<QPointer<BaseItemData>>();
}

void VyoController::updateSelectionFrame(const QList<QPointer<BaseItemData>> &items)
{
    if (m_host)
        m_host->refreshSelection(items);
}

void VyoController::selectItems(const QList<QPointer<BaseItemData>> &items, bool update)
{
    if (m_host)
        m_host->setSelectedItems(items, update);
}

void VyoController::reselectItems(const QList<QPointer<BaseItemData>> &items)
{
    const QList<QPointer<BaseItemData>> selected = getSelectedItems();
    // One locked item in the current selection is enough to clear the running operation before the
    // frame is updated. Deleted items count as not locked.
    const bool anyLocked = std::any_of(selected.cbegin(), selected.cend(),
                                       [](const QPointer<BaseItemData> &item) { return item && item->isLocked(); });
    if (anyLocked && m_host)
        m_host->clearOperation();
    updateSelectionFrame(items);
}

void VyoController::handleCommandItems(const QList<VyoXUuid> &ids)
{
    m_ledger.dropBatchParts(ids);
}

QList<std::shared_ptr<CommandBase>> VyoController::findCommandsByIds(const QList<VyoXUuid> &ids) const
{
    return m_ledger.find(ids);
}

QList<QPointer<BaseItemData>> VyoController::itemsInRect(const QRectF &rect, bool locked) const
{
    Q_UNUSED(locked)
    return m_host ? BoardItemQueries::itemsOf(m_host->itemsIn(rect)) : QList<QPointer<BaseItemData>>();
}

QList<QPointer<BaseItemData>> VyoController::itemsInPath(const QPainterPath &path, bool locked) const
{
    Q_UNUSED(locked)
    return m_host ? BoardItemQueries::itemsOf(m_host->itemsIn(path)) : QList<QPointer<BaseItemData>>();
}

BaseItemData *VyoController::itemAtPoint(const QPoint &viewPoint, bool includeLocked) const
{
    return m_host ? BoardItemQueries::topmostOf(m_host->itemsAt(viewPoint), includeLocked) : nullptr;
}

// ---- repaint, flags ----

void VyoController::appendItemIdLists(const QList<VyoXUuid> &ids)
{
    m_openedItems.append(ids);
}

void VyoController::markHomeworkItemChanged(const VyoXUuid &id)
{
    if (m_host && m_host->isHomeWork())
        m_openedItems.markChanged(id);
}

void VyoController::flushDirtyRect()
{
    // Returns before anything is reset, so while repainting is off the dirty area and the item
    // list keep growing. The first flush after it is on again covers them all.
    if (m_host && m_host->isRepaintOff())
        return;
    if (m_host && m_dirtyRect.isValid() && !m_dirtyRect.isEmpty())
        m_host->repaintContent(m_dirtyRect);
    // The list does not own its items: one deleted since it was added shows up here as null.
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
    // Only a change to true is announced, together with the item count; resetting the flag is
    // silent.
    if (changed && m_host)
        m_host->announceChange(int(dataMngr->getBlackBoardItemCount()));
}

bool VyoController::isSkippedItemId(const VyoXUuid &id) const
{
    return m_openedItems.isSkipped(id);
}

// ---- eraser, shape kit ----

QSizeF VyoController::getScaledSize(const QSizeF &size) const
{
    const VyoDrawingDefaults &defaults = VyoDrawingDefaults::instance();
    const double x = m_host ? m_host->xScale() : 1.0;
    const double y = m_host ? m_host->yScale() : 1.0;
    // The size grows with the screen's DPI scale and shrinks with the board's own scale. 64 x 96
    // at a DPI scale of 1.5 and a board scale of 2 gives 48 x 72. The host's scales must not be 0,
    // as they are divisors.
    return QSizeF(size.width() * defaults.boardDpiScaleX() / x, size.height() * defaults.boardDpiScaleY() / y);
}

QSizeF VyoController::getEraserSize() const
{
    return getScaledSize(QSizeF(64, 96));
}

void VyoController::setBoardDpiScale(double x, double y)
{
    // The scale is stored in the shared defaults, not in this controller, so it applies to the
    // other boards as well.
    VyoDrawingDefaults::instance().setBoardDpiScale(x, y);
}

void VyoController::onShapeKitCommandData(const QByteArray &bytes)
{
    // A block that cannot be decoded gives null and is dropped. A decoded one is treated like any
    // command made here: sent if it needs syncing, then applied.
    if (const std::shared_ptr<CommandBase> command =
            CommandBase::decodeCommand(boardName(), bytes, boardWidth(), boardHeight()))
        handleLocalCommand(command);
}

// ---- access ----

void VyoController::updatePenCursor(const VyoXUuid &commandId, const QPointF &scenePoint)
{
    if (m_host)
        m_host->updatePenCursor(commandId, scenePoint);
}

BoardViewFace *VyoController::getViewFace() const
{
    return m_host ? m_host->viewFace() : nullptr;
}

void VyoController::removeSkinItem()
{
    if (m_host)
        m_host->removeSkinItem();
}

ItemDataSkin *VyoController::getSkinItem() const
{
    return m_host ? m_host->skinItem() : nullptr;
}

void VyoController::setSkinItem(ItemDataSkin *skin)
{
    if (m_host)
        m_host->setSkinItem(skin);
}

void VyoController::checkRemoteDataLoaded()
{
    if (m_host)
        m_host->checkRemoteDataLoaded();
}

QPointer<VyoGraphicsScene> VyoController::getScene() const
{
    return m_host ? m_host->scene() : QPointer<VyoGraphicsScene>();
}

bool VyoController::hasScene() const
{
    return m_host && !m_host->scene().isNull();
}

// Null without a host, and the QPointer turns null if the manager is deleted, so callers test the
// result each time instead of keeping it.
QPointer<VyoDataMngr> VyoController::getDataMngr() const
{
    return m_host ? m_host->dataMngr() : QPointer<VyoDataMngr>();
}

UtilsPixmapMngr *VyoController::getPixmapMngr() const
{
    const QPointer<VyoDataMngr> dataMngr = getDataMngr();
    return dataMngr ? dataMngr->getPixmapMngr() : nullptr;
}

QPointer<VyoInterfaceMngr> VyoController::getInterfaceMngr() const
{
    return m_host ? m_host->interfaceMngr() : QPointer<VyoInterfaceMngr>();
}

BoardStrokeAcceleration *VyoController::getStrokeAccelerate() const
{
    // The host takes a non-const controller, while const methods need this getter too; hence the
    // cast.
    return m_host ? m_host->strokeAcceleration(const_cast<VyoController *>(this)) : nullptr;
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
    return m_host ? m_host->boardName() : QString();
}

int VyoController::boardType() const
{
    return m_host ? m_host->boardType() : 0;
}

// Used with boardHeight as the scale for encoding and decoding commands; 0 without a host.
double VyoController::boardWidth() const
{
    return m_host ? m_host->stripWidth() : 0.0;
}

double VyoController::boardHeight() const
{
    return m_host ? m_host->stripHeight() : 0.0;
}

bool VyoController::isEraserSize(const QSizeF &size)
{
    // The finite test is needed besides the comparison with 0, since infinity is greater than 0. A
    // NaN, zero or negative side is refused too.
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0;
}

// A refused size changes nothing: the previous one stays in force, and the caller learns of it
// through false.
bool VyoController::setEraserParam(const QSizeF &size)
{
    if (!isEraserSize(size)) {
        qWarning() << "eraser size refused:" << size << "; it stays" << m_eraserSize;
        return false;
    }
    m_eraserSize = size;
    return true;
}

EraserIcon *VyoController::createEraserView(const QSizeF &size)
{
    // The icon is created under the manager's outline id; without a manager the result is null.
    return m_eraserMngr ? m_eraserMngr->createEraserView(m_eraserMngr->outlineId(), size) : nullptr;
}

void VyoController::updateEraserOutline(const QSizeF &size, const QPointF &position)
{
    if (m_eraserMngr)
        m_eraserMngr->updateOutline(size, position);
}

UtilsDrawCursorMngr *VyoController::getDrawCursorMngr() const
{
    return m_host ? m_host->drawCursorMngr() : nullptr;
}

} // namespace VyoPainterBase
