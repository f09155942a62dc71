/*
 * Turns pointer events into drag state and works out new rectangles, handing both back as
 * instructions without changing the item itself. A press records the area under it and picks a
 * drag mode; later moves read both to answer with an anchor and a point or with a delta, which
 * anchorResize and move then turn into a rectangle. The mode outlives the release of a real drag
 * until takeDragOperation reads and clears it, whereas a click clears it at once. announce and
 * settle form a pair that merges several rectangle changes into one notification.
 */
#include "ChannelItemDrag.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemGeometry.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelViewRects.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"
#include "studiodesk/sceneshow/graphicspart/ItemAssistWorker.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

const int kDoubleClickMemoryMs = 500;

// The background item's hover sets the cursor of its controls only; its
// window button is never offered.
bool backgroundShowsCursor(int area)
{
    using A = ChannelItemHitArea;
    // Both ranges depend on the numeric order of the hit-area constants: one inserted between the
    // ends of a range gets a cursor on the background too.
    return (area >= A::PreviousPage && area <= A::CameraSettingsButton)
           || (area >= A::MaximizeButton && area <= A::AirPlaySettingsButton) || area == A::BringToTopButton;
}

// The controls the canvas's own hover lights up on the background item.
bool backgroundHoverArea(int area)
{
    using A = ChannelItemHitArea;
    static const int kAreas[] = {A::PreviousPage,         A::NextPage,          A::PlayPause,
                                 A::CameraSettingsButton, A::CircleShapeButton, A::RectShapeButton,
                                 A::AirPlayClipButton,    A::AirPlaySettingsButton};
    return std::find(std::begin(kAreas), std::end(kAreas), area) != std::end(kAreas);
}

} // namespace

// The state, view rectangles and paging are held by reference and must outlive this object.
ChannelItemDrag::ChannelItemDrag(const ChannelItemState &state, const ChannelViewRects &viewRects,
                                 const DocumentPaging &paging)
    : m_state(state)
    , m_viewRects(viewRects)
    , m_paging(paging)
    , m_pRelayThread(new QThread)
    , m_pRelay(new ItemAssistWorker)
{
    // The relay has no parent, since Qt refuses to move an object with a parent to another thread.
    // Its deletion therefore hangs on the thread's finished signal.
    m_pRelay->moveToThread(m_pRelayThread);
    connect(m_pRelayThread, &QThread::finished, m_pRelay, &QObject::deleteLater);
    m_pRelayThread->start(QThread::InheritPriority);
}

ChannelItemDrag::~ChannelItemDrag()
{
    endRelay();
}

// Can be called early and again from the destructor: the exchange leaves the thread pointer null,
// so a second call returns at once. The wait must come before the delete, because destroying a
// QThread that still runs aborts the program. The relay pointer is cleared as well, so relay()
// gives null from here on.
void ChannelItemDrag::endRelay()
{
    if (!m_pRelayThread)
        return;
    m_pRelayThread->quit();
    m_pRelayThread->wait();
    delete std::exchange(m_pRelayThread, nullptr);
    m_pRelay = nullptr;
}

// Relies on the anchor constants being contiguous from LeftTop to Left.
bool ChannelItemDrag::isAnchor(int area)
{
    return area >= LeftTop && area <= Left;
}

int ChannelItemDrag::currentAnchor() const
{
    return isAnchor(m_iPressedArea) ? m_iPressedArea : NoArea;
}

// Without a drag the answer is empty, so the bounds are not refreshed for nothing. The pressed
// area is left to the caller.
ChannelItemDrag::Move ChannelItemDrag::endDrag()
{
    Move move;
    if (m_iDragMode == NoDrag)
        return move;
    m_iDragMode = NoDrag;
    m_bResizing = false;
    m_bMoving = false;
    move.bounds = true;
    return move;
}

// Shared by both roads. It leaves taken unset: scenePress adds it, while itemPress answers through
// its press field instead.
ChannelItemDrag::Move ChannelItemDrag::startResize(int area)
{
    Move move;
    m_iPressedArea = area;
    m_iDragMode = ResizeDrag;
    m_bResizing = true;
    move.bounds = true;
    return move;
}

