/*
 * Keeps an ordered list of recorded pieces and shows it as a strip of items with one pointer.
 * Splits, deletions, swaps and history steps change m_segmentList, and refresh then rebuilds the
 * items from it; list snapshots from before an edit feed undo and redo. The current item and
 * m_iPointerTime, a time inside that item's media file, are shared by editing, playback and mouse
 * handling. Nothing is played here: signals ask for a pause, a load or a seek, and the player's
 * progress comes back through calls such as initClipOver and updatePointerByPositionChanged.
 */
#include "VideoClipBar.h"

#include "studiodesk/recordmanager/ClipPieces.h"
#include "studiodesk/recordmanager/ClipPointerDrag.h"
#include "studiodesk/recordmanager/ClipStripLayout.h"
#include "studiodesk/recordmanager/VideoEditingGraphicsScene.h"
#include "studiodesk/recordmanager/VideoSegmentItem.h"
#include "studiodesk/sceneshow/graphicspart/PointerItem.h"

#include <QDebug>
#include <QEvent>
#include <QGraphicsView>
#include <QVBoxLayout>

namespace {

const int kVideoClipBarBarHeight = 70;

} // namespace

VideoClipBar::VideoClipBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kVideoClipBarBarHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pSegmentView = ClipStripLayout::makeSegmentView(this);
    layout->addWidget(m_pSegmentView);
    m_pSegmentView->installEventFilter(this);

    m_pScene = new VideoEditingGraphicsScene(this);
    connect(m_pScene, &VideoEditingGraphicsScene::signalRelocatePointer, this, &VideoClipBar::slotRelocatePointer);
    connect(m_pScene, &VideoEditingGraphicsScene::signalMoveBegin, this, &VideoClipBar::slotMoveBegin);
    connect(m_pScene, &VideoEditingGraphicsScene::signalMovePointer, this, &VideoClipBar::slotMovePointer);
    connect(m_pScene, &VideoEditingGraphicsScene::signalMoveOver, this, &VideoClipBar::slotMoveOver);
    // Questions answered during the scene's own event handling: direct.
    connect(m_pScene, &VideoEditingGraphicsScene::signalVerifyPointerPos, this,
            &VideoClipBar::slotVerifyPointerPos, Qt::DirectConnection);
    connect(m_pScene, &VideoEditingGraphicsScene::signalPressedOnHandle, this,
            &VideoClipBar::slotPressedOnHandle, Qt::DirectConnection);
    m_pScene->setSceneRect(0, 0, m_pSegmentView->width(), m_pSegmentView->height());
    m_pSegmentView->setScene(m_pScene);
    m_pSegmentView->show();
}

VideoClipBar::~VideoClipBar() = default;

bool VideoClipBar::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed before the constructor creates the scene, hence the test of
    // m_pScene. The items are laid out for the scene's width, so a resize sets the new scene
    // rectangle first and then rebuilds them.
    if (watched == m_pSegmentView && event->type() == QEvent::Resize && m_pScene) {
        m_pScene->setSceneRect(0, 0, m_pSegmentView->width(), m_pSegmentView->height());
        refresh(RefreshResize, -1);
    }
    return QWidget::eventFilter(watched, event);
}

// Appends a piece and selects it. The total must grow before refresh, which draws nothing for a
// total of 0, and the button updates come after it because they read the new selection. Clearing
// the history means undo cannot go back past an added piece.
void VideoClipBar::addSegment(const SegmentData &segment)
{
    if (!m_pSegmentView || !m_pScene)
        return;
    m_iTotalDuration = SegmentData::sum(m_iTotalDuration, segment.extentLength());
    m_segmentList.append(segment);
    refresh(RefreshAdd, -1);
    m_history.clear();
    updateClipEnable();
    updateDeleteState();
    updateUndoRedoState();
    updateNormalDuration();
    emit signalUpdateUserTimeTip();
}

// Splits the selected piece at the pointer: the item makes the two halves, reManageVideData puts
// them in the original's place, and the right half becomes current with the pointer time at its
// kept start. The checks before reManageVideData leave the list as it was.
void VideoClipBar::clipCurrentClip()
{
    if (!m_pCurrentItem) {
        qInfo() << "the selected item is null";
        return;
    }
    const QString id = m_pCurrentItem->segmentId();
    if (m_pCurrentItem->segmentLength() <= 0) {
        qInfo() << "the current segment has no length, it cannot be split";
        return;
    }
    qint64 time = m_iPointerTime;
    if (!adjustClipTime(id, time))
        return;
    emit signalPauseClip(id);
    // Fetched by id after the signal, since slots connected directly have already run by now and
    // may have rebuilt the strip.
    VideoSegmentItem *item = m_itemMap.value(id);
    if (!item) {
        qInfo() << "can not find the segment";
        return;
    }
    const QList<SegmentData> halves = item->splitSegment(time);
    if (halves.size() != 2) {
        qInfo() << "clip error, the clipped count is : " << halves.size();
        return;
    }
    // QList shares its data until one side is written to, so this copy is cheap and still keeps
    // the state before the split.
    const SegmentList snapshot = m_segmentList;
    if (!reManageVideData(id, halves))
        return;
    refresh(RefreshClip, -1);
    VideoSegmentItem *right = m_itemMap.value(halves.at(1).id);
    if (!right || !m_pPointerItem) {
        qInfo() << "can not find the current item";
        return;
    }
    setItemSelected(right, false, -1);
    recordEdit(snapshot);
    updateDeleteState();
    updateClipEnable();
    emit signalUpdateUserTimeTip();
    emit signalTrackOperation(QStringLiteral("split"), true);
}

