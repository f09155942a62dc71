/*
 * Turns mouse events on a self-framed window into signals for dragging, resizing and double
 * clicks. The constructor picks frameless or native mode, and in native mode the setters return at
 * once. A press stores the cursor offset and decides whether a drag or a resize begins, a move
 * reports the clamped target, and a release reports the end and resets the flags. The setters keep
 * flags here in step with the helper, because the flags steer the signals.
 */
#include "MainUIBaseWidget.h"

#include "vyocommonlib/widgets/FramelessHelper.h"
#include "FramelessManager.h"
#include "SettingsDataManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {

// Room kept free below a restored window for a task bar.
constexpr int kRestoreTaskBarAllowance = 40;

FramelessOptions nativeWindowOptions()
{
    FramelessOptions options;
    options.titleBarHeight = 33;
    options.transparentBackground = false;
    options.resizable = true;
    options.hideMaximizeButton = false;
    options.dropShadow = true;
    return options;
}

} // namespace

// Native mode leaves by the early return, so m_pWindowMover stays null and m_bCanMove false. The
// helper starts with resizing off to match m_bResizable.
MainUIBaseWidget::MainUIBaseWidget(QWidget *parent)
    : QWidget(parent)
    , m_bFrameless(SettingsDataManager::Instance()->isUseFramelessFlagForMainUI())
{
    if (!m_bFrameless) {
        FramelessManager::addWindow(FramelessManager::createWindowHandle(this), nativeWindowOptions());
        return;
    }
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_bCanMove = true;
    m_pWindowMover = new FramelessHelper(this);
    m_pWindowMover->activateOn(this);
    m_pWindowMover->setWidgetResizable(false);
    m_pWindowMover->setWidgetMovable(true);
}

MainUIBaseWidget::~MainUIBaseWidget() = default;

void MainUIBaseWidget::setCanMove(bool canMove)
{
    if (!m_bFrameless)
        return;
    m_bCanMove = canMove;
    if (m_pWindowMover)
        m_pWindowMover->setWidgetMovable(canMove);
}

// The rectangle is copied, so the pointer need only be valid during the call.
void MainUIBaseWidget::setRectOfCanMove(QRect *rect)
{
    if (!m_bFrameless)
        return;
    if (rect)
        m_rectOfCanMove = *rect;
    else
        m_rectOfCanMove.reset();
}

// A null rectangle still counts as set and contains no point, so no press starts a reported drag.
// Before the first call a drag may start anywhere.
void MainUIBaseWidget::setRectOfCanDrag(QRect rect)
{
    if (!m_bFrameless)
        return;
    m_rectOfCanDrag = rect;
}

// The border width is applied on each call, while rubberBand is ignored unless applyRubberBand is
// true. isOnResizeBand reads the width back from the helper.
void MainUIBaseWidget::setRectOfCanResize(bool rubberBand, unsigned int borderWidth, bool applyRubberBand)
{
    if (!m_bFrameless || !m_pWindowMover)
        return;
    if (applyRubberBand)
        m_pWindowMover->setRubberBandOnResize(rubberBand);
    m_pWindowMover->setBorderWidth(borderWidth);
}

void MainUIBaseWidget::setWidgetResizable(bool resizable)
{
    if (!m_bFrameless)
        return;
    m_bResizable = resizable;
    if (m_pWindowMover)
        m_pWindowMover->setWidgetResizable(resizable);
}

void MainUIBaseWidget::setWidgetTitleHeight(unsigned int height)
{
    if (m_bFrameless && m_pWindowMover)
        m_pWindowMover->setTitleHeight(height);
}

void MainUIBaseWidget::setEnableRightBottomResizeArea(bool enable)
{
    if (m_bFrameless && m_pWindowMover)
        m_pWindowMover->setEnabelRightBottomAreaResize(enable);
}

bool MainUIBaseWidget::isFrameless() const
{
    return m_bFrameless;
}

// A 1450x910 size on a 1920x1040 area at the origin goes to x = 470 / 2 = 235 and y = (1040 - 40 -
// 910) / 2 = 45. A size larger than the space gives a negative offset.
void MainUIBaseWidget::restoreToSize(const QSize &size, const QRect &availableArea)
{
    resize(size);
    const double x = availableArea.x() + (availableArea.width() - size.width()) / 2.0;
    const double y = availableArea.y()
                     + (availableArea.height() - kRestoreTaskBarAllowance - size.height()) / 2.0;
    move(static_cast<int>(x), static_cast<int>(y));
}

