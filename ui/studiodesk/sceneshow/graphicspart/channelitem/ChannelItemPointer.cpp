/*
 * Turns mouse presses, moves and releases into calls on the host, steered by the pressed area and
 * the drag mode. A press hit-tests the point and fixes both; later moves go to an anchor resize, a
 * body move or plain hovering. The canvas's calls and the item's handlers share these fields, so
 * either road sees what the other began. A release clears the pressed area but keeps the drag
 * mode, and hovering stays off until endDrag() or setDragMode() resets it.
 */
#include "ChannelItemPointer.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QObject>
#include <QTimer>

namespace {

const int kDoubleClickMemoryMs = 500;

bool isPointerAnchor(int area)
{
    // Relies on the enum order: each value from LeftTop to Left counts as a resize anchor.
    return area >= ChannelItemHitArea::LeftTop && area <= ChannelItemHitArea::Left;
}

// The background item's hover sets the cursor of its controls only; its
// window button is never offered.
bool backgroundShowsCursor(int area)
{
    using A = ChannelItemHitArea;
    return (area >= A::PreviousPage && area <= A::CameraSettingsButton)
           || (area >= A::MaximizeButton && area <= A::AirPlaySettingsButton) || area == A::BringToTopButton;
}

} // namespace

ChannelItemPointer::ChannelItemPointer(Host &host, QObject *context)
    : m_host(host)
    , m_context(context)
{
}

int ChannelItemPointer::currentAnchor() const
{
    // The pressed area can also be a button, which is answered as NoArea.
    return isPointerAnchor(m_iPressedArea) ? m_iPressedArea : NoArea;
}

void ChannelItemPointer::endDrag()
{
    if (m_iDragMode == NoDrag)
        return;
    // Mode and flags fall before the host is told, so a host that asks isDragging() in the call
    // sees the drag ended.
    m_iDragMode = NoDrag;
    m_bResizing = false;
    m_bMoving = false;
    m_host.pointerDragChanged();
}

bool ChannelItemPointer::scenePress(const QPointF &scenePoint)
{
    if (!m_host.isPointerEditable())
        return false;
    const int area = m_host.pointerHitArea(scenePoint);
    m_iPressedArea = area;
    m_host.closePopupsBesides(area);
    if (isPointerAnchor(area)) {
        m_iDragMode = ResizeDrag;
        m_bResizing = true;
        m_host.pointerDragChanged();
        return true;
    }
    // A body press still answers false, so the canvas goes on with it; sceneDrag() serves resizes
    // only, and isBeingMoved() tells of the move.
    if (area == NoArea && m_host.pointerItemRect().contains(scenePoint)) {
        m_iDragMode = MoveDrag;
        m_bMoving = true;
        m_host.pointerDragChanged();
    }
    return false;
}

bool ChannelItemPointer::sceneDrag(const QPointF &scenePoint)
{
    // The mode outlasts the release, so the pressed area is what separates a running resize from a
    // finished one.
    if (!m_host.isPointerEditable() || m_iPressedArea == NoArea || m_iDragMode != ResizeDrag)
        return false;
    m_host.dragAnchorTo(m_iPressedArea, scenePoint);
    return true;
}

bool ChannelItemPointer::isBeingMoved() const
{
    return m_host.isPointerEditable() && m_bMoving;
}

// The drag mode stays: the rectangle's announcement tracks the resize and
// then clears it.
bool ChannelItemPointer::sceneRelease()
{
    if (!m_host.isPointerEditable() || m_iDragMode != ResizeDrag)
        return false;
    // Called while the resize flag and pressed area still stand, so the host can read
    // currentAnchor() here.
    m_host.finishPointerDrag(true);
    m_bResizing = false;
    m_host.pointerDragChanged();
    m_iPressedArea = NoArea;
    return true;
}

