/*
 * Shows recorded pieces as a row of boxes in one graphics scene, with a pointer at the play
 * position, and applies split, delete, restore, trim, undo and redo to them. The piece list is the
 * data and the scene items are its picture: refresh deletes the items and builds them again from
 * the list, so item pointers don't outlive it. Gestures arrive as signals from the scene and the
 * items; the slots move the pointer, store the current time and ask the owner by signal to seek.
 * Piece times share one axis along the recording, so a time alone can find its piece. An edit
 * hands the history the list as it was before the change, then sends the button states again.
 */
#include "VideoEditingBarWidget.h"

#include "studiodesk/recordmanager/ClipPieces.h"
#include "studiodesk/recordmanager/ClipStripLayout.h"
#include "studiodesk/recordmanager/VideoClipBar.h"
#include "studiodesk/recordmanager/VideoEditingGraphicsScene.h"
#include "studiodesk/recordmanager/VideoSegmentItem.h"
#include "studiodesk/sceneshow/graphicspart/PointerItem.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QGraphicsView>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// The body's top and height leave an equal band below it: 10 + 50 + 10 = 70.
constexpr int kEditingBarHeight = 70;
constexpr qreal kBodyTop = 10;
constexpr qreal kBodyHeight = 50;
constexpr qint64 kStepMs = 500;
// Holds no alpha byte. QColor built from a QRgb ignores alpha and is opaque, so the wave comes out
// as 0xFFCACACB.
const QRgb kGreyWave = 0xCACACB;

} // namespace

VideoEditingBarWidget::VideoEditingBarWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kEditingBarHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pView = ClipStripLayout::makeSegmentView(this);
    m_pView->installEventFilter(this);
    layout->addWidget(m_pView);

    m_pScene = new VideoEditingGraphicsScene(this);
    connect(m_pScene, &VideoEditingGraphicsScene::signalRelocatePointer, this,
            &VideoEditingBarWidget::slotRelocatePointer);
    connect(m_pScene, &VideoEditingGraphicsScene::signalMovePointer, this, &VideoEditingBarWidget::slotMovePointer);
    // Questions the scene asks while it handles an event: answered at once.
    connect(m_pScene, &VideoEditingGraphicsScene::signalVerifyPointerPos, this,
            &VideoEditingBarWidget::slotVerifyPointerPos, Qt::DirectConnection);
    connect(m_pScene, &VideoEditingGraphicsScene::signalPressedOnHandle, this,
            &VideoEditingBarWidget::slotPressedOnHandle, Qt::DirectConnection);
    connect(m_pScene, &VideoEditingGraphicsScene::signalMoveOver, this, &VideoEditingBarWidget::slotMoveOver);
    connect(m_pScene, &VideoEditingGraphicsScene::signalMoveBegin, this, &VideoEditingBarWidget::slotMoveBegin);
    m_pScene->setSceneRect(0, 0, m_pView->width(), m_pView->height());
    m_pView->setScene(m_pScene);
    m_pView->show();
}