bool MainUIBaseWidget::isOnResizeBand(const QPoint &pos) const
{
    if (!m_pWindowMover)
        return false;
    const int b = static_cast<int>(m_pWindowMover->borderWidth());
    const int w = width();
    const int h = height();
    // With b = 5, e = 10 and an 800x600 widget, the enlarged corner is the 15x15 square at (785,
    // 585). Without the extra it lies inside the right and bottom bands.
    QRect corner(w - b, h - b, b, b);
    if (m_pWindowMover->enableRightBottomAreaResizeState()) {
        const int e = static_cast<int>(m_pWindowMover->rightBottomAreaExtraPix());
        corner = QRect(w - b - e, h - b - e, b + e, b + e);
    }
    const QRect bands[] = {QRect(0, 0, w, b), QRect(0, 0, b, h), QRect(w - b, 0, b, h), QRect(0, h - b, w, b),
                           corner};
    return std::any_of(std::begin(bands), std::end(bands), [&pos](const QRect &band) { return band.contains(pos); });
}

// For a limit from 0 to 1920 and a widget 1450 wide, x stays within 0 to 470: a target of 600
// becomes 470 and -20 becomes 0.
QPoint MainUIBaseWidget::clampedToMoveLimit(QPoint target) const
{
    if (!m_rectOfCanMove)
        return target;
    const QRect &limit = *m_rectOfCanMove;
    // The left and top edges win when the widget is larger than the limit.
    target.setX(std::max(limit.x(), std::min(target.x(), limit.x() + limit.width() - width())));
    target.setY(std::max(limit.y(), std::min(target.y(), limit.y() + limit.height() - height())));
    return target;
}

void MainUIBaseWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_bFrameless) {
        m_bMoving = true;
        m_bMoved = false;
        const bool left = event->button() == Qt::LeftButton;
        if (m_bCanMove && left) {
            // Pressing at (500, 300) on a window at (400, 280) stores (100, 20); the cursor at
            // (520, 310) then gives the target (420, 290).
            m_dragOffset = event->globalPos() - frameGeometry().topLeft();
            if (m_rectOfCanDrag)
                m_bCanDrag = m_rectOfCanDrag->contains(event->pos());
        }
        // Tested after the drag rectangle so that the resize band wins where the two overlap.
        if (m_bResizable && left) {
            m_pressPos = event->pos();
            if (isOnResizeBand(m_pressPos)) {
                m_bResizing = true;
                m_bCanDrag = false;
            }
        }
    }
    QWidget::mousePressEvent(event);
}

void MainUIBaseWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Move events carry no single button, so the held buttons are checked instead.
    if (m_bFrameless && m_bCanMove && m_bMoving && (event->buttons() & Qt::LeftButton)) {
        const QPoint target = clampedToMoveLimit(event->globalPos() - m_dragOffset);
        if (m_bCanDrag) {
            emit sig_windowMoved(target);
            m_bMoved = true;
        }
    }
    QWidget::mouseMoveEvent(event);
}

void MainUIBaseWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_bFrameless) {
        if (m_bCanMove) {
            m_bMoving = false;
            // Undoes a refusal made by the last press, since a press without a drag rectangle
            // leaves this flag as it is.
            m_bCanDrag = true;
        }
        // Set only once a move was reported, so a plain click sends no finish signal.
        if (m_bMoved) {
            m_bMoved = false;
            emit sig_windowMovefinished();
        }
        if (m_bResizing) {
            m_bResizing = false;
            if (event->button() == Qt::LeftButton && event->pos() != m_pressPos)
                emit sig_windowResizefinished();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void MainUIBaseWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base version forwards to mousePressEvent, so the press state is set up before the signal
    // goes out.
    QWidget::mouseDoubleClickEvent(event);
    if (m_bFrameless && m_rectOfCanDrag && !m_rectOfCanDrag->isNull() && m_rectOfCanDrag->contains(event->pos()))
        emit sig_doubleclickCanDragRect();
}

void MainUIBaseWidget::paintEvent(QPaintEvent *event)
{
    if (m_bFrameless) {
        // Lets style-sheet backgrounds apply to subclasses of this plain widget.
        QStyleOption option;
        option.initFrom(this);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    QWidget::paintEvent(event);
}

void MainUIBaseWidget::showEvent(QShowEvent *event)
{
    if (m_bFrameless)
        setAttribute(Qt::WA_Mapped);
    QWidget::showEvent(event);
}