bool VideoClipBar::adjustClipTime(const QString &id, qint64 &time)
{
    int index = -1;
    if (!findSegmentIndex(id, index)) {
        qInfo() << "there must be something wrong";
        return false;
    }
    return ClipPieces::checkSplit(m_segmentList.at(index), time);
}

// Replaces one piece by several at the same place: in A, B, C, replacing B by B1 and B2 gives A,
// B1, B2, C. An unknown id leaves the list unchanged.
bool VideoClipBar::reManageVideData(const QString &id, const SegmentList &pieces)
{
    int index = -1;
    if (!findSegmentIndex(id, index)) {
        qInfo() << "can not find the segment data";
        return false;
    }
    removeSegmentAt(index);
    for (int i = 0; i < pieces.size(); ++i)
        m_segmentList.insert(index + i, pieces.at(i));
    return true;
}

// index is written only when the piece is found, so callers keep their own starting value on a
// miss.
bool VideoClipBar::findSegmentIndex(const QString &id, int &index) const
{
    const int found = ClipPieces::indexOf(m_segmentList, id);
    if (found >= 0)
        index = found;
    return found >= 0;
}

void VideoClipBar::removeSegmentAt(int index)
{
    ClipPieces::removeAt(m_segmentList, m_removedWavePics, index);
}

bool VideoClipBar::swapSegments(int first, int second)
{
    return ClipPieces::swap(m_segmentList, first, second);
}

// Takes the selected piece out of the list altogether, unlike the Deleted state, which leaves it
// on the strip. The snapshot and the user time must both be taken before the removal.
void VideoClipBar::deleteCurrentClip()
{
    if (!m_pCurrentItem) {
        qInfo() << "no selected segment";
        return;
    }
    const QString id = m_pCurrentItem->segmentId();
    int index = -1;
    if (!findSegmentIndex(id, index)) {
        qInfo() << "no segment index of selected one";
        return;
    }
    emit signalPauseClip(id);
    m_history.recordEdit(m_segmentList);
    // The user time at which the removed piece began, so the pointer returns to the joint. With
    // kept lengths 4000, 3000 and 5000, deleting the third gives 7000.
    const qint64 userTime = keptLengthBefore(m_segmentList, index);
    removeSegmentAt(index);
    m_iTotalDuration = getTotalDuration();
    refresh(RefreshDelete, userTime);
    updateNormalDuration();
    updateUndoRedoState();
    updateDeleteState();
    updateClipEnable();
    emit signalUpdateUserTimeTip();
}

void VideoClipBar::switchToLeft()
{
    switchWith(-1);
}

void VideoClipBar::switchToRight()
{
    switchWith(1);
}

// Swaps the selected piece with its neighbour; at the outer ends of the strip it does nothing. The
// total duration does not change with the order, so it is not computed again.
void VideoClipBar::switchWith(int offset)
{
    if (!m_pCurrentItem) {
        qInfo() << "the selected item is null";
        return;
    }
    const QString id = m_pCurrentItem->segmentId();
    int index = -1;
    if (!findSegmentIndex(id, index) || index + offset < 0 || index + offset >= m_segmentList.size())
        return;
    if (m_bPlaying)
        emit signalPauseClip(id);
    const SegmentList snapshot = m_segmentList;
    swapSegments(index, index + offset);
    refresh(RefreshSwitch, -1);
    emit signalUpdateUserTimeTip();
    VideoSegmentItem *item = m_itemMap.value(id);
    if (!m_pPointerItem || !item) {
        qInfo() << "can not find the current item";
        return;
    }
    // refresh has already selected this piece by its id, so normally this just updates the delete
    // button and leaves m_iPointerTime alone.
    setItemSelected(item, false, -1);
    recordEdit(snapshot);
}

void VideoClipBar::recordEdit(const SegmentList &snapshot)
{
    m_history.recordEdit(snapshot);
    updateUndoRedoState();
}

void VideoClipBar::undo()
{
    stepHistory(true);
}

void VideoClipBar::redo()
{
    stepHistory(false);
}