// A press on a control or outside the item only records its area, which keeps sceneHover from
// treating the pointer as idle. The popup of the pressed area is spared, so pressing inside an
// open popup does not close it.
ChannelItemDrag::Move ChannelItemDrag::scenePress(const QPointF &, const Probe &probe)
{
    Move move;
    if (!m_state.isEditable())
        return move;
    if (isAnchor(probe.area)) {
        move = startResize(probe.area);
        move.taken = true;
    } else if (probe.area == NoArea && probe.inItem) {
        m_iPressedArea = probe.area;
        m_iDragMode = MoveDrag;
        m_bMoving = true;
        move.bounds = true;
    } else {
        m_iPressedArea = probe.area;
    }
    move.closePopups = true;
    move.keptPopup = probe.area;
    return move;
}

// Only reports the anchor and point; the rectangle is worked out by anchorResize. A body move is
// not taken here, its deltas come from itemMove.
ChannelItemDrag::Move ChannelItemDrag::sceneDrag(const QPointF &scenePoint)
{
    Move move;
    if (!m_state.isEditable() || m_iPressedArea == NoArea || m_iDragMode != ResizeDrag)
        return move;
    move.anchor = m_iPressedArea;
    move.point = scenePoint;
    move.taken = true;
    return move;
}

bool ChannelItemDrag::isBeingMoved() const
{
    return m_state.isEditable() && m_bMoving;
}

// The drag mode stays: the rectangle's announcement tracks the resize and
// then clears it.
ChannelItemDrag::Move ChannelItemDrag::sceneRelease()
{
    Move move;
    if (!m_state.isEditable() || m_iDragMode != ResizeDrag)
        return move;
    move.finished = true;
    move.resized = true;
    m_bResizing = false;
    move.bounds = true;
    m_iPressedArea = NoArea;
    move.taken = true;
    return move;
}

// While idle, an area under the pointer is taken even on the background item, where a control
// outside the short list gets no highlight. With a press or drag under way the highlights stay as
// they are and just the cursor and the pointer-over-item flag are answered.
ChannelItemDrag::Move ChannelItemDrag::sceneHover(const Probe &probe) const
{
    Move move;
    if (m_iPressedArea == NoArea && m_iDragMode == NoDrag) {
        if (probe.area != NoArea) {
            move.hovered = 1;
            if (!m_state.isBackground() || backgroundHoverArea(probe.area)) {
                move.hover = true;
                move.hoverArea = probe.area;
            }
            move.taken = true;
            return move;
        }
        move.clearButtonHover = true;
    }
    if (probe.area != NoArea) {
        move.cursor = ChannelItemGeometry::cursorFor(probe.area);
    } else if (probe.inItem) {
        move.cursor = Qt::ArrowCursor;
        move.hovered = 1;
    } else {
        move.hovered = 0;
    }
    return move;
}

ChannelItemDrag::Move ChannelItemDrag::itemPress(const QGraphicsSceneMouseEvent &event, const Probe &probe)
{
    Move move;
    if (event.button() != Qt::LeftButton)
        return move;
    // Two copies of the press point: one stays fixed for the click test on release, the other
    // advances with each move to give deltas.
    m_ptLastMouse = m_ptPressed = event.scenePos();
    m_iPressedArea = probe.area;
    // The anchor test comes first because an anchor can overlap the item's rectangle, where the
    // press would otherwise start a move.
    if (isAnchor(probe.area)) {
        move = startResize(probe.area);
    } else if (probe.inItem) {
        move.cursor = Qt::ArrowCursor;
        m_iDragMode = MoveDrag;
        m_bMoving = true;
        move.bounds = true;
    } else if (probe.outsideParts || !m_state.active) {
        // An ignored press returns before the mouse flags below are set, so it does not count as
        // pressed by the mouse.
        move.press = Press::Ignore;
        return move;
    }
    m_bPressedByMouse = true;
    m_bClickCandidate = true;
    // NoDrag is left here for a press outside the rectangle but on a part of an active item, such
    // as the tool bar; the base handler gets that one.
    move.press = m_iDragMode == NoDrag ? Press::Base : Press::Taken;
    return move;
}