bool VideoEditingBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pView && event->type() == QEvent::Resize) {
        // The scene rect has to be set before refresh, which takes the usable row width from the
        // scene's width. The event still goes on to the base class, so the view handles its own
        // resize.
        m_pScene->setSceneRect(0, 0, m_pView->width(), m_pView->height());
        refresh(false, true);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The row and its picture.

void VideoEditingBarWidget::newSegmentRecorded(SegmentData &piece, const QString picturePath)
{
    qInfo() << "new segment recorded, start" << piece.start << "end" << piece.end << "normal start"
            << piece.normalStart << "normal end" << piece.normalEnd;
    if (!m_pScene || !m_pView)
        return;
    m_strPicturePath = picturePath;
    // The total and the list must both hold the new piece before refresh, because each box's width
    // is its share of the total.
    m_iTotalLength = SegmentData::sum(m_iTotalLength, piece.extentLength());
    m_segmentList.append(piece);
    refresh(true, false);
    keptDuration();
    // The history has to know the piece before sendUndoRedoState reads its counts.
    m_history.addRecordedPiece(piece);
    sendClipState();
    sendDeleteState();
    sendUndoRedoState();
}

// Rebuilds the whole row. With bNewSegment the last piece becomes current and the media is sought
// to its kept start; otherwise the play position and, if its id is still in the row, the current
// piece are kept. An empty row or a total of zero leaves an empty scene and no current piece.
void VideoEditingBarWidget::refresh(bool bNewSegment, bool bResized)
{
    // The id is copied now because the item that holds it is deleted with the scene's contents
    // below.
    const QString currentId = m_pSelectItem ? m_pSelectItem->segmentId() : QString();
    m_dUsableWidth = ClipStripLayout::availableWidth(m_pScene->width());
    // The picture is scaled again only for a new piece or a new width; a split or an undo cuts new
    // slices from the one already scaled. A missing file makes the boxes appear without a wave.
    if (m_strPicturePath.isEmpty() || !QFileInfo::exists(m_strPicturePath))
        m_bPictureInvalid = true;
    else if (bNewSegment || bResized)
        generateCorrespondImages(m_strPicturePath);
    m_items.clear();
    // QGraphicsScene::clear deletes the items it holds. Taking the pointer out first hands it back
    // to this widget, so the same one can be added again after the boxes.
    if (m_pPointerItem)
        m_pScene->removeItem(m_pPointerItem);
    m_pScene->clear();
    m_pSelectItem = nullptr;
    if (m_iTotalLength <= 0 || m_segmentList.isEmpty())
        return;
    layOutItems();
    if (!m_pPointerItem)
        m_pPointerItem = new PointerItem;
    m_pScene->addItem(m_pPointerItem);
    m_pScene->update();
    if (!bNewSegment) {
        qInfo() << "refresh keeps the play position" << m_iCurrentTime;
        locatePointerToTime(m_iCurrentTime, currentId);
        return;
    }
    VideoSegmentItem *last = m_items.value(m_segmentList.last().id);
    if (!last)
        return;
    select(last);
    movePointer(QPointF(last->sceneBodyRect().left(), 0), true);
    m_iCurrentTime = m_segmentList.last().normalStart;
    emit signalRelocateMediaPosition(m_iCurrentTime, true);
}

// One picture over all pieces: each item gets the slice under its body.
void VideoEditingBarWidget::layOutItems()
{
    const bool pictures = !m_bPictureInvalid && !m_picture.isNull() && !m_greyPicture.isNull();
    qreal x = 0;
    int offset = 0;
    for (const SegmentData &piece : qAsConst(m_segmentList)) {
        // Box width is the piece's share of the usable row: 4000 ms out of 10000 ms in a row 500
        // pixels wide gives 200. The full extent counts, not the kept part, so trimming doesn't
        // change a box's width.
        const double width = double(piece.extentLength()) * m_dUsableWidth / double(m_iTotalLength);
        auto *item = new VideoSegmentItem(
            QRectF(x + ClipStripLayout::kMargin, kBodyTop, width, kBodyHeight), piece);
        if (pictures) {
            const QRect slice(offset, 0, int(width), m_picture.height());
            item->setImages(m_picture.copy(slice), m_greyPicture.copy(slice));
        }
        connect(item, &VideoSegmentItem::signalReLocate, this, &VideoEditingBarWidget::slotRelocate);
        connect(item, &VideoSegmentItem::signalAdjustHead, this, &VideoEditingBarWidget::slotAdjustHead);
        connect(item, &VideoSegmentItem::signalAdjustTail, this, &VideoEditingBarWidget::slotAdjustTail);
        connect(item, &VideoSegmentItem::signalPause, this, &VideoEditingBarWidget::signalPause);
        connect(item, &VideoSegmentItem::signalSegmentStateChanged, this,
                &VideoEditingBarWidget::slotUpdateSegmentState);
        m_pScene->addItem(item);
        // If an id occurs twice, the map keeps the first item in row order, and lookups by id
        // reach that one.
        if (!m_items.contains(piece.id))
            m_items.insert(piece.id, item);
        // Box position and slice offset both advance by the whole pixels of the width, which keeps
        // the wave under its own box: a width of 166.7 moves both from 0 to 166.
        x = qFloor(x + width);
        offset += int(width);
    }
}

// Prepares the normal and the grey picture for the whole row. A failure sets the invalid flag,
// which layOutItems checks before it uses either picture; the next successful load clears it.
void VideoEditingBarWidget::generateCorrespondImages(const QString &path)
{
    QImage loaded(path);
    if (loaded.isNull()) {
        qInfo() << "the audio picture exist but load failed : " << path;
        m_bPictureInvalid = true;
        return;
    }
    // The aspect ratio is dropped on purpose: the picture has to span exactly the row's width so
    // that a pixel column in it matches a position in the row.
    m_picture = loaded.scaled(int(m_dUsableWidth), int(kBodyHeight), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_picture.isNull() || m_picture.width() <= 0 || m_picture.height() <= 0) {
        m_bPictureInvalid = true;
        qInfo() << "the scaled picture is invalid";
        return;
    }
    m_bPictureInvalid = false;
    // A QImage made from size and format starts with undefined pixels, so the loop has to write
    // every one, the empty ones as 0.
    m_greyPicture = QImage(m_picture.size(), m_picture.format());
    bool anySet = false;
    for (int y = 0; y < m_picture.height(); ++y) {
        for (int x = 0; x < m_picture.width(); ++x) {
            // Any value other than 0, which is transparent black, counts as wave. A picture
            // without a single such pixel is logged below but still used.
            const bool set = m_picture.pixel(x, y) != 0;
            anySet = anySet || set;
            m_greyPicture.setPixel(x, y, set ? QColor(QRgb(kGreyWave)).rgba() : 0);
        }
    }
    if (!anySet)
        qInfo() << "the audio picture exist but no data : " << path;
}

// ---- States for the owner's buttons.

void VideoEditingBarWidget::sendClipState()
{
    // A split adds one piece, so it is offered up to 59 pieces and refused at 60. Having no
    // current piece doesn't disable it; a deleted current piece does.
    if (m_segmentList.size() < VideoClipBar::kMaxSegmentCount) {
        emit signalEnableClip(!(m_pSelectItem && m_pSelectItem->segmentState() == SegmentData::Deleted));
    } else {
        emit signalEnableClip(false);
        emit signalReachMaxSegmentCount(true);
    }
    emit signalReachMaxSegmentCount(false);
}

void VideoEditingBarWidget::sendDeleteState()
{
    // A deleted current piece gets restore instead of delete. Otherwise delete is enabled only
    // while more than one valid piece is left, so the button can't empty the row.
    if (m_pSelectItem && m_pSelectItem->segmentState() == SegmentData::Deleted) {
        emit signalShowRestore();
        return;
    }
    emit signalShowDelete(getValidSegmentCount() > 1);
}

void VideoEditingBarWidget::sendUndoRedoState()
{
    emit signalEnableUndo(m_history.undoCount() > 0);
    emit signalEnableRedo(m_history.redoCount() > 0);
}

// Tells the owner the kept length as well as returning it; the edits call it for the signal alone.
qint64 VideoEditingBarWidget::keptDuration()
{
    const qint64 kept = keptLengthBefore(m_segmentList, m_segmentList.size());
    emit signalNormalDurationChanged(kept);
    return kept;
}

int VideoEditingBarWidget::getValidSegmentCount() const
{
    return ClipPieces::validCount(m_segmentList);
}

qint64 VideoEditingBarWidget::getFirstValidStart() const
{
    return ClipPieces::firstValidStart(m_segmentList);
}

// The former item is deselected first so that one box at a time is marked. The current item must
// be set before the two state signals go out, since both read it.
void VideoEditingBarWidget::select(VideoSegmentItem *item)
{
    if (m_pSelectItem && m_pSelectItem != item)
        m_pSelectItem->setSegmentSelected(false);
    item->setSegmentSelected(true);
    m_pSelectItem = item;
    sendClipState();
    sendDeleteState();
}

// Does nothing until the first refresh with pieces has made the pointer. It changes only the
// picture: the callers set m_iCurrentTime themselves.
void VideoEditingBarWidget::movePointer(const QPointF &pos, bool active)
{
    if (!m_pPointerItem)
        return;
    m_pPointerItem->setPos(pos);
    m_pPointerItem->setState(active);
}

// ---- Edits.

bool VideoEditingBarWidget::adjustClipTime(const QString &id, qint64 &time) const
{
    const int index = ClipPieces::indexOf(m_segmentList, id);
    if (index < 0) {
        qInfo() << "there must be something wrong";
        return false;
    }
    return ClipPieces::checkSplit(m_segmentList.at(index), time);
}

// Puts the halves where the piece was, so the order holds: splitting B in A, B, C removes index 1
// and inserts at 1 and 2, giving A, B1, B2, C. An unknown id leaves the list as it was. The scene
// is untouched, so the caller has to refresh.
bool VideoEditingBarWidget::reManageVideData(const QString &id, const QList<SegmentData> &halves)
{
    const int index = ClipPieces::indexOf(m_segmentList, id);
    if (index < 0) {
        qInfo() << "can not find the segment data";
        return false;
    }
    m_segmentList.removeAt(index);
    for (int i = 0; i < halves.size(); ++i)
        m_segmentList.insert(index + i, halves.at(i));
    return true;
}

void VideoEditingBarWidget::pushEdit(const SegmentList &before)
{
    m_history.recordEdit(before);
}

void VideoEditingBarWidget::clipCurrentVideo(bool bPause)
{
    if (!m_pSelectItem) {
        qInfo() << "the selected item is null";
        return;
    }
    const QString id = m_pSelectItem->segmentId();
    qint64 time = m_iCurrentTime;
    // Checked before the pause, so a refused split doesn't interrupt playing.
    if (!adjustClipTime(id, time))
        return;
    if (bPause)
        emit signalPause();
    VideoSegmentItem *item = m_items.value(id);
    if (!item) {
        qInfo() << "can not find the segment";
        return;
    }
    const QList<SegmentData> halves = item->splitSegment(time);
    if (halves.size() != 2) {
        qInfo() << "clip error, the clipped count is : " << halves.size();
        return;
    }
    // Copied before the list changes, but given to the history only once the split is complete; a
    // split that gives up on the way adds no undo step.
    const SegmentList snapshot = m_segmentList;
    if (!reManageVideData(id, halves))
        return;
    // This deletes the item that was split, so the right half is looked up afresh by its id. It
    // becomes the current piece, with the pointer at the cut.
    refresh(false, false);
    VideoSegmentItem *right = m_items.value(halves.at(1).id);
    if (!right || !m_pPointerItem) {
        qInfo() << "can not find the current item";
        return;
    }
    select(right);
    movePointer(right->pointerPosForTime(time), true);
    m_iCurrentTime = time;
    emit signalRelocateMediaPosition(time, true);
    pushEdit(snapshot);
    sendUndoRedoState();
    sendDeleteState();
    sendClipState();
    emit signalTrackOperation(QStringLiteral("split"), true);
}

void VideoEditingBarWidget::deleteCurrentSegment(bool bLocate)
{
    if (!m_pSelectItem) {
        qInfo() << "no seleted segment";
        return;
    }
    const int index = ClipPieces::indexOf(m_segmentList, m_pSelectItem->segmentId());
    if (index < 0) {
        qInfo() << "no segment index of selected one";
        return;
    }
    // Must come before setDeleted, so that undo gets the list with the piece still kept.
    pushEdit(m_segmentList);
    m_pSelectItem->setDeleted(true);
    if (bLocate) {
        // The search starts at the deleted piece's end to reach the next kept one. Deleting 0 to
        // 4000 before a piece kept from 4500 in 4000 to 7000 starts at 4000 and lands on 4500.
        // With no kept piece behind, the pointer goes to the end of the last kept piece in the
        // row.
        qint64 time = m_segmentList.at(index).end;
        QString uid;
        if (!playablePlace(time, uid)) {
            locateNormalEnd();
        } else {
            emit signalRelocateMediaPosition(time, false);
            updatePointerPosByTime(time);
            if (m_pPointerItem)
                m_pPointerItem->setState(true);
        }
    } else if (m_pPointerItem) {
        m_pPointerItem->setState(false);
    }
    keptDuration();
    sendUndoRedoState();
    sendDeleteState();
    sendClipState();
}

void VideoEditingBarWidget::restoreCurrentSegment()
{
    if (!m_pSelectItem) {
        qInfo() << "no seleted segment";
        return;
    }
    pushEdit(m_segmentList);
    m_pSelectItem->setDeleted(false);
    if (m_pPointerItem) {
        // The pointer may stand anywhere in the row by now, so it becomes active only if its
        // centre lies in the restored piece's kept part.
        const bool inside = m_pSelectItem->normalSceneRect(false).contains(m_pPointerItem->getSceneCenter());
        m_pPointerItem->setState(inside);
        if (inside)
            m_pSelectItem->movePointerTo(m_pPointerItem->getSceneCenter());
    }
    keptDuration();
    sendUndoRedoState();
    sendDeleteState();
    sendClipState();
}

// Brings the list in line with a state an item reports. Whole and Deleted both reset the kept
// range to the full extent: a piece from 1000 to 5000 kept from 2000 to 4000 goes back to 1000 to
// 5000, and this entry no longer holds the trim.
void VideoEditingBarWidget::slotUpdateSegmentState(QString uid, int state)
{
    const int index = ClipPieces::indexOf(m_segmentList, uid);
    if (index < 0)
        return;
    SegmentData &piece = m_segmentList[index];
    piece.state = state;
    if (state == SegmentData::Whole || state == SegmentData::Deleted) {
        piece.normalStart = piece.start;
        piece.normalEnd = piece.end;
    }
}

void VideoEditingBarWidget::slotAdjustHead(QString uid, qint64 normalStart, int state)
{
    adjustEdge(uid, normalStart, state, true);
}

void VideoEditingBarWidget::slotAdjustTail(QString uid, qint64 normalEnd, int state)
{
    adjustEdge(uid, normalEnd, state, false);
}

// Shared by both trim slots; value is the new kept start when head is true, else the new kept end.
void VideoEditingBarWidget::adjustEdge(const QString &uid, qint64 value, int state, bool head)
{
    if (!m_pPointerItem) {
        qInfo() << "pointer item is null";
        return;
    }
    VideoSegmentItem *item = m_items.value(uid);
    if (!item) {
        qInfo() << "can not find the item";
        return;
    }
    const QRectF kept = item->normalSceneRect(false);
    // If the kept part doesn't cover the pointer, the pointer goes to the trimmed edge and the
    // media is sought there. This comes before the check for an unchanged value, so it can happen
    // without an edit.
    if (!kept.contains(m_pPointerItem->getSceneCenter())) {
        const qreal x = head ? kept.left() : kept.right();
        m_pPointerItem->setPos(x, 0);
        item->movePointerTo(QPointF(x, kept.center().y()));
        m_iCurrentTime = value;
        emit signalRelocateMediaPosition(value, true);
    }
    // An edge that ends where it was makes no history entry.
    const int index = ClipPieces::indexOf(m_segmentList, uid);
    if (index < 0 || (head ? m_segmentList.at(index).normalStart : m_segmentList.at(index).normalEnd) == value)
        return;
    const SegmentList snapshot = m_segmentList;
    SegmentData &piece = m_segmentList[index];
    (head ? piece.normalStart : piece.normalEnd) = value;
    piece.state = state;
    keptDuration();
    emit signalTrackOperation(head ? QStringLiteral("nudge_left") : QStringLiteral("nudge_right"), true);
    pushEdit(snapshot);
    sendUndoRedoState();
    sendDeleteState();
    sendClipState();
}

void VideoEditingBarWidget::undo(bool bPause)
{
    qInfo() << "undo at" << m_iCurrentTime;
    stepHistory(true, bPause);
}

void VideoEditingBarWidget::redo(bool bPause)
{
    stepHistory(false, bPause);
}

void VideoEditingBarWidget::stepHistory(bool back, bool bPause)
{
    // The pause goes out even when there is no step to take.
    if (bPause)
        emit signalPause();
    const int available = back ? m_history.undoCount() : m_history.redoCount();
    if (available == 0) {
        qInfo() << (back ? "click undo do nothing, undo list is :" : "click redo do nothing, redo list is :")
                << available;
        return;
    }
    // The current list is handed over with the call, and the returned one replaces it whole. The
    // items still show the old list until refresh.
    m_segmentList = back ? m_history.undo(m_segmentList) : m_history.redo(m_segmentList);
    refresh(false, false);
    keptDuration();
    emit signalTrackOperation(back ? QStringLiteral("undo") : QStringLiteral("redo"), true);
    sendUndoRedoState();
    sendDeleteState();
    sendClipState();
}

// ---- The play position.

// Within a piece's extent, on to the next piece's when the kept part is behind.
bool VideoEditingBarWidget::playablePlace(qint64 &time, QString &uid) const
{
    for (const SegmentData &piece : m_segmentList) {
        // The end is exclusive here: with pieces 0 to 4000 and 4000 to 7000, time 4000 belongs to
        // the second. pieceAt includes the end and gives the first.
        if (!(piece.start <= time && time < piece.end))
            continue;
        if (!piece.isDeleted() && piece.normalEnd >= time) {
            time = qMax(time, piece.normalStart);
            uid = piece.id;
            return true;
        }
        // Moving the time to this piece's end lets the next pass match the following piece, which
        // works only if that one starts there or earlier. With 0 to 4000 kept up to 3000, time
        // 3200 becomes 4000. On a false return the time may have been moved, so it isn't a usable
        // position.
        time = piece.end;
    }
    return false;
}

bool VideoEditingBarWidget::pieceAt(qint64 &time, QString &uid) const
{
    for (const SegmentData &piece : m_segmentList) {
        if (piece.start <= time && time <= piece.end) {
            // Deleted pieces are found too; only a trimmed one moves the time, so 3500 becomes
            // 3000 when the kept part ends there. The qMax keeps qBound's upper limit from falling
            // below its lower one.
            if (piece.state == SegmentData::Trimmed)
                time = qBound(piece.normalStart, time, qMax(piece.normalStart, piece.normalEnd));
            uid = piece.id;
            return true;
        }
    }
    return false;
}

// The piece a search found becomes current; a time it moved is sought.
VideoSegmentItem *VideoEditingBarWidget::selectFound(qint64 time, qint64 asked, const QString &uid)
{
    // A seek is asked for only when the search changed the time, so a position that already fits
    // moves the pointer without a seek.
    if (time != asked)
        emit signalRelocateMediaPosition(time, true);
    VideoSegmentItem *item = m_items.value(uid);
    if (!item) {
        qInfo() << "there must be something wrong";
        return nullptr;
    }
    select(item);
    return item;
}

// Follows the time through the kept parts, skipping deleted pieces and trimmed tails. When nothing
// kept is left behind it, the pointer stops at the last kept end.
void VideoEditingBarWidget::updatePointerPosByTime(qint64 time)
{
    const qint64 asked = time;
    QString uid;
    if (!playablePlace(time, uid)) {
        locateNormalEnd();
        return;
    }
    VideoSegmentItem *item = selectFound(time, asked, uid);
    if (!item)
        return;
    movePointer(item->pointerPosForTime(time), item->containsTime(time));
    m_iCurrentTime = time;
}

void VideoEditingBarWidget::locatePointerToTime(qint64 time, QString uid)
{
    const qint64 asked = time;
    // A given id that is still in the row wins, even if the time lies outside that piece. After a
    // split or an undo the id may be gone, and the time then finds the piece. If neither does,
    // pointer and time stay as they are.
    if (uid.isEmpty() || !m_items.contains(uid))
        pieceAt(time, uid);
    VideoSegmentItem *item = selectFound(time, asked, uid);
    if (!item)
        return;
    // On a deleted piece the pointer keeps its place, and containsTime decides whether it is
    // active. Outside the kept part of any other piece, the position is clamped and the media
    // follows if that changed the time.
    if (item->containsTime(time) || item->segmentState() == SegmentData::Deleted) {
        movePointer(item->pointerPosForTime(time), item->containsTime(time));
    } else {
        const qint64 before = time;
        movePointer(item->clampedPointerPos(time), true);
        if (time != before)
            emit signalRelocateMediaPosition(time, true);
    }
    m_iCurrentTime = time;
}

void VideoEditingBarWidget::locateNormalEnd()
{
    emit signalPause();
    // Searches from the back, since trailing pieces may be deleted. It asks for a pause but no
    // seek, and leaves the pointer as active as it was.
    for (int i = m_segmentList.size() - 1; i >= 0; --i) {
        const SegmentData &piece = m_segmentList.at(i);
        if (piece.isDeleted())
            continue;
        VideoSegmentItem *item = m_items.value(piece.id);
        if (!item)
            break;
        select(item);
        movePointer(item->pointerPosForTime(piece.normalEnd), m_pPointerItem && m_pPointerItem->isActive());
        m_iCurrentTime = piece.normalEnd;
        return;
    }
    qInfo() << "there must be something wrong";
}

// An empty row has no last piece to put the line on.
void VideoEditingBarWidget::playOver()
{
    if (m_segmentList.isEmpty())
        return;
    const SegmentData &last = m_segmentList.last();
    VideoSegmentItem *item = m_items.value(last.id);
    if (!item) {
        qInfo() << "there must be something wrong";
        return;
    }
    select(item);
    movePointer(item->pointerPosForTime(last.normalEnd), m_pPointerItem && m_pPointerItem->isActive());
    m_iCurrentTime = last.normalEnd;
}

void VideoEditingBarWidget::displayClipPosition()
{
    if (!m_pPointerItem || !m_pSelectItem)
        return;
    VideoSegmentItem *item = m_items.value(m_pSelectItem->segmentId());
    if (!item) {
        qInfo() << "can not find the item";
        return;
    }
    qint64 time = m_iCurrentTime;
    adjustClipTime(item->segmentId(), time);
    movePointer(item->pointerPosForTime(time), m_pPointerItem->isActive());
    m_iCurrentTime = time;
}

void VideoEditingBarWidget::stepTo(qint64 target)
{
    updatePointerPosByTime(target);
    if (m_pPointerItem)
        m_pPointerItem->setState(true);
    // updatePointerPosByTime seeks only when it had to move the time, so the step sends its own
    // seek.
    emit signalRelocateMediaPosition(target, true);
}

void VideoEditingBarWidget::moveForward()
{
    if (!m_pSelectItem || m_segmentList.isEmpty())
        return;
    if (m_iCurrentTime >= m_segmentList.last().normalEnd) {
        qInfo() << "the play position is at the end already" << m_iCurrentTime;
        return;
    }
    const int index = ClipPieces::indexOf(m_segmentList, m_pSelectItem->segmentId());
    if (index < 0)
        return;
    const SegmentData &piece = m_segmentList.at(index);
    qint64 target = m_iCurrentTime + kStepMs;
    // One millisecond short counts as the end too, because moveBackward enters a piece at its kept
    // end minus 1. From 3999 or 4000 in a piece kept up to 4000, the step goes to the next
    // undeleted piece's kept start.
    if (piece.normalEnd == m_iCurrentTime || piece.normalEnd == m_iCurrentTime + 1 || piece.isDeleted()) {
        int next = index + 1;
        while (next < m_segmentList.size() && m_segmentList.at(next).isDeleted())
            ++next;
        if (next >= m_segmentList.size())
            return;
        target = m_segmentList.at(next).normalStart;
    } else if (piece.normalEnd < m_iCurrentTime + kStepMs) {
        // A step past the kept end stops on it first: 3700 goes to 4000, not 4200. It doesn't use
        // stepTo, whose search would give a time equal to the piece's end to the next piece; here
        // the current piece stays selected.
        target = piece.normalEnd;
        if (!m_pPointerItem)
            return;
        if (target >= m_segmentList.last().normalEnd) {
            locateNormalEnd();
            return;
        }
        movePointer(m_pSelectItem->pointerPosForTime(target), true);
        m_iCurrentTime = target;
        emit signalRelocateMediaPosition(target, true);
        return;
    }
    stepTo(target);
}

void VideoEditingBarWidget::moveBackward()
{
    if (!m_pSelectItem || m_segmentList.isEmpty() || m_segmentList.first().normalStart >= m_iCurrentTime)
        return;
    const int index = ClipPieces::indexOf(m_segmentList, m_pSelectItem->segmentId());
    if (index < 0)
        return;
    const SegmentData &piece = m_segmentList.at(index);
    qint64 target = qMax<qint64>(0, m_iCurrentTime - kStepMs);
    if (piece.normalStart == m_iCurrentTime || piece.isDeleted()) {
        int previous = index - 1;
        while (previous >= 0 && m_segmentList.at(previous).isDeleted())
            --previous;
        if (previous < 0)
            return;
        // The minus 1 keeps the time inside the previous piece, as playablePlace excludes a
        // piece's end: for a kept end of 4000 the target is 3999.
        target = m_segmentList.at(previous).normalEnd - 1;
    } else {
        // A step doesn't cross the kept start: from 4300 in a piece kept from 4000 it stops at
        // 4000, and the next one enters the previous piece.
        target = qMax(target, piece.normalStart);
    }
    stepTo(target);
}

// ---- Gestures from the scene and the items.

void VideoEditingBarWidget::slotPressedOnHandle(QPointF scenePos, bool &bOnHandle)
{
    if (!m_pSelectItem) {
        qInfo() << "press without a current piece";
        return;
    }
    bOnHandle = m_pSelectItem->isOnHandle(scenePos);
}

void VideoEditingBarWidget::slotVerifyPointerPos(QPointF scenePos, bool &bValid, QString &uid)
{
    if (!m_pPointerItem || !m_pSelectItem)
        return;
    const QRectF line(m_pPointerItem->pos(), QSizeF(1, kEditingBarHeight));
    // The pointer's own line, one pixel wide over the full height, is tested before the boxes. On
    // a deleted current piece it ends the search without an answer, and the caller's values stay
    // as they were.
    if (line.contains(scenePos)) {
        if (m_pSelectItem->segmentState() != SegmentData::Deleted) {
            bValid = true;
            uid = m_pSelectItem->segmentId();
        }
        return;
    }
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it.value()->isOnNormalPart(scenePos)) {
            bValid = true;
            uid = it.key();
            return;
        }
    }
}