// Back (undo) or forward (redo) to the newest snapshot of that side.
void VideoClipBar::stepHistory(bool back)
{
    const QString name = back ? QStringLiteral("undo") : QStringLiteral("redo");
    qInfo().noquote() << QStringLiteral("AAAAA--VideoClipBar::%1").arg(name);
    qint64 userTime = 0;
    // The user time has to be read while the old list is still in place: the selected piece may
    // not exist in the restored one, and refresh then needs this time to find a place for the
    // pointer.
    if (m_pCurrentItem) {
        emit signalPauseClip(m_pCurrentItem->segmentId());
        userTime = getUserPlayTime();
        qInfo().noquote() << QStringLiteral("before %1, the current user time is : ").arg(name) << userTime;
    }
    const int steps = back ? m_history.undoCount() : m_history.redoCount();
    if (steps == 0) {
        qInfo().noquote() << QStringLiteral("click %1 do nothing, %1 list is :").arg(name) << steps;
        return;
    }
    const SegmentList snapshot = m_segmentList;
    m_segmentList = back ? m_history.undo(snapshot) : m_history.redo(snapshot);
    ClipPieces::collectLeaving(snapshot, m_segmentList, m_removedWavePics);
    // The total must match the restored list before refresh runs, because the layout is scaled by
    // it.
    m_iTotalDuration = getTotalDuration();
    refresh(RefreshUndoRedo, userTime);
    updateNormalDuration();
    emit signalTrackOperation(name, true);
    updateUndoRedoState();
    updateDeleteState();
    updateClipEnable();
    emit signalUpdateUserTimeTip();
}

void VideoClipBar::clearAll()
{
    // Order matters here: the wave pictures are dealt with while m_segmentList still holds their
    // pieces. QGraphicsScene::clear then deletes the items, the pointer among them, so both raw
    // pointers are reset right after it. No signal is sent, so buttons and time displays are not
    // told.
    ClipPieces::deleteWavePictures(m_segmentList, m_removedWavePics);
    m_pScene->clear();
    m_pCurrentItem = nullptr;
    m_pPointerItem = nullptr;
    m_iPointerTime = 0;
    m_iTotalDuration = 0;
    m_segmentList.clear();
    m_itemMap.clear();
    m_history.clear();
    m_removedWavePics.clear();
    m_wavePictures.clear();
}

SegmentList VideoClipBar::getSegmentList() const
{
    return m_segmentList;
}

int VideoClipBar::getValidSegmentCount() const
{
    return ClipPieces::validCount(m_segmentList);
}

qint64 VideoClipBar::getFirstValidStart() const
{
    return ClipPieces::firstValidStart(m_segmentList);
}

QString VideoClipBar::getCurrentClipId() const
{
    if (!m_pCurrentItem) {
        qInfo() << "the current segment has some error";
        return QString();
    }
    return m_pCurrentItem->segmentId();
}

void VideoClipBar::slotAdjustHead(QString uid, qint64 normalStart, int state)
{
    adjustEdge(uid, normalStart, state, TrimEdge::Head);
}

void VideoClipBar::slotAdjustTail(QString uid, qint64 normalEnd, int state)
{
    adjustEdge(uid, normalEnd, state, TrimEdge::Tail);
}

// Takes over a trim of one edge. A pointer that now lies outside the kept range is pulled to the
// trimmed edge: with the pointer at 500 and the head cut to 1200, it moves to 1200 and the signal
// carries relocate as true. The piece's extent stays the same, so the strip is not rebuilt.
void VideoClipBar::adjustEdge(const QString &uid, qint64 time, int state, TrimEdge edge)
{
    if (!m_pPointerItem) {
        qInfo() << "pointer item is null";
        return;
    }
    VideoSegmentItem *item = m_itemMap.value(uid);
    if (!item) {
        qInfo() << "can not find the item";
        return;
    }
    const bool head = edge == TrimEdge::Head;
    const QRectF kept = item->normalSceneRect(false);
    bool relocate = false;
    if (!kept.contains(m_pPointerItem->getSceneCenter())) {
        const qreal x = head ? kept.left() : kept.right();
        m_pPointerItem->setPos(x, 0);
        item->movePointerTo(QPointF(x, kept.center().y()));
        m_iPointerTime = time;
        relocate = true;
    }
    int index = -1;
    if (!findSegmentIndex(uid, index))
        return;
    const SegmentList snapshot = m_segmentList;
    // The non-const operator[] detaches the list from the snapshot, so writing through piece
    // leaves the snapshot with the old edge.
    SegmentData &piece = m_segmentList[index];
    // An edge that ends up where it was makes no undo step and sends no signals.
    if ((head ? piece.normalStart : piece.normalEnd) == time)
        return;
    if (head) {
        emit signalAdjustClipHead(uid, time, relocate);
        piece.normalStart = time;
    } else {
        emit signalAdjustClipTail(uid, time, relocate);
        piece.normalEnd = time;
    }
    piece.state = state;
    updateNormalDuration();
    emit signalTrackOperation(head ? QStringLiteral("nudge_left") : QStringLiteral("nudge_right"), true);
    recordEdit(snapshot);
    updateDeleteState();
    emit signalUpdateUserTimeTip();
}