ChannelItemDrag::Move ChannelItemDrag::itemMove(const QPointF &scenePoint, const Probe &probe)
{
    Move move;
    if (m_iPressedArea != NoArea && m_iDragMode == ResizeDrag) {
        move.anchor = m_iPressedArea;
        move.point = scenePoint;
        return move;
    }
    // A press on a control inside the rectangle also set MoveDrag, but its area is recorded, so
    // dragging on a button or slider does not move the item.
    if (m_iPressedArea != NoArea)
        return move;
    if (m_iDragMode == NoDrag)
        return hoverAt(probe);
    if (m_iDragMode != MoveDrag)
        return move;
    if (m_state.isEditable())
        move.cursor = Qt::ClosedHandCursor;
    move.move = true;
    // The delta counts from the previous event, not from the press: moves to x 100, 104 and 110
    // after a press at 100 give 0, 4 and 6, which add up to the whole way.
    move.delta = scenePoint - m_ptLastMouse;
    m_ptLastMouse = scenePoint;
    return move;
}

// A click ends the drag before the item acts on it.
ChannelItemDrag::Move ChannelItemDrag::itemRelease(const QGraphicsSceneMouseEvent &event)
{
    Move move;
    if (event.button() != Qt::LeftButton)
        return move;
    const QPointF point = event.scenePos();
    // Manhattan length adds both axes: with a drag distance of 10, an offset of (4, 5) gives 9 and
    // is a click, while (5, 5) gives 10 and is a drag.
    m_bClickCandidate = (point - m_ptPressed).manhattanLength() < QApplication::startDragDistance();
    if (m_bClickCandidate) {
        move = endDrag();
        move.click = true;
        move.point = point;
    } else if (m_iDragMode == MoveDrag || m_iDragMode == ResizeDrag) {
        // The mode is kept, unlike after a click, so that takeDragOperation can still name the
        // finished move or resize.
        move.finished = true;
        move.resized = m_iDragMode == ResizeDrag;
        m_bResizing = false;
        m_bMoving = false;
        move.bounds = true;
    }
    m_iPressedArea = NoArea;
    return move;
}

bool ChannelItemDrag::itemDoubleClick(const QGraphicsSceneMouseEvent &event, bool inItem, bool onBarOrPopup)
{
    m_bDoubleClicked = true;
    // With this object as the timer's context, the callback is dropped if the object is destroyed
    // within the delay.
    QTimer::singleShot(kDoubleClickMemoryMs, this, [this] { m_bDoubleClicked = false; });
    return !onBarOrPopup && event.button() == Qt::LeftButton && inItem;
}

ChannelItemDrag::Move ChannelItemDrag::itemHover(const Probe &probe) const
{
    if (m_iPressedArea != NoArea || m_iDragMode != NoDrag)
        return {};
    if (probe.area == NoArea || m_state.isEditable() || backgroundShowsCursor(probe.area))
        return hoverAt(probe);
    return {};
}

ChannelItemDrag::Move ChannelItemDrag::hoverAt(const Probe &probe) const
{
    Move move;
    if (probe.area != NoArea) {
        move.hover = true;
        move.hoverArea = probe.area;
        return move;
    }
    move.clearButtonHover = true;
    move.cursor = Qt::ArrowCursor;
    return move;
}

void ChannelItemDrag::endMaximized()
{
    m_bMaxed = false;
    m_bMaxedDocument = false;
}

void ChannelItemDrag::setRectBeforeMaximized(const QRectF &rect)
{
    // Negated comparisons also reject NaN, which fails every >= test. A rectangle below one unit
    // would leave nothing usable to restore.
    if (!(rect.width() >= 1) || !(rect.height() >= 1))
        return;
    m_rectBeforeMaxed = rect;
    qInfo() << "AAAAA----resetRectBeforeDoubleClickedMaxed:" << rect << "---channelIndex:" << m_state.channelIndex;
}

