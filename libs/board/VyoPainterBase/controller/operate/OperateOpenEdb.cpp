/*
 * Loads board data, for opening a file or for a paste, by decoding it into commands and replaying
 * them on the board. Decoding and the size checks happen in startOperate; a worker then hands the
 * commands back in batches, either within that call or from its own thread. onUpdateDraw applies
 * the batches, and onEndDraw gives the view back and starts on the pictures still in m_pending.
 * These are completed by their bytes or after an upload, and when the map is empty the operation
 * posts its own end record. The view stays paused from the start until onEndDraw or the
 * destructor.
 */
#include "OperateOpenEdb.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/BoardClock.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/operate/OperateDataOpenEdb.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QBuffer>
#include <QImageReader>
#include <QProgressBar>
#include <QTimer>

namespace VyoPainterBase {

namespace {

// The stage of the record that asks the controller to drop the operation.
constexpr int kEndStage = 2;

// The size a picture's header states, read before anything is decoded.
QSize statedPictureSize(const VyoPixmapHelper *helper)
{
    // Without a holder the size is invalid, while bytes whose header cannot be read give 0 by 0,
    // so the two cases stay distinct.
    if (!helper)
        return QSize();
    QByteArray bytes = helper->getPixData();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize(0, 0);
}

} // namespace

OperateOpenEdb::OperateOpenEdb(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeOpenEdb, params, option, controller)
{
}

OperateOpenEdb::~OperateOpenEdb()
{
    // The worker's waiting emit returns once this object is gone; it then
    // stops, and its thread ends and deletes itself and the worker. The
    // GUI thread never waits for it.
    m_gate->stop = true;
    if (m_thread)
        m_thread->quit();
    // The operation may be dropped before onEndDraw has run. Without these two calls the view
    // would then keep its progress bar and stay paused.
    removeProgressBar();
    restoreView();
    if (m_uploadConnection)
        disconnect(m_uploadConnection);
}

void OperateOpenEdb::startOperate(OperateDataBase &record)
{
    BaseOperate::startOperate(record);
    auto *open = qobject_cast<OperateDataOpenEdb *>(&record);
    const QPointer<BoardControl> board = controller();
    if (!open || !board)
        return;
    BoardViewFace *view = board->getViewFace();
    UtilsPixmapMngr *pictures = board->getPixmapMngr();
    if (pictures)
        m_uploadConnection = connect(pictures, &UtilsPixmapMngr::signalFinishUploadPix2Cos, this,
                                     &OperateOpenEdb::onFinishUploadPix2Cos);
    m_isHomework = view && view->isHomeWork();
    const QString boardName = board->boardName();
    m_isPackage = open->isPackage;
    if (view) {
        // Both settings are undone together in restoreView, so a new early exit below this point
        // must not leave the operation alive without reaching it.
        view->setEntryComplete(false);
        view->setViewportUpdatesPaused(true);
    }
    const qint64 startTime = board->clock().nowMs();
    // 1 of 1000 works out at 0 percent, since updateProgress cuts 0.1 down to an int.
    onStartDraw(open->hasProgressBar, 1000);

    VYOEdbFileHeader header;
    EdbCommands commands;
    EdbPictures images;
    VYOEDBDecodeHelp decoder(board);
    // Has to be set before decode, which is the call it governs.
    decoder.setDeferPictureStages(open->deferPictureStages);
    const bool decoded =
        decoder.decode(commands, open->data, open->transform, m_itemIds, m_pending, header, images);
    if (const QPointer<VyoDataMngr> store = board->getDataMngr()) {
        // A refused header is not applied: its page layout is unknown.
        if (open->applyHeader && header.getPageCount() > 0 && decoded)
            store->setFileHeader(header, open->headerToView);
        // A failed decode is recorded but does not stop the method: whatever ended up in commands
        // is still replayed, and onEndDraw still restores the view.
        store->setLoadResult(decoded);
    }
    board->appendItemIdLists(m_itemIds);
    if (view)
        view->clearSelectedItems();

    QMap<VyoXUuid, QSize> sizes;
    // Read here so that the worker is handed plain sizes instead of the holders, which belong to
    // the picture manager.
    for (auto image = images.cbegin(); image != images.cend(); ++image)
        sizes.insert(image.key(), statedPictureSize(image.value()));
    auto *worker = new AsyncHandleEdb(boardName);
    m_worker = worker;
    const QPointer<VyoDataMngr> store = board->getDataMngr();
    // Homework is limited by the number of pictures, other boards by their total area. What the
    // board already holds is passed as the starting amount, so a paste counts on top of the
    // existing pictures.
    if (m_isHomework) {
        worker->setCountLimit(kHomeworkPictureLimit, store ? int(store->getBlackBoardPictureNum()) : 0,
                              open->skipPictureLimit);
    } else {
        const bool smallBoard = board->boardType() == 2;
        worker->setSizeLimit(smallBoard ? kSmallBoardPictureAreaLimit : kPictureAreaLimit,
                             store ? double(store->getBlackBoardPixMapAllSize()) : 0.0, open->skipPictureLimit);
    }
    worker->setData(commands, m_pending, sizes, board->createCommandId());
    commands.clear();

    // Here the worker lives on the same thread as this object, so its signals call the slots
    // directly, batch by batch, from inside startHandleData. m_inlineWorker owns it.
    if (!open->async) {
        m_inlineWorker.reset(worker);
        connect(worker, &AsyncHandleEdb::updateDraw, this, &OperateOpenEdb::onUpdateDraw);
        connect(worker, &AsyncHandleEdb::endDraw, this, &OperateOpenEdb::onEndDraw);
        worker->startHandleData(startTime, open->hasProgressBar, open->isPackage, open->isTrackEvent,
                                open->isSelect);
        return;
    }
    worker->setBatchAlways(true);
    worker->setGate(m_gate);
    auto *thread = new QThread;
    m_thread = thread;
    // The move is required for the blocking connections below: a blocking emit to a receiver on
    // the emitting thread would deadlock.
    worker->moveToThread(thread);
    // Blocking delivery runs the slots on this object's thread, where the board and view may be
    // touched, and holds the worker until they return.
    connect(worker, &AsyncHandleEdb::updateDraw, this, &OperateOpenEdb::onUpdateDraw, Qt::BlockingQueuedConnection);
    connect(worker, &AsyncHandleEdb::endDraw, this, &OperateOpenEdb::onEndDraw, Qt::BlockingQueuedConnection);
    // Nobody joins the thread; its finished signal disposes of both the worker and the thread
    // object, so neither may be deleted elsewhere.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    // Invoked by name through the worker's event loop, so it runs on the new thread. A direct call
    // would do the whole load on this one.
    QMetaObject::invokeMethod(worker, "startHandleData", Qt::QueuedConnection, Q_ARG(qint64, startTime),
                              Q_ARG(bool, open->hasProgressBar), Q_ARG(bool, open->isPackage),
                              Q_ARG(bool, open->isTrackEvent), Q_ARG(bool, open->isSelect));
}

void OperateOpenEdb::onStartDraw(bool hasProgressBar, int count)
{
    const QPointer<BoardControl> board = controller();
    BoardViewFace *view = board ? board->getViewFace() : nullptr;
    if (!hasProgressBar || !view)
        return;
    view->createProgressBar();
    view->getProgressBar()->show();
    view->setProgressBarGeometry();
    updateProgress(1, count);
}

void OperateOpenEdb::updateProgress(int index, int count)
{
    const QPointer<BoardControl> board = controller();
    BoardViewFace *view = board ? board->getViewFace() : nullptr;
    QProgressBar *bar = view ? view->getProgressBar() : nullptr;
    // A count of zero would divide by zero below.
    if (!bar || count == 0)
        return;
    // Cut to whole percent, so the bar is touched just when the figure changes: 250 of 1000 gives
    // 25, and 251 gives 25 again and returns.
    const int percent = int(index * 100.0 / count);
    if (percent == m_lastProgress)
        return;
    m_lastProgress = percent;
    bar->setValue(percent);
    if (percent == 100)
        removeProgressBar();
}

void OperateOpenEdb::removeProgressBar()
{
    const QPointer<BoardControl> board = controller();
    BoardViewFace *view = board ? board->getViewFace() : nullptr;
    if (QProgressBar *bar = view ? view->getProgressBar() : nullptr) {
        // Hidden at once, because deleteLater takes effect only when control returns to the event
        // loop.
        bar->hide();
        bar->deleteLater();
    }
}

// Runs at the end of the draw and again from the destructor, writing the same values both times.
void OperateOpenEdb::restoreView()
{
    const QPointer<BoardControl> board = controller();
    BoardViewFace *view = board ? board->getViewFace() : nullptr;
    if (!view)
        return;
    view->setEntryComplete(true);
    view->setViewportUpdatesPaused(false);
}

// The commands are applied as local ones, in the order of the batch. The gate is released only for
// a threaded load and only while index is below count: an inline run needs no release, and after
// the last batch none is posted.
void OperateOpenEdb::onUpdateDraw(EdbCommands cmds, int index, int count, bool hasProgressBar)
{
    const QPointer<BoardControl> board = controller();
    if (!board)
        return;
    for (const std::shared_ptr<CommandBase> &command : qAsConst(cmds))
        board->handleLocalCommand(command);
    if (hasProgressBar)
        updateProgress(index, count);
    // The next batch comes once the event loop has had its turn: input,
    // paints and timers between batches, not after the whole board.
    if (m_thread && index < count)
        QTimer::singleShot(0, this, [gate = m_gate] { gate->resume.release(); });
}

void OperateOpenEdb::onEndDraw(bool hasProgressBar, qint64 startTime, bool selectNewData, bool showMsgExceedPix,
                               bool traceEvent, QMap<VyoXUuid, VyoXUuid> pixItemId2CmdId)
{
    const QPointer<BoardControl> board = controller();
    if (!board)
        return;
    // Despite the parameter's name, the map is keyed by command id and holds the item id as its
    // value, as the calls to finishPicture show. Swapping the two would send stages under the
    // wrong ids.
    m_pending = pixItemId2CmdId;
    BoardViewFace *view = board->getViewFace();
    if (selectNewData)
        board->selectItems(board->getItemDataList(m_itemIds), true);
    // Updates are resumed before the repaint, which would otherwise fall into the pause.
    restoreView();
    if (view)
        view->repaintViewport();
    if (hasProgressBar)
        removeProgressBar();
    // A board just opened holds what its file holds: the replayed commands
    // do not make it unsaved. A paste does.
    if (!m_isPackage)
        board->setContextChanged(false);
    if (view && !m_isPackage)
        view->notifyBoardFileLoaded();
    if (view)
        view->autosaveEdb(true);
    const QPointer<VyoInterfaceMngr> services = board->getInterfaceMngr();
    VyoMix *mix = services ? services->getMixMngr() : nullptr;
    if (traceEvent && mix) {
        const double seconds = (board->clock().nowMs() - startTime) / 1000.0;
        mix->trackEvent(VyoEventLoadEdb, {{QStringLiteral("product_mode"), QStringLiteral("教室")},
                                          {QStringLiteral("page_name"), QStringLiteral("EDB加载")},
                                          {QStringLiteral("$event_duration"), seconds}});
    }
    // Comes after the view is restored, because it may wait for uploads; the board is already
    // usable in the meantime.
    finishPendingPictures();
    if (showMsgExceedPix && view) {
        if (m_isHomework)
            view->warnLimit(BoardViewFace::LimitWarning::Picture);
        else
            view->showImageAboveMaxImagePixelLimitDialog();
    }
}

// Decides for each picture whether it is completed now by its bytes or after an upload. Outside a
// classroom, or without a view or picture manager, none is uploaded and the operation finishes
// right here.
void OperateOpenEdb::finishPendingPictures()
{
    const QPointer<BoardControl> board = controller();
    BoardViewFace *view = board ? board->getViewFace() : nullptr;
    UtilsPixmapMngr *pictures = board ? board->getPixmapMngr() : nullptr;
    if (m_pending.isEmpty() || !view || !pictures || !view->isInClassroom()) {
        const QMap<VyoXUuid, VyoXUuid> pending = m_pending;
        m_pending.clear();
        for (auto entry = pending.cbegin(); entry != pending.cend(); ++entry)
            finishPicture(entry.value(), entry.key(), false);
        finishOperate();
        return;
    }
    // Small pictures go by their bytes now: no upload notice will come for
    // them. Large ones wait for their upload's notice or the time-out.
    const QMap<VyoXUuid, VyoXUuid> pending = m_pending;
    QList<VyoXUuid> uploads;
    // Walks a copy, since entries are removed from m_pending on the way. What remains in m_pending
    // afterwards is exactly the set of pictures in uploads.
    for (auto entry = pending.cbegin(); entry != pending.cend(); ++entry) {
        const VyoPixmapHelper *helper = pictures->getPixmapHelper(entry.value());
        // A picture of exactly kUploadAbove bytes still goes by its bytes, and so does one without
        // a holder.
        if (helper && helper->getPixData().size() > kUploadAbove) {
            uploads.append(entry.value());
        } else {
            m_pending.remove(entry.key());
            finishPicture(entry.value(), entry.key(), false);
        }
    }
    if (m_pending.isEmpty()) {
        finishOperate();
        return;
    }
    // The time-out is armed and the small pictures are out before the first upload starts, so an
    // answer given inside asyncUploadPix2Cos finds m_pending already settled.
    board->clock().after(kUploadTimeoutMs, this, [this] { onTimerOut(); });
    for (const VyoXUuid &itemId : qAsConst(uploads))
        pictures->asyncUploadPix2Cos(itemId);
}

// Sends the two closing stages of a picture, content and then end, under the command id its
// earlier stage used. A null command id names no command to complete, so nothing is sent.
void OperateOpenEdb::finishPicture(const VyoXUuid &itemId, const VyoXUuid &commandId, bool sendByUrl)
{
    const QPointer<BoardControl> board = controller();
    if (commandId.isNull() || !board)
        return;
    UtilsPixmapMngr *pictures = board->getPixmapMngr();
    VyoPixmapHelper *helper = pictures ? pictures->getPixmapHelper(itemId) : nullptr;
    // Must precede initPixmapContent, which is handed this holder and has no other way here to
    // learn whether the address or the bytes are meant.
    if (helper)
        helper->setUseCosUrl(sendByUrl);
    auto content = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    content->setBatchFlag(m_isPackage);
    content->initPixmapContent(itemId, helper);
    sendCommand(content);
    auto finish = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    finish->initEnd(itemId, ItemTypePixmap, QString());
    finish->setBatchFlag(m_isPackage);
    sendCommand(finish);
}

void OperateOpenEdb::onFinishUploadPix2Cos(VyoXUuid id, bool isSucceed)
{
    Q_UNUSED(isSucceed)
    if (m_pending.isEmpty())
        return;
    // The notice names an item while the map is keyed by command id, so the values are searched.
    // The command id is copied before the erase, and the loop breaks right after it because the
    // iterator is no longer valid.
    for (auto entry = m_pending.begin(); entry != m_pending.end(); ++entry) {
        if (entry.value() == id) {
            const VyoXUuid commandId = entry.key();
            m_pending.erase(entry);
            finishPicture(id, commandId, true);
            break;
        }
    }
    if (m_pending.isEmpty())
        finishOperate();
}

void OperateOpenEdb::onTimerOut()
{
    if (m_pending.isEmpty())
        return;
    const QMap<VyoXUuid, VyoXUuid> pending = m_pending;
    // Emptied before the loop, so a late notice finds nothing pending and cannot complete a
    // picture a second time.
    m_pending.clear();
    for (auto entry = pending.cbegin(); entry != pending.cend(); ++entry)
        finishPicture(entry.value(), entry.key(), true);
    finishOperate();
}

void OperateOpenEdb::finishOperate()
{
    // Several paths can find the map empty; the flag keeps them from posting more than one end
    // record.
    if (m_finishing)
        return;
    m_finishing = true;
    // Posted rather than called, since executing the end record may delete this object while one
    // of its own methods is still running.
    QTimer::singleShot(0, this, [this] {
        const QPointer<BoardControl> board = controller();
        if (!board)
            return;
        // Pictures completed after onEndDraw went out as further commands, so the changed mark is
        // cleared once more for an opened file. A paste keeps it.
        if (!m_isPackage)
            board->setContextChanged(false);
        OperateDataOpenEdb end(getParams(), kEndStage);
        board->executeOperate(end);
    });
}

} // namespace VyoPainterBase