void VideoClipBar::slotUpdateSegmentState(QString uid, int state)
{
    int index = -1;
    if (!findSegmentIndex(uid, index))
        return;
    SegmentData &piece = m_segmentList[index];
    piece.state = state;
    // Both states reset the kept range to the full extent, so a piece restored after deletion
    // comes back untrimmed. For example, an extent of 0 to 5000 trimmed to 1000 to 4000 goes back
    // to 0 to 5000; while it is Deleted, keptLength still counts it as 0.
    if (state == SegmentData::Whole || state == SegmentData::Deleted) {
        piece.normalStart = piece.start;
        piece.normalEnd = piece.end;
    }
}

qint64 VideoClipBar::getTotalDuration() const
{
    return ClipPieces::totalExtent(m_segmentList);
}

// Announces the length of the edited video, which is shorter than the strip once pieces are
// trimmed or marked deleted: kept lengths of 3000 and 2000 with a deleted piece of 5000 between
// them give 5000.
qint64 VideoClipBar::updateNormalDuration()
{
    const qint64 sum = keptLengthBefore(m_segmentList, m_segmentList.size());
    emit signalNormalDurationChanged(sum);
    return sum;
}

void VideoClipBar::updateUndoRedoState()
{
    emit signalEnableUndo(m_history.undoCount() > 0);
    emit signalEnableRedo(m_history.redoCount() > 0);
}

// A current piece marked deleted offers restoring instead. Otherwise deleting is enabled while
// more than one valid piece is left, so the last one stays.
void VideoClipBar::updateDeleteState()
{
    if (m_pCurrentItem && m_pCurrentItem->segmentState() == SegmentData::Deleted) {
        emit signalShowRestore();
        return;
    }
    emit signalShowDelete(getValidSegmentCount() > 1);
}

// A split adds one piece to the list, so it is disabled as soon as the count reaches the maximum,
// and also while the current piece is marked deleted. The second signal reports the limit
// separately, so the two reasons can be told apart.
void VideoClipBar::updateClipEnable()
{
    const bool reached = m_segmentList.size() >= kMaxSegmentCount;
    const bool currentDeleted = m_pCurrentItem && m_pCurrentItem->segmentState() == SegmentData::Deleted;
    emit signalEnableClip(!reached && !currentDeleted);
    emit signalReachMaxSegmentCount(reached);
}

// Rebuilds the items from m_segmentList, then finds selection and pointer again in the way the
// reason asks for. The selected id is read first because clearing the scene deletes the items. The
// pointer item is taken out beforehand, which keeps it alive for reuse. userTime matters for
// deletions and history steps; the other callers pass -1.
void VideoClipBar::refresh(RefreshReason reason, qint64 userTime)
{
    const QString currentId = m_pCurrentItem ? m_pCurrentItem->segmentId() : QString();
    m_dAvailableWidth = ClipStripLayout::availableWidth(m_pScene->width());
    m_itemMap.clear();
    if (m_pPointerItem)
        m_pScene->removeItem(m_pPointerItem);
    m_pScene->clear();
    m_pCurrentItem = nullptr;
    // Nothing is left to point at. The pointer item is outside the scene at this moment and has no
    // other owner, so it is deleted by hand.
    if (m_iTotalDuration <= 0 || m_segmentList.isEmpty()) {
        delete m_pPointerItem;
        m_pPointerItem = nullptr;
        return;
    }
    layOutItems();
    if (!m_pPointerItem)
        m_pPointerItem = new PointerItem;
    m_pScene->addItem(m_pPointerItem);
    m_pScene->update();

    switch (reason) {
    case RefreshAdd:
        selectLastSegment();
        break;
    // The pointer keeps its moment in the same piece, although its x position changes with the new
    // width or order.
    case RefreshResize:
    case RefreshSwitch:
        locatePointerToTime(m_iPointerTime, currentId);
        break;
    case RefreshUndoRedo:
        // The step may have removed the selected piece; then the place on the edited video is
        // restored instead of the place in the media file.
        if (!currentId.isEmpty() && m_itemMap.contains(currentId))
            locatePointerToTime(m_iPointerTime, currentId);
        else
            locatePointerToUserTime(userTime);
        break;
    case RefreshDelete:
        locatePointerToUserTime(userTime);
        break;
    // Nothing is selected after a split: clipCurrentClip selects the right half itself.
    case RefreshClip:
        break;
    }
    // A history step can change the kept range of a piece without changing its id, so the range is
    // sent along with the pointer time.
    if (reason == RefreshUndoRedo && m_pCurrentItem) {
        const SegmentData piece = m_pCurrentItem->segmentData();
        emit signalSynTimeRange(piece.id, piece.normalStart, piece.normalEnd, m_iPointerTime);
    }
}