ChannelItemDrag::RectChange ChannelItemDrag::stored(const QRectF &rect) const
{
    RectChange change;
    change.changed = true;
    change.rect = rect;
    return change;
}

ChannelItemDrag::RectChange ChannelItemDrag::anchorResize(int anchor, const QPointF &point, bool overflow)
{
    if (!isAnchor(anchor) || m_state.isBackground())
        return {};
    // The comparison below is between whole-number rectangles, so a pointer shift too small to
    // change them returns early and keeps the maximised state.
    const QRect current = m_viewRects.itemRect().toRect();
    const QSize canvas = m_viewRects.canvasSize();
    QPointF target = point;
    if (!overflow) {
        const QRectF area = m_viewRects.canvas() ? QRectF(QPointF(0, 0), QSizeF(canvas)) : QRectF();
        // Holds the dragged anchor inside the canvas: on one 1280 wide, a pointer at x 1300 counts
        // as 1280. Without a canvas the target becomes the origin.
        target = QPointF(qBound(area.left(), point.x(), area.right()), qBound(area.top(), point.y(), area.bottom()));
    }
    const QRect rect = ChannelItemGeometry::anchorDragRect(current, anchor, target, canvas, overflow);
    if (rect == current)
        return {};
    endMaximized();
    RectChange change = stored(QRectF(rect));
    change.prepare = !overflow;
    change.bounds = overflow;
    change.outputSize = overflow;
    // The remembered size belongs to the rectangle before this resize, so a later unclip must not
    // bring it back.
    if (overflow)
        m_airplayClip.forget();
    return change;
}

ChannelItemDrag::RectChange ChannelItemDrag::move(const QPointF &delta)
{
    if (!m_state.isEditable())
        return {};
    const QRectF moved = ChannelItemGeometry::movedRect(m_viewRects.itemRect(), delta, m_viewRects.canvasSize());
    const QRect old = m_viewRects.itemRect().toRect();
    // qFuzzyCompare is relative and fails when one side is exactly 0, so 1 is added to both
    // positions: 0 against a tiny rounding error then counts as equal. Sizes are compared
    // directly.
    if (qFuzzyCompare(moved.x() + 1, old.x() + 1.0) && qFuzzyCompare(moved.y() + 1, old.y() + 1.0)
        && qFuzzyCompare(moved.width(), qreal(old.width())) && qFuzzyCompare(moved.height(), qreal(old.height())))
        return {};
    endMaximized();
    RectChange change = stored(moved);
    change.prepare = true;
    change.bounds = true;
    return change;
}

// A document page is out of sight while it changes size, so no stretched
// page shows.
ChannelItemDrag::RectChange ChannelItemDrag::toggleMaximized(bool document)
{
    if (!m_state.isEditable() || !m_state.active)
        return {};
    RectChange change;
    if (!m_bMaxed) {
        m_bMaxed = true;
        // The flag remembers that the page was hidden on the way up, so the restore hides it just
        // in that case.
        if (document && !m_paging.isLongPageScrolling()) {
            m_bMaxedDocument = true;
            change.hideDocument = true;
        }
        m_rectBeforeMaxed = m_viewRects.itemRect();
        change.rect = ChannelItemGeometry::maximisedRect(m_rectBeforeMaxed, m_viewRects.visibleSceneRect(),
                                                         m_state.portrait);
    } else {
        m_bMaxed = false;
        change.rect = m_rectBeforeMaxed;
        if (document && m_bMaxedDocument) {
            m_bMaxedDocument = false;
            change.hideDocument = true;
        }
    }
    change.changed = true;
    change.prepare = true;
    change.bounds = true;
    change.announce = true;
    change.thumbnail = true;
    // Exactly one of slides and outputSize is set: a loaded slide show is resized itself, other
    // sources get a new output size.
    change.slides = m_state.slideShowSource && m_state.sourceLoaded;
    change.outputSize = !change.slides;
    change.display = true;
    return change;
}

