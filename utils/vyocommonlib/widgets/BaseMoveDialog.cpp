/*
 * Follows one mouse gesture from press through move to release and turns it into signals, while a
 * FramelessHelper activated on the same window gets the matching move and resize settings. The
 * press decides what the gesture may be: it records the grab offset, checks the drag area and
 * recognises a resize band. The move handler reports positions under that decision, and the
 * release handler reports the end and clears state for the next press. A subclass that overrides a
 * mouse handler must call the base one to keep these flags in step.
 */
#include "widgets/BaseMoveDialog.h"

#include "widgets/FramelessHelper.h"
#include "platform/DialogStacking.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

BaseMoveDialog::BaseMoveDialog(QWidget *parent, bool canMove, bool translucentBackground, bool dialogWindow)
    : QWidget(parent)
    , m_canMove(canMove)
{
    Qt::WindowFlags flags = windowFlags() | Qt::FramelessWindowHint;
    if (dialogWindow)
        flags |= Qt::Dialog;
    setWindowFlags(flags);
    if (translucentBackground)
        setAttribute(Qt::WA_TranslucentBackground);
    DialogStacking::keepAbove(this);

    m_windowMover = new FramelessHelper(this);
    m_windowMover->activateOn(this);
    // Agrees with m_resizable, which starts false; setWidgetResizable later changes both together.
    m_windowMover->setWidgetResizable(false);
    m_windowMover->setWidgetMovable(m_canMove);
}

// Two switches change together: m_canMove gates the signals sent from this class, the other one
// the helper.
void BaseMoveDialog::setCanMove(bool canMove)
{
    m_canMove = canMove;
    m_windowMover->setWidgetMovable(canMove);
}

// The rectangle is copied, so the caller's object need not outlive the call.
void BaseMoveDialog::setRectOfCanMove(const QRect *rect)
{
    if (rect)
        m_moveLimit = *rect;
    else
        m_moveLimit.reset();
}

// Passing a null rectangle differs from never setting one: it contains no point, so no press
// inside the dialog would start a reported drag.
void BaseMoveDialog::setRectOfCanDrag(const QRect &rect)
{
    m_dragArea = rect;
}

void BaseMoveDialog::setRectOfCanResize(bool rubberBandOnResize, int borderWidth, bool applyRubberBand)
{
    if (applyRubberBand)
        m_windowMover->setRubberBandOnResize(rubberBandOnResize);
    // Clamped before the cast, because -1 as an unsigned would become a huge width instead of 0.
    m_windowMover->setBorderWidth(unsigned(std::max(0, borderWidth)));
}

void BaseMoveDialog::setWidgetResizable(bool resizable)
{
    m_resizable = resizable;
    m_windowMover->setWidgetResizable(resizable);
}

void BaseMoveDialog::setWidgetTitleHeight(int height)
{
    m_windowMover->setTitleHeight(unsigned(std::max(0, height)));
}

void BaseMoveDialog::setEnableRightBottomResizeArea(bool enable)
{
    m_windowMover->setEnabelRightBottomAreaResize(enable);
}

bool BaseMoveDialog::isMoving() const
{
    return m_moving;
}

// Tests pos against four edge strips plus the bottom right corner, which may reach further in.
// With a 400 x 300 dialog, border 5 and 10 extra pixels, the corner is the 15 x 15 square from
// (385, 285), so (390, 290) counts although it misses every strip. A border of 0 leaves the strips
// empty.
bool BaseMoveDialog::isOnResizeBand(const QPoint &pos) const
{
    const int b = int(m_windowMover->borderWidth());
    const int w = width();
    const int h = height();
    QRect corner(w - b, h - b, b, b);
    if (m_windowMover->enableRightBottomAreaResizeState()) {
        const int reach = b + int(m_windowMover->rightBottomAreaExtraPix());
        corner = QRect(w - reach, h - reach, reach, reach);
    }
    const QRect bands[] = {QRect(0, 0, w, b), QRect(0, 0, b, h), QRect(w - b, 0, b, h), QRect(0, h - b, w, b),
                           corner};
    return std::any_of(std::begin(bands), std::end(bands), [&pos](const QRect &band) { return band.contains(pos); });
}

void BaseMoveDialog::mousePressEvent(QMouseEvent *event)
{
    m_moving = true;
    m_moved = false;
    const bool left = event->button() == Qt::LeftButton;
    if (m_canMove && left) {
        // Keeps the grabbed point under the pointer: a press at (530, 220) on a frame at (500,
        // 200) stores (30, 20), and a pointer at (600, 300) then gives the target (570, 280).
        m_dragPos = event->globalPos() - frameGeometry().topLeft();
        if (m_dragArea)
            m_dragAllowed = m_dragArea->contains(event->pos());
    }
    // Comes after the drag area check so that a resize band wins where the two overlap; otherwise
    // a resize would also be reported as a drag.
    if (m_resizable && left) {
        m_pressPos = event->pos();
        if (isOnResizeBand(m_pressPos)) {
            m_resizing = true;
            m_dragAllowed = false;
        }
    }
    QWidget::mousePressEvent(event);
}

void BaseMoveDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_canMove && m_moving && (event->buttons() & Qt::LeftButton)) {
        QPoint target = event->globalPos() - m_dragPos;
        // With a limit from x 0 of width 1000 and a dialog 300 wide, x ends between 0 and 700, so
        // a target of 850 becomes 700.
        if (m_moveLimit) {
            const QRect &limit = *m_moveLimit;
            // When the dialog is larger than the limit its left or top edge wins.
            target.setX(std::max(limit.x(), std::min(target.x(), limit.x() + limit.width() - width())));
            target.setY(std::max(limit.y(), std::min(target.y(), limit.y() + limit.height() - height())));
        }
        if (m_dragAllowed) {
            emit sig_windowMoved(target);
            m_moved = true;
        }
    }
    QWidget::mouseMoveEvent(event);
}

void BaseMoveDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_canMove) {
        m_moving = false;
        // Back to the default, since a press without a drag area does not set it: after a resize
        // it would stay false and silence the next drag.
        m_dragAllowed = true;
    }
    // Set only once a position has been reported, so a plain click sends no finish signal.
    if (m_moved) {
        m_moved = false;
        emit sig_windowMovefinished();
    }
    if (m_resizing) {
        m_resizing = false;
        // A press and release at the same point of the band is a click, not a resize.
        if (event->button() == Qt::LeftButton && event->pos() != m_pressPos)
            emit sig_windowResizefinished();
    }
    QWidget::mouseReleaseEvent(event);
}

void BaseMoveDialog::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt's default handler calls mousePressEvent, so the second press of a double click also goes
    // through the bookkeeping above.
    QWidget::mouseDoubleClickEvent(event);
    if (m_dragArea && !m_dragArea->isNull() && m_dragArea->contains(event->pos()))
        emit sig_doubleclickCanDragRect();
}

void BaseMoveDialog::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped, true);
    QWidget::showEvent(event);
}

void BaseMoveDialog::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass has to draw PE_Widget itself for a style sheet background to appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    QWidget::paintEvent(event);
}