void VideoClipBar::layOutItems()
{
    for (VideoSegmentItem *item :
         ClipStripLayout::layOut(m_pScene, m_segmentList, m_iTotalDuration, m_dAvailableWidth, m_wavePictures)) {
        // The items are new after each refresh, so they are connected again; the connections of
        // the old ones ended with their deletion.
        connect(item, &VideoSegmentItem::signalReLocate, this, &VideoClipBar::slotRelocate);
        connect(item, &VideoSegmentItem::signalAdjustHead, this, &VideoClipBar::slotAdjustHead);
        connect(item, &VideoSegmentItem::signalAdjustTail, this, &VideoClipBar::slotAdjustTail);
        connect(item, &VideoSegmentItem::signalPause, this, &VideoClipBar::signalPauseClip);
        connect(item, &VideoSegmentItem::signalSegmentStateChanged, this, &VideoClipBar::slotUpdateSegmentState);
        // The first piece of an identifier wins.
        if (!m_itemMap.contains(item->segmentId()))
            m_itemMap.insert(item->segmentId(), item);
    }
}

void VideoClipBar::selectLastSegment()
{
    VideoSegmentItem *item = m_itemMap.value(m_segmentList.last().id);
    if (!item)
        return;
    setItemSelected(item, m_bPlaying, -1);
    if (m_pPointerItem) {
        // Only x is wanted from the item's corner, moved right by the strip's margin; the next
        // line puts y back to 0.
        movePointer(item->mapToScene(item->boundingRect().topLeft()) + QPointF(ClipStripLayout::kMargin, 0));
        m_pPointerItem->setY(0);
        activatePointer();
    }
    const SegmentData piece = item->segmentData();
    m_iPointerTime = piece.normalStart;
    emit signalRelocatePosition(piece.id, piece.normalStart, false);
}

void VideoClipBar::movePointer(const QPointF &pos)
{
    if (m_pPointerItem)
        m_pPointerItem->setPos(pos);
}

// ---- The pointer and playback.

qint64 VideoClipBar::getUserPlayTime() const
{
    const int index = currentIndex();
    if (index < 0)
        return 0;
    const qint64 userTime = ClipPieces::userTime(m_segmentList, index, m_iPointerTime);
    qInfo() << "LLLLL===user play time is : " << userTime;
    return userTime;
}

int VideoClipBar::currentIndex() const
{
    int index = -1;
    if (!m_pCurrentItem || !findSegmentIndex(m_pCurrentItem->segmentId(), index))
        return -1;
    return index;
}

bool VideoClipBar::userTimeToClipTime(qint64 &time, QString &id) const
{
    return ClipPieces::userTimeToClipTime(m_segmentList, time, id);
}

// Makes item the current one. A time below 0 stands for the kept start: with a kept start of 1000,
// -1 sets m_iPointerTime to 1000, while the signal still carries -1. If item is already current,
// neither the clip signal is sent nor m_iPointerTime changed, so callers that need a certain time
// there must set it and send the seek themselves.
void VideoClipBar::setItemSelected(VideoSegmentItem *item, bool play, qint64 time)
{
    if (!item)
        return;
    if (item != m_pCurrentItem) {
        if (m_pCurrentItem)
            m_pCurrentItem->setSegmentSelected(false);
        item->setSegmentSelected(true);
        m_pCurrentItem = item;
        const SegmentData piece = item->segmentData();
        m_iPointerTime = time < 0 ? piece.normalStart : time;
        qInfo() << "LLLLL==current select clip changed";
        emit signalCurrentClipChanged(piece.id, piece.mediaFile, piece.normalStart, piece.normalEnd, !play, time);
    }
    updateDeleteState();
}

void VideoClipBar::locatePointerToTime(qint64 time, const QString &id)
{
    VideoSegmentItem *item = id.isEmpty() ? nullptr : m_itemMap.value(id);
    if (!item) {
        qInfo() << "there must be something wrong";
        return;
    }
    setItemSelected(item, m_bPlaying, time);
    if (m_pPointerItem) {
        // A deleted piece has no kept range to hold the pointer in, so there the time is placed as
        // it is; elsewhere a time the piece does not contain is shown at a clamped position.
        if (item->containsTime(time) || item->segmentState() == SegmentData::Deleted)
            movePointer(item->pointerPosForTime(time));
        else
            movePointer(item->clampedPointerPos(time));
        activatePointer();
    }
    // Needed besides setItemSelected, which ignores the time when the piece is already current.
    m_iPointerTime = time;
}

void VideoClipBar::locatePointerToUserTime(qint64 userTime)
{
    if (userTime < 0) {
        qInfo() << "there must be something wrong";
        return;
    }
    QString id;
    // On success userTime has been turned into a media time of piece id. With kept ranges 0 to
    // 4000 and 1000 to 4000, user time 4500 is 500 into the second piece, which is its media time
    // 1500.
    if (userTimeToClipTime(userTime, id)) {
        locatePointerToTime(userTime, id);
        return;
    }
    qInfo() << "can not restore the pointer position ,will selected the first";
    if (!m_segmentList.isEmpty())
        locatePointerToTime(0, m_segmentList.first().id);
}