ChannelItemDrag::RectChange ChannelItemDrag::snap(const QRectF &rect)
{
    qInfo() << "AAAAA--updateRectForBenchmark--" << rect;
    if (rect.isNull())
        return {};
    // A snapped rectangle replaces what was there before, so neither the maximise nor the clip may
    // later restore an older size.
    endMaximized();
    m_airplayClip.forget();
    RectChange change = stored(rect);
    change.bounds = true;
    change.outputSize = true;
    change.announce = true;
    change.thumbnail = true;
    change.display = true;
    change.slides = true;
    return change;
}

ChannelItemDrag::RectChange ChannelItemDrag::clipSquare(bool clip)
{
    if (m_state.isBackground())
        return {};
    const QRectF target = m_airplayClip.toggle(clip, m_viewRects.itemRect());
    // A null answer from the clip means there is no rectangle to apply.
    if (target.isNull())
        return {};
    // The next double-click then maximises from this rectangle instead of restoring the one saved
    // earlier. The clip's memory is kept, since undoing the clip needs it.
    m_bMaxed = false;
    RectChange change = stored(target);
    change.prepare = true;
    change.bounds = true;
    change.announce = true;
    change.outputSize = true;
    return change;
}

ChannelItemDrag::RectChange ChannelItemDrag::setRect(const QRectF &rect, bool enforceMinimum, bool notify) const
{
    if (!(rect.width() >= 1) || !(rect.height() >= 1) || !std::isfinite(rect.x()) || !std::isfinite(rect.y())) {
        qInfo() << "channel item: rectangle ignored:" << rect;
        return {};
    }
    QRectF target = rect;
    const int minimum = ChannelItemGeometry::kMinimumExtent;
    if (enforceMinimum && (target.width() < minimum || target.height() < minimum))
        target = ChannelItemGeometry::withMinimumExtent(target, m_viewRects.visibleSceneRect().center());
    // Comes after the minimum size so that it has the last word: the background covers the visible
    // area whatever rectangle was asked for.
    if (m_state.isBackground())
        target = QRectF(m_viewRects.visibleSceneRect().toRect());
    RectChange change = stored(target);
    change.prepare = true;
    change.bounds = true;
    change.repaint = true;
    change.announce = notify;
    change.thumbnail = notify;
    return change;
}

// Neither announces nor asks for a thumbnail, so a caller that needs those has to arrange them.
ChannelItemDrag::RectChange ChannelItemDrag::fillCanvas() const
{
    const QRectF canvas = m_viewRects.visibleSceneRect();
    if (canvas.isEmpty())
        return {};
    RectChange change = stored(QRectF(canvas.toRect()));
    change.prepare = true;
    change.bounds = true;
    return change;
}

// Thumbnail requests add up while one announcement is pending: announce(false) returns true, a
// following announce(true) returns false, and settle(false) then returns true because of the
// second call.
bool ChannelItemDrag::announce(bool thumbnail)
{
    m_bThumbnailAfterAnnounce = m_bThumbnailAfterAnnounce || thumbnail;
    if (m_bAnnouncePending)
        return false;
    m_bAnnouncePending = true;
    return true;
}

bool ChannelItemDrag::settle(bool thumbnail)
{
    const bool follows = thumbnail || m_bThumbnailAfterAnnounce;
    // Both flags are cleared together, so the next change starts a new announcement without an old
    // thumbnail request.
    m_bAnnouncePending = false;
    m_bThumbnailAfterAnnounce = false;
    return follows;
}

// Reading clears the mode, so one drag is named once; a second call, or one after a click, gives
// an empty string.
QString ChannelItemDrag::takeDragOperation()
{
    const int mode = std::exchange(m_iDragMode, int(NoDrag));
    if (mode == MoveDrag)
        return QStringLiteral("channelrect_move");
    if (mode == ResizeDrag)
        return QStringLiteral("channelrect_resize");
    return QString();
}