void VideoEditingBarWidget::slotRelocatePointer(QPointF scenePos, QString uid)
{
    if (!m_pPointerItem)
        return;
    // The line moves even when the id is unknown, but then neither the selection nor the current
    // time changes.
    m_pPointerItem->setPos(scenePos.x(), 0);
    VideoSegmentItem *item = m_items.value(uid);
    if (!item)
        return;
    select(item);
    const QRectF kept = item->normalSceneRect(true);
    m_pPointerItem->setState(kept.contains(m_pPointerItem->getSceneCenter()));
    item->movePointerTo(QPointF(scenePos.x(), kept.center().y()));
    m_iCurrentTime = item->timeAtScenePos(scenePos);
    emit signalRelocateMediaPosition(m_iCurrentTime, true);
}

void VideoEditingBarWidget::setItemsHover(bool enabled)
{
    for (VideoSegmentItem *item : qAsConst(m_items))
        item->setHoverEnabled(enabled);
}

void VideoEditingBarWidget::slotMoveBegin()
{
    // Hover stays off for the whole drag; slotMoveOver has to follow to turn it on again.
    setItemsHover(false);
    emit signalPause();
    emit signalTrackOperation(QStringLiteral("drag_bar"), false);
}

void VideoEditingBarWidget::slotMoveOver()
{
    setItemsHover(true);
}

