/*
 * Turns the mouse events of one widget into moves, resizes and cursor shapes. A left press records
 * what was grabbed: the edges, the title band and the pointer's offset in the frame. Later moves
 * use that record until endLeftDrag() clears it, and moves without a drag choose the cursor. With
 * a rubber band in use, the band follows the pointer and the window takes over its geometry when
 * the drag ends.
 */
#include "widgets/FramelessWidgetState.h"

#include "widgets/FramelessHelperSettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>

#include <algorithm>

FramelessWidgetState::FramelessWidgetState(QWidget *widget, const FramelessHelperSettings *settings)
    : m_settings(settings)
    , m_widget(widget)
    , m_windowFlags(widget->windowFlags())
{
    // Without tracking, Qt sends mouse moves only while a button is held, and the cursor could not
    // change over the borders beforehand.
    m_widget->setMouseTracking(true);
    m_widget->setAttribute(Qt::WA_Hover, true);
    updateRubberBandStatus();
}

FramelessWidgetState::~FramelessWidgetState()
{
    // forgetWidget() has cleared the pointer when the widget went away first.
    if (!m_widget)
        return;
    m_widget->setMouseTracking(false);
    // Setting window flags hides a shown window; unchanged flags are left
    // alone, which also spares a widget that is on its way out.
    if (m_widget->windowFlags() != m_windowFlags)
        m_widget->setWindowFlags(m_windowFlags);
    m_widget->setAttribute(Qt::WA_Hover, false);
}

void FramelessWidgetState::forgetWidget()
{
    m_widget = nullptr;
}

void FramelessWidgetState::updateRubberBandStatus()
{
    // One band serves both moving and resizing, so it is deleted only when both options are off.
    // It has no parent and belongs to this state.
    if (m_settings->rubberBandOnMove || m_settings->rubberBandOnResize) {
        if (!m_rubberBand)
            m_rubberBand = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
        return;
    }
    m_rubberBand.reset();
}

void FramelessWidgetState::handleWidgetEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        handleMousePressEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        handleMouseReleaseEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        handleMouseMoveEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::Leave:
        handleLeaveEvent();
        break;
    case QEvent::HoverMove:
        handleHoverMoveEvent(static_cast<QHoverEvent *>(event));
        break;
    default:
        break;
    }
}

bool FramelessWidgetState::resizesRubberBand() const
{
    return m_settings->rubberBandOnResize && m_rubberBand;
}

bool FramelessWidgetState::movesRubberBand() const
{
    return m_settings->rubberBandOnMove && m_rubberBand;
}

void FramelessWidgetState::handleMousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_leftButtonPressed = true;
    // The position is relative to the widget: with a title height of 50, rows 0 to 49 count as
    // title.
    m_leftButtonTitlePressed = event->pos().y() < int(FramelessSharedValues::instance().titleHeight);
    const QRect frame = m_widget->frameGeometry();
    // The hit is fixed at the press, so the same edge stays grabbed wherever the pointer goes
    // during the drag.
    m_pressedHit.recalculate(event->globalPos(), frame, *m_settings);
    // moveWidget() subtracts this offset to keep the grabbed spot under the pointer. For a frame
    // at (100, 100) pressed at (130, 110) it is (30, 10).
    m_dragPos = event->globalPos() - frame.topLeft();
    if (!m_rubberBand)
        return;
    // A press on an edge needs the resize option to show the band, and a press elsewhere needs the
    // move option.
    const bool bandFollows = m_pressedHit.onEdges ? m_settings->rubberBandOnResize : m_settings->rubberBandOnMove;
    if (!bandFollows)
        return;
    m_rubberBand->setGeometry(frame);
    m_rubberBand->show();
}

void FramelessWidgetState::handleMouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        endLeftDrag();
}

void FramelessWidgetState::endLeftDrag()
{
    m_leftButtonPressed = false;
    m_leftButtonTitlePressed = false;
    m_pressedHit.reset();
    // A hidden band means the window itself was moved or resized along the way, so there is
    // nothing left to apply.
    if (!m_rubberBand || !m_rubberBand->isVisible())
        return;
    m_rubberBand->hide();
    m_widget->setGeometry(m_rubberBand->geometry());
}

void FramelessWidgetState::handleMouseMoveEvent(QMouseEvent *event)
{
    // A release delivered elsewhere (a child that took the press) must not
    // leave the window glued to the pointer.
    if (m_leftButtonPressed && !(event->buttons() & Qt::LeftButton))
        endLeftDrag();
    if (!m_leftButtonPressed) {
        if (m_settings->widgetResizable)
            updateCursorShape(event->globalPos());
        return;
    }
    // Edges are tested before the title because the two overlap: a press 3 pixels below the top
    // lies in both and resizes. With resizing off, the same press moves the window.
    if (m_settings->widgetResizable && m_pressedHit.onEdges)
        resizeWidget(event->globalPos());
    else if (m_settings->widgetMovable && m_leftButtonTitlePressed)
        moveWidget(event->globalPos());
}

void FramelessWidgetState::handleLeaveEvent()
{
    // The pointer can run ahead of the window during a drag, and the resize cursor must survive
    // that.
    if (!m_leftButtonPressed)
        m_widget->unsetCursor();
}