// Moves the pointer inside the current piece. Times for another piece are dropped, and so are
// those that arrive while m_bSwitching is set, as the newly selected clip is not ready yet.
void VideoClipBar::updatePointerByTimeChanged(const QString &id, qint64 time)
{
    if (!m_pCurrentItem || m_pCurrentItem->segmentId() != id) {
        qInfo() << "the current segment has some error";
        return;
    }
    if (!m_pPointerItem || m_bSwitching)
        return;
    const SegmentData piece = m_pCurrentItem->segmentData();
    // qMax keeps the upper bound from falling below the lower one, which qBound requires. In a
    // kept range of 1000 to 4000, 4200 becomes 4000 and 900 becomes 1000.
    time = qBound(piece.normalStart, time, qMax(piece.normalStart, piece.normalEnd));
    movePointer(m_pCurrentItem->pointerPosForTime(time));
    activatePointer();
    m_iPointerTime = time;
}

void VideoClipBar::displayClipPosition()
{
    if (!m_pPointerItem || !m_pCurrentItem)
        return;
    const QString id = m_pCurrentItem->segmentId();
    VideoSegmentItem *item = m_itemMap.value(id);
    if (!item) {
        qInfo() << "can not find the item";
        return;
    }
    qint64 time = m_iPointerTime;
    // The result is not used: the pointer is drawn whether or not a split would be allowed here.
    adjustClipTime(id, time);
    movePointer(item->pointerPosForTime(time));
    m_iPointerTime = time;
}

// A step within the current piece, held inside its kept range by the caller.
void VideoClipBar::stepTo(qint64 time)
{
    const QString id = m_pCurrentItem->segmentId();
    updatePointerByTimeChanged(id, time);
    emit signalRelocatePosition(id, time, m_bPlaying);
}

// The current piece's index, with the player paused, when a step may be taken;
// -1 otherwise.
int VideoClipBar::pauseForStep()
{
    // A step is refused while a change of piece is under way, so quick repeated steps wait for the
    // new clip instead of running past it.
    const int index = currentIndex();
    if (index < 0 || m_bSwitching)
        return -1;
    emit signalPauseClip(m_segmentList.at(index).id);
    return index;
}

void VideoClipBar::moveForward()
{
    const int index = pauseForStep();
    if (index < 0)
        return;
    qint64 to = 0;
    switch (ClipPieces::forward(m_segmentList.at(index), m_iPointerTime, isAllDeletedAfter(index), to)) {
    case ClipPieces::Step::Stay:
        return;
    case ClipPieces::Step::To:
        stepTo(to);
        return;
    case ClipPieces::Step::Across:
        // Set before the selection, because its signal may be answered at once by initClipOver,
        // which clears the flag; set afterwards, it would stay on and block further steps.
        m_bSwitching = true;
        playNextPlayableClip(index, m_bPlaying);
        return;
    }
}

void VideoClipBar::moveBackward()
{
    const int index = pauseForStep();
    if (index < 0)
        return;
    qint64 to = 0;
    switch (ClipPieces::backward(m_segmentList.at(index), m_iPointerTime, isAllDeletedBefore(index), to)) {
    case ClipPieces::Step::Stay:
        return;
    case ClipPieces::Step::To:
        stepTo(to);
        return;
    case ClipPieces::Step::Across:
        m_bSwitching = true;
        // The previous piece is selected paused, at its kept end. That playback was on is noted
        // here, and reInitClipOver takes it up again.
        if (m_bPlaying)
            m_bResumePlay = true;
        playPreviousPlayableClip(index, false);
        return;
    }
}

void VideoClipBar::playNextPlayableClip(int index, bool play)
{
    if (selectNextPlayable(index, play))
        return;
    emit signalAllPlayOver();
    // Back to the first playable piece, paused; when none can play, stop here.
    selectNextPlayable(-1, false);
}

// Selects the first piece after index that is not marked deleted; -1 searches from the beginning.
// When that piece is already current, as when the sole playable piece ends, setItemSelected would
// send nothing, so signalReInitClip asks for it to be set up again. False means no playable piece
// follows.
bool VideoClipBar::selectNextPlayable(int index, bool play)
{
    for (int i = index + 1; i < m_segmentList.size(); ++i) {
        const SegmentData &piece = m_segmentList.at(i);
        if (piece.isDeleted())
            continue;
        VideoSegmentItem *item = m_itemMap.value(piece.id);
        if (!item)
            qInfo() << "there must be something wrong";
        else if (item == m_pCurrentItem)
            emit signalReInitClip(piece.id);
        else
            setItemSelected(item, play, -1);
        return true;
    }
    return false;
}