ChannelItemPointer::Press ChannelItemPointer::itemPress(const QGraphicsSceneMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return Press::Taken;
    const QPointF point = event.scenePos();
    // The pressed point stays put for the click test at release; the last point advances with each
    // move step.
    m_ptLastMouse = m_ptPressed = point;
    const int area = m_host.pointerHitArea(point);
    m_iPressedArea = area;
    if (isPointerAnchor(area)) {
        m_iDragMode = ResizeDrag;
        m_bResizing = true;
        m_host.pointerDragChanged();
    } else if (m_host.pointerItemRect().contains(point)) {
        m_host.setPointerCursor(Qt::ArrowCursor);
        m_iDragMode = MoveDrag;
        m_bMoving = true;
        m_host.pointerDragChanged();
    } else if (m_host.isOutsidePointerParts(point) || !m_host.isPointerActive()) {
        // The pressed area is already stored, but the press is not marked as made by the mouse.
        return Press::Ignore;
    }
    m_bPressedByMouse = true;
    m_bClickCandidate = true;
    // Base remains for a press on a part outside the rectangle, with no drag mode set.
    return m_iDragMode == NoDrag ? Press::Base : Press::Taken;
}

void ChannelItemPointer::itemMove(const QPointF &scenePoint)
{
    if (m_iPressedArea != NoArea && m_iDragMode == ResizeDrag) {
        m_host.dragAnchorTo(m_iPressedArea, scenePoint);
        return;
    }
    // A press on a button inside the rectangle also sets MoveDrag; this return keeps the rectangle
    // still while that button is held.
    if (m_iPressedArea != NoArea)
        return;
    if (m_iDragMode == NoDrag) {
        hoverAt(scenePoint);
        return;
    }
    if (m_iDragMode != MoveDrag)
        return;
    if (m_host.isPointerEditable())
        m_host.setPointerCursor(Qt::ClosedHandCursor);
    // Steps are relative to the previous point: a press at x 100 moved to 110, then 115, gives 10
    // and then 5.
    const QPointF delta = scenePoint - m_ptLastMouse;
    m_ptLastMouse = scenePoint;
    m_host.moveRectBy(delta);
}

void ChannelItemPointer::itemRelease(const QGraphicsSceneMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return;
    const QPointF point = event.scenePos();
    // Only the two end points count, as the sum of both axes: with a start distance of 10, an
    // offset of (4, 5) makes 9 and is a click, (6, 5) makes 11 and is a drag.
    m_bClickCandidate = (point - m_ptPressed).manhattanLength() < QApplication::startDragDistance();
    if (m_bClickCandidate) {
        m_host.clickReleasedAt(point);
    } else if (m_iDragMode == MoveDrag || m_iDragMode == ResizeDrag) {
        m_host.finishPointerDrag(m_iDragMode == ResizeDrag);
        m_bResizing = false;
        m_bMoving = false;
        m_host.pointerDragChanged();
    }
    // Cleared last, so the host calls above can still ask for the pressed area.
    m_iPressedArea = NoArea;
}

bool ChannelItemPointer::itemDoubleClick(const QGraphicsSceneMouseEvent &event, bool onBarOrPopup)
{
    m_bDoubleClicked = true;
    // The context object cancels the callback when it is destroyed; it must not outlive this
    // object, which the lambda captures.
    QTimer::singleShot(kDoubleClickMemoryMs, m_context, [this] { m_bDoubleClicked = false; });
    return !onBarOrPopup && event.button() == Qt::LeftButton && m_host.pointerItemRect().contains(event.scenePos());
}

void ChannelItemPointer::itemHover(const QPointF &scenePoint)
{
    if (m_iPressedArea != NoArea || m_iDragMode != NoDrag)
        return;
    const int area = m_host.pointerHitArea(scenePoint);
    // NoArea passes for the background too, so leaving a control resets its cursor and hover
    // flags.
    if (area == NoArea || m_host.isPointerEditable() || backgroundShowsCursor(area)) {
        hoverAt(scenePoint);
    }
}

void ChannelItemPointer::hoverAt(const QPointF &scenePoint)
{
    const int area = m_host.pointerHitArea(scenePoint);
    if (area != NoArea) {
        m_host.setPointerCursor(m_host.hoverPointerArea(area));
        return;
    }
    m_host.clearButtonHover();
    m_host.setPointerCursor(Qt::ArrowCursor);
}