void FramelessWidgetState::handleHoverMoveEvent(QHoverEvent *event)
{
    // The cursor stays as it is while a drag lasts.
    if (m_settings->widgetResizable && !m_leftButtonPressed)
        updateCursorShape(m_widget->mapToGlobal(event->pos()));
}

void FramelessWidgetState::updateCursorShape(const QPoint &globalPos)
{
    if (m_widget->isFullScreen() || m_widget->isMaximized()) {
        if (m_cursorShapeChanged)
            m_widget->unsetCursor();
        return;
    }
    m_currentHit.recalculate(globalPos, m_widget->frameGeometry(), *m_settings);
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Corners come first, because a point in a corner normally lies on two sides as well and would
    // otherwise get a side's cursor.
    if (m_currentHit.onTopLeftEdge || m_currentHit.onBottomRightEdge)
        shape = Qt::SizeFDiagCursor;
    else if (m_currentHit.onTopRightEdge || m_currentHit.onBottomLeftEdge)
        shape = Qt::SizeBDiagCursor;
    else if (m_currentHit.onLeftEdge || m_currentHit.onRightEdge)
        shape = Qt::SizeHorCursor;
    else if (m_currentHit.onTopEdge || m_currentHit.onBottomEdge)
        shape = Qt::SizeVerCursor;
    if (shape != Qt::ArrowCursor) {
        m_widget->setCursor(shape);
        m_cursorShapeChanged = true;
        return;
    }
    // The flag limits this to a shape set above; without it every move over the inside would clear
    // a cursor set by other code.
    if (m_cursorShapeChanged) {
        m_widget->unsetCursor();
        m_cursorShapeChanged = false;
    }
}

void FramelessWidgetState::resizeWidget(const QPoint &globalPos)
{
    // Each step starts from the current geometry, not from the one at the press, and replaces just
    // the grabbed sides with the pointer position.
    const QRect start = resizesRubberBand() ? m_rubberBand->frameGeometry() : m_widget->frameGeometry();
    int left = start.left();
    int top = start.top();
    int right = start.right();
    int bottom = start.bottom();

    if (m_pressedHit.onTopLeftEdge) {
        left = globalPos.x();
        top = globalPos.y();
    } else if (m_pressedHit.onBottomLeftEdge) {
        left = globalPos.x();
        bottom = globalPos.y();
    } else if (m_pressedHit.onTopRightEdge) {
        right = globalPos.x();
        top = globalPos.y();
    } else if (m_pressedHit.onBottomRightEdge) {
        right = globalPos.x();
        bottom = globalPos.y();
    } else if (m_pressedHit.onLeftEdge) {
        left = globalPos.x();
    } else if (m_pressedHit.onRightEdge) {
        right = globalPos.x();
    } else if (m_pressedHit.onTopEdge) {
        top = globalPos.y();
    } else if (m_pressedHit.onBottomEdge) {
        bottom = globalPos.y();
    }

    QRect target(QPoint(left, top), QPoint(right, bottom));
    // Dragging a side past the opposite one gives an invalid rectangle, and the step is dropped.
    if (!target.isValid())
        return;
    // Below the minimum the dragged edge goes back where it started.
    if (target.width() < m_widget->minimumWidth()) {
        // An unchanged left side means the right one was dragged. From 100 to 499 with a minimum
        // width of 200, a right side pulled to 250 would leave 151, so it returns to 499.
        if (left == start.left())
            target.setRight(start.right());
        else
            target.setLeft(start.left());
    }
    if (target.height() < m_widget->minimumHeight()) {
        if (top == start.top())
            target.setBottom(start.bottom());
        else
            target.setTop(start.top());
    }

    if (resizesRubberBand())
        m_rubberBand->setGeometry(target);
    else
        m_widget->setGeometry(target);
}

QPoint FramelessWidgetState::keptOnScreen(const QPoint &target, const QSize &size, const QRect &available)
{
    if (available.isEmpty())
        return target;
    // QRect::right() is left + width - 1, hence the + 1. On a screen 1920 wide starting at 0, a
    // window 800 wide can go no further right than x = 1120. For a window wider than the screen,
    // std::max keeps the upper limit from falling below the lower one, which std::clamp requires,
    // and the window's left side stays at the screen's.
    const int right = std::max(available.left(), available.right() + 1 - size.width());
    const int bottom = std::max(available.top(), available.bottom() + 1 - size.height());
    return {std::clamp(target.x(), available.left(), right), std::clamp(target.y(), available.top(), bottom)};
}

// Without a window manager nothing else keeps a window on the screen: a drag
// stops where the window would leave the screen under the pointer.
void FramelessWidgetState::moveWidget(const QPoint &globalPos)
{
    // Taking the screen under the pointer lets a drag cross to another monitor. Where the pointer
    // is on no screen, the widget's own is used, and with neither the empty rectangle lifts the
    // limit.
    QScreen *screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = m_widget->screen();
    const QPoint target =
        keptOnScreen(globalPos - m_dragPos, m_widget->frameGeometry().size(), screen ? screen->availableGeometry() : QRect());
    if (movesRubberBand())
        m_rubberBand->move(target);
    else
        m_widget->move(target);
}