void VideoClipBar::playPreviousPlayableClip(int index, bool play)
{
    for (int i = qMin(index, m_segmentList.size()) - 1; i >= 0; --i) {
        const SegmentData &piece = m_segmentList.at(i);
        if (piece.isDeleted())
            continue;
        VideoSegmentItem *item = m_itemMap.value(piece.id);
        if (!item) {
            qInfo() << "there must be something wrong";
            return;
        }
        // Going backwards enters a piece at its end. The time is also set here because
        // setItemSelected leaves it alone for a piece that is already current.
        m_iPointerTime = piece.normalEnd;
        setItemSelected(item, play, piece.normalEnd);
        return;
    }
}

void VideoClipBar::clipPlayOver(const QString &id)
{
    // A late report about a piece that is no longer selected must not move the selection on.
    if (!m_pCurrentItem || m_pCurrentItem->segmentId() != id) {
        qInfo() << "the current segment has some error";
        return;
    }
    const int index = currentIndex();
    if (index < 0)
        return;
    playNextPlayableClip(index, true);
    emit signalUpdateUserTimeTip();
}

bool VideoClipBar::getJoinedNextEnd(qint64 &end) const
{
    return ClipPieces::joinedNextEnd(m_segmentList, currentIndex(), end);
}

void VideoClipBar::updatePointerByPositionChanged(const QString &id, qint64 position)
{
    if (!m_pCurrentItem || m_pCurrentItem->segmentId() != id) {
        qInfo() << "the current segment has some error";
        return;
    }
    // Reports behind the pointer are ignored, so during playback the pointer does not jump back.
    if (position < m_iPointerTime)
        return;
    QString targetId = id;
    const int index = currentIndex();
    if (index >= 0 && index + 1 < m_segmentList.size()) {
        const SegmentData &current = m_segmentList.at(index);
        const SegmentData &next = m_segmentList.at(index + 1);
        VideoSegmentItem *nextItem = m_itemMap.value(next.id);
        // This is the case of two neighbouring pieces split from one recording: with kept ranges 0
        // to 5000 and 5000 to 9000, position 5040 is past the first and inside the second, so the
        // second becomes current. A trimmed gap between them fails containsTime until the position
        // gets there.
        if (position > current.normalEnd && nextItem && next.mediaFile == current.mediaFile
            && nextItem->containsTime(position)) {
            // The player runs on in the same file: hand the selection over
            // without asking the page to load anything.
            emit signalReAdjustClipInfo(next.id, current.normalEnd);
            // The selection is moved by hand because setItemSelected would send
            // signalCurrentClipChanged and set the pointer time back to the kept start.
            m_pCurrentItem->setSegmentSelected(false);
            m_pCurrentItem = nextItem;
            nextItem->setSegmentSelected(true);
            targetId = next.id;
        }
    }
    updatePointerByTimeChanged(targetId, position);
}

// The selected clip is ready: the pointer is drawn and a seek to m_iPointerTime is asked for. An
// answer for a piece no longer selected is ignored and leaves m_bSwitching set for the current
// one.
void VideoClipBar::initClipOver(const QString &id)
{
    if (!m_pCurrentItem || m_pCurrentItem->segmentId() != id)
        return;
    qInfo() << "LLLLL====init over, locate position is :" << m_iPointerTime;
    if (m_pPointerItem) {
        movePointer(m_pCurrentItem->pointerPosForTime(m_iPointerTime));
        update();
    }
    emit signalRelocatePosition(id, m_iPointerTime, m_bPlaying);
    emit signalUpdateUserTimeTip();
    // Cleared last, so that position reports caused by the seek above, if delivered at once, do
    // not move the pointer.
    m_bSwitching = false;
}

void VideoClipBar::reInitClipOver(const QString &id)
{
    if (!m_pCurrentItem || m_pCurrentItem->segmentId() != id)
        return;
    const SegmentData piece = m_pCurrentItem->segmentData();
    // During a change of piece the pointer time is already right, so it is kept; a backward step
    // taken while playing resumes here, provided the pointer still stands at the kept end. Outside
    // such a change the piece starts over from its kept start.
    if (m_bSwitching) {
        if (m_bResumePlay && m_iPointerTime == piece.normalEnd) {
            m_bPlaying = true;
            m_bResumePlay = false;
            emit signalRelocatePosition(id, m_iPointerTime, true);
        }
        m_bSwitching = false;
        return;
    }
    if (m_pPointerItem)
        movePointer(m_pCurrentItem->pointerPosForTime(piece.normalStart));
    m_iPointerTime = piece.normalStart;
    emit signalRelocatePosition(id, piece.normalStart, m_bPlaying);
}

void VideoClipBar::updatePlayerState(bool playing)
{
    qInfo() << "LLLLL===update player state : " << playing;
    m_bPlaying = playing;
}

bool VideoClipBar::isAllDeletedBefore(int index) const
{
    return ClipPieces::allDeletedBefore(m_segmentList, index);
}

bool VideoClipBar::isAllDeletedAfter(int index) const
{
    return ClipPieces::allDeletedAfter(m_segmentList, index);
}