void VideoEditingBarWidget::slotMovePointer(QPointF movePos)
{
    if (!m_pPointerItem)
        return;
    const QPointF onLine(movePos.x(), m_pPointerItem->y());
    // The probe takes its height from the pointer's centre, so only the horizontal movement counts
    // and the mouse may drift above or below the boxes.
    const QPointF probe(movePos.x(), m_pPointerItem->getSceneCenter().y());
    for (VideoSegmentItem *item : qAsConst(m_items)) {
        if (!item->isOnNormalPart(probe))
            continue;
        m_pPointerItem->setPos(onLine);
        select(item);
        m_pPointerItem->setState(true);
        item->movePointerTo(probe);
        m_iCurrentTime = item->timeAtScenePos(probe);
        emit signalRelocateMediaPosition(m_iCurrentTime, true);
        return;
    }
    if (!m_pSelectItem)
        return;
    // Off every kept part: the line stops at the current piece's kept edge.
    QPointF edge;
    qint64 time = 0;
    const bool right = m_pPointerItem->x() < movePos.x();
    const bool found = right ? m_pSelectItem->normalEndPoint(edge, time) : m_pSelectItem->normalStartPoint(edge, time);
    // Once the line rests on the edge, further moves outside ask for no more seeks: with the edge
    // at 300, a move to 340 seeks and one to 350 returns here. The 1 is added because
    // qFuzzyCompare is relative and doesn't work against 0.
    if (!found || qFuzzyCompare(edge.x() + 1, m_pPointerItem->x() + 1))
        return;
    movePointer(QPointF(edge.x(), 0), true);
    m_pSelectItem->movePointerTo(edge);
    m_iCurrentTime = time;
    emit signalRelocateMediaPosition(time, true);
}

void VideoEditingBarWidget::slotRelocate(QPointF scenePos, qint64 iTime, bool bNormal)
{
    // The item is taken from sender(), so this has to be reached through an item's signal.
    auto *item = qobject_cast<VideoSegmentItem *>(sender());
    if (!item)
        return;
    select(item);
    sendDeleteState();
    movePointer(scenePos, bNormal);
    m_iCurrentTime = iTime;
    emit signalRelocateMediaPosition(iTime, true);
}

void VideoEditingBarWidget::clearAll()
{
    // Unlike in refresh, the pointer is still in the scene and is deleted with the boxes. It has
    // to be set to null, and the next refresh with pieces makes a new one.
    m_pScene->clear();
    m_pPointerItem = nullptr;
    m_pSelectItem = nullptr;
    m_iCurrentTime = 0;
    m_iTotalLength = 0;
    m_segmentList.clear();
    m_strPicturePath.clear();
    m_items.clear();
    m_history.clear();
}