void VideoClipBar::setItemsHoverEnabled(bool enabled)
{
    for (VideoSegmentItem *item : qAsConst(m_itemMap))
        item->setHoverEnabled(enabled);
}

void VideoClipBar::activatePointer()
{
    if (m_pPointerItem)
        m_pPointerItem->setState(true);
}

// ---- The mouse on the strip.

void VideoClipBar::slotPressedOnHandle(QPointF scenePos, bool &bOnHandle)
{
    if (m_pCurrentItem)
        bOnHandle = m_pCurrentItem->isOnHandle(scenePos);
}

void VideoClipBar::slotVerifyPointerPos(QPointF scenePos, bool &bValid, QString &uid)
{
    // bValid and uid are written only on success, so the values the sender put in stand for a
    // press that hit nothing.
    if (!m_pPointerItem || !m_pCurrentItem)
        return;
    const QString id = ClipPointerDrag::pressedPiece(m_itemMap, *m_pCurrentItem, *m_pPointerItem, scenePos);
    if (id.isEmpty())
        return;
    bValid = true;
    uid = id;
}

void VideoClipBar::slotRelocatePointer(QPointF scenePos, QString uid)
{
    if (!m_pPointerItem)
        return;
    movePointer(QPointF(scenePos.x(), 0));
    VideoSegmentItem *item = m_itemMap.value(uid);
    if (!item)
        return;
    const qint64 time = item->timeAtScenePos(scenePos);
    // Inside the current piece the seek is sent from here, since setItemSelected reports nothing
    // for an unchanged item. For another piece the time goes out with signalCurrentClipChanged.
    if (item == m_pCurrentItem) {
        updatePointerByTimeChanged(uid, time);
        emit signalRelocatePosition(uid, time, m_bPlaying);
        return;
    }
    setItemSelected(item, m_bPlaying, time);
    updatePointerByTimeChanged(uid, time);
}

void VideoClipBar::slotMoveBegin()
{
    qInfo() << "LLLLL===move begin";
    // Hovering stays off for the whole drag; slotMoveOver turns it on again even when no piece is
    // selected.
    setItemsHoverEnabled(false);
    if (m_pCurrentItem)
        emit signalPauseClip(m_pCurrentItem->segmentId());
    emit signalTrackOperation(QStringLiteral("drag_bar"), false);
}

void VideoClipBar::slotMovePointer(QPointF movePos)
{
    if (!m_pPointerItem)
        return;
    const ClipPointerDrag::Step step = ClipPointerDrag::dragStep(m_itemMap, m_pCurrentItem, *m_pPointerItem, movePos);
    if (step.kind == ClipPointerDrag::Step::None)
        return;
    movePointer(step.pointerPos);
    activatePointer();
    step.item->movePointerTo(step.markerPos);
    m_iPointerTime = step.time;
    const bool heldAtEnd = step.kind == ClipPointerDrag::Step::AtKeptEnd;
    // Dragging into another piece selects it paused and sends no seek from here: initClipOver does
    // that once the clip is ready. A pointer held at a kept end does not change the selection.
    if (!heldAtEnd && step.item != m_pCurrentItem) {
        m_bSwitching = true;
        setItemSelected(step.item, false, -1);
        return;
    }
    // While a clip is being changed, ordinary drag steps just update m_iPointerTime, which
    // initClipOver then uses; the position at a kept end is sent even then.
    if (heldAtEnd || !m_bSwitching)
        emit signalRelocatePosition(step.id, m_iPointerTime, false);
}

void VideoClipBar::slotMoveOver()
{
    setItemsHoverEnabled(true);
    if (!m_pCurrentItem)
        return;
    qInfo() << "LLLLL===move over : " << m_iPointerTime;
    emit signalRelocatePosition(m_pCurrentItem->segmentId(), m_iPointerTime, m_bPlaying);
}

void VideoClipBar::slotRelocate(QPointF scenePos, qint64 iTime, bool bNormal)
{
    // The clicked item is known from sender() alone, so the slot does nothing when it is called
    // directly.
    auto *item = qobject_cast<VideoSegmentItem *>(sender());
    if (!item)
        return;
    if (item->segmentLength() <= 0) {
        qInfo() << "the clicked segment has no length, the click is ignored";
        return;
    }
    // This must come before m_iPointerTime is set: for a newly selected piece it puts the time at
    // the kept start, which the clicked time then replaces.
    setItemSelected(item, false, -1);
    updateDeleteState();
    movePointer(scenePos);
    m_iPointerTime = iTime;
    emit signalRelocatePosition(item->segmentId(), iTime, bNormal && m_bPlaying);
}

bool VideoClipBar::findItemAt(const QPointF &scenePos, QString &id) const
{
    // Unlike findSegmentIndex, a miss overwrites id, with an empty string.
    id = ClipPointerDrag::pieceAt(m_itemMap, scenePos);
    return !id.isEmpty();
}
