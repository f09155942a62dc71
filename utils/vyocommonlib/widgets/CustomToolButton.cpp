/*
 * Gives a tool button up to three panels, opened by a click, by a right click or long press, and
 * by hovering. One event filter is installed on the button and on each panel; it passes each event
 * through the three handlers in turn, and each ignores objects that are neither the button nor its
 * own panel. Opening shows and raises a panel, while its position comes from the Move events it
 * receives or from adjustWidgetPosition(). With the check-follows-panel option, closing a panel
 * can also uncheck the button.
 */
#include "widgets/CustomToolButton.h"

#include <QCursor>
#include <QDebug>
#include <QMouseEvent>
#include <QTimer>

namespace {

const int kHoverCloseMs = 200;
const int kLongPressMs = 1000;
const int kTopGap = 25;
const int kWindowInset = 14;

const char kToolButtonStyle[] =
    "QToolButton{background: transparent;padding:0px;margin:0px;border-radius: 4px; image:url(%1);}"
    "QToolButton:hover{image:url(%2);background: #F5F6F7;}QToolButton:disabled{image:url(%3);}"
    "QToolButton:checked{background: #F5F6F7;image:url(%4);}"
    "QToolButton:checked:hover{background: #F5F6F7;image:url(%5);}QToolButton:checked:disabled{image:url(%6);}"
    "QToolButton[current=true]{background: #F5F6F7; border-radius: 4px;}"
    "QToolButton[current=true]:checked{background: #F5F6F7;border-radius: 4px;image:url(%7);}";

bool isMouseButtonEvent(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
}

} // namespace

CustomToolButton::CustomToolButton(bool checkFollowsPanel, QWidget *parent, SettingWidgetDirection direction)
    : QToolButton(parent)
    , m_bCheckFollowsPanel(checkFollowsPanel)
    , m_direction(direction)
{
    // Hover enter and leave drive the hover panel.
    setAttribute(Qt::WA_Hover);
    // The button filters itself, so the handlers see its events before event() does.
    installEventFilter(this);
}

void CustomToolButton::setClickWidget(QWidget *panel, bool activate)
{
    m_pClickWidget = panel;
    m_bClickActivate = activate;
    // Lets the handlers see the panel's focus, move and hide events. A panel replaced later keeps
    // the filter, but the handler compares with the current one and ignores it.
    if (panel)
        panel->installEventFilter(this);
}

void CustomToolButton::setRightClickWidget(QWidget *panel, bool activate)
{
    m_pRightClickWidget = panel;
    m_bRightClickActivate = activate;
    if (panel)
        panel->installEventFilter(this);
}

void CustomToolButton::setHoverWidget(QWidget *panel, bool focus)
{
    // A second call starts with a fresh timer; deleting the old one also drops its connection and
    // any close still pending.
    delete m_pHoverTimer;
    m_pHoverTimer = new QTimer(this);
    m_pHoverTimer->setSingleShot(true);
    // The delay gives the pointer time to cross from the button to the panel before it closes.
    m_pHoverTimer->setInterval(kHoverCloseMs);
    connect(m_pHoverTimer, &QTimer::timeout, this, [this] {
        if (m_pHoverWidget)
            m_pHoverWidget->hide();
    });
    m_pHoverWidget = panel;
    m_bHoverFocus = focus;
    if (panel)
        panel->installEventFilter(this);
}

void CustomToolButton::updateImage(const QString &normal, const QString &checked, const QString &hover,
                                   const QString &disabled)
{
    // The order follows the placeholders in the style, not the parameters: hover is second and
    // checked fourth. The checked image also serves checked with hover and checked with current,
    // the disabled one checked with disabled.
    setStyleSheet(QString::fromLatin1(kToolButtonStyle).arg(normal, hover, disabled, checked, checked, disabled, checked));
}

void CustomToolButton::adjustWidgetPosition()
{
    for (QWidget *panel : {m_pRightClickWidget.data(), m_pClickWidget.data(), m_pHoverWidget.data()}) {
        if (panel)
            adjustWidget(panel);
    }
}

// A checked button is not toggled back by its shortcut.
bool CustomToolButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut && isChecked()) {
        // Swallowed here, so QToolButton does not turn the shortcut into a click.
        event->ignore();
        return true;
    }
    return QToolButton::event(event);
}

bool CustomToolButton::eventFilter(QObject *watched, QEvent *event)
{
    // A handler returns false only when the button is disabled and the event is its own, which
    // keeps the later handlers from running. The results do not decide whether the event is
    // filtered; that is left to the base class.
    if (processClickWidget(watched, event) && processRightClickWidget(watched, event))
        processHoverWidget(watched, event);
    return QToolButton::eventFilter(watched, event);
}

// Opens once the button has handled the release itself: a panel taking the
// focus from a focused button at once would cost the button its click.
void CustomToolButton::openPanelAfterRelease(QWidget *panel, bool activate)
{
    // The panel may be deleted before the timer fires; the guarded pointer is then null and
    // nothing opens.
    const QPointer<QWidget> guarded(panel);
    QTimer::singleShot(0, this, [this, guarded, activate] {
        if (guarded)
            openPanel(guarded, activate, activate);
    });
}

void CustomToolButton::openPanel(QWidget *panel, bool activate, bool focus)
{
    // Shown first, then fitted to its contents and raised. Activation and focus come last, since a
    // hidden window cannot take them.
    panel->show();
    panel->adjustSize();
    panel->raise();
    if (activate)
        panel->activateWindow();
    if (focus)
        panel->setFocus();
}

bool CustomToolButton::processClickWidget(QObject *watched, QEvent *event)
{
    QWidget *panel = m_pClickWidget;
    if (!panel)
        return true;
    if (watched == this) {
        if (!isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            openPanelAfterRelease(panel, m_bClickActivate);
        return true;
    }
    if (watched != panel)
        return true;
    // Matters only for a panel that was activated on opening, because that one was given the
    // focus.
    if (event->type() == QEvent::FocusOut && m_bClickActivate) {
        // A click on the button itself takes the focus; that is no reason to close.
        const bool hide = !rect().contains(mapFromGlobal(QCursor::pos()));
        qDebug() << "==isHideClickWidget==" << hide;
        if (hide) {
            panel->hide();
            if (m_bCheckFollowsPanel)
                setChecked(false);
        }
    }
    // The last argument is false, so unchecking is left to the focus branch above; hiding the
    // panel in another way does not uncheck the button.
    followPanel(panel, event, !m_bCheckFollowsPanel, false);
    return true;
}

bool CustomToolButton::processRightClickWidget(QObject *watched, QEvent *event)
{
    QWidget *panel = m_pRightClickWidget;
    if (!panel)
        return true;
    if (watched == this) {
        if (!isEnabled())
            return false;
        if (!isMouseButtonEvent(event))
            return true;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Event times, not the wall clock: what counts is how long the button was held.
        if (event->type() == QEvent::MouseButtonPress) {
            m_iPressTime = qint64(mouse->timestamp());
            return true;
        }
        // A press at 5000 and a release at 6200 make 1200 ms, which opens the panel with any
        // button; exactly 1000 does not. A right button opens it however short the press.
        const qint64 held = qint64(mouse->timestamp()) - m_iPressTime;
        const bool longPress = m_iPressTime != 0 && held > kLongPressMs;
        // Zero means no press is recorded, so a release without one cannot pass for a long press.
        m_iPressTime = 0;
        if (longPress || mouse->button() == Qt::RightButton)
            openPanelAfterRelease(panel, m_bRightClickActivate);
        return true;
    }
    if (watched == panel)
        followPanel(panel, event, m_bRightClickActivate, true);
    return true;
}

bool CustomToolButton::processHoverWidget(QObject *watched, QEvent *event)
{
    QWidget *panel = m_pHoverWidget;
    if (!panel)
        return true;
    if (watched == this) {
        if (!isEnabled())
            return false;
        if (event->type() == QEvent::HoverEnter) {
            // Coming back within the delay cancels the pending close.
            m_pHoverTimer->stop();
            // Not activated on hover, so merely passing over the button does not ask for another
            // active window; the focus is taken only if requested.
            openPanel(panel, false, m_bHoverFocus);
        } else if (event->type() == QEvent::HoverLeave) {
            m_pHoverTimer->start();
        }
        return true;
    }
    if (watched != panel)
        return true;
    // The pointer reaching the panel in time keeps it open.
    if (event->type() == QEvent::Enter)
        m_pHoverTimer->stop();
    else if (event->type() == QEvent::Leave)
        m_pHoverTimer->start();
    // Runs after the timer handling. This panel, like the right-click one, unchecks the button on
    // any hide if the option is set.
    followPanel(panel, event, m_bHoverFocus, true);
    return true;
}

// What every panel does: it comes forward when the pointer enters, stays
// beside the button when moved, and may uncheck the button when it hides.
void CustomToolButton::followPanel(QWidget *panel, QEvent *event, bool focusOnEnter, bool uncheckOnHide)
{
    switch (event->type()) {
    case QEvent::Enter:
        panel->activateWindow();
        if (focusOnEnter)
            panel->setFocus();
        break;
    case QEvent::Move:
        // Whatever moved the panel, it is put back at the place computed from the button.
        adjustWidget(panel);
        break;
    case QEvent::Hide:
        if (uncheckOnHide && m_bCheckFollowsPanel)
            setChecked(false);
        break;
    default:
        break;
    }
}

void CustomToolButton::adjustWidget(QWidget *panel)
{
    // Setting the geometry moves the panel, which places it again.
    if (m_bPlacing)
        return;
    const QRect placed = placementFor(panel);
    // A direction outside the four known ones gives a null rectangle, and the panel stays where it
    // is.
    if (placed.isNull())
        return;
    m_bPlacing = true;
    qInfo() << "CustomToolButton: panel placed at" << placed;
    panel->setGeometry(placed);
    m_bPlacing = false;
}

// The panel's geometry is in its parent's coordinates, or global for a
// panel that is a window of its own.
QRect CustomToolButton::placementFor(QWidget *panel) const
{
    QWidget *space = panel->isWindow() ? nullptr : panel->parentWidget();
    const auto toSpace = [this, space](const QPoint &local) {
        const QPoint global = mapToGlobal(local);
        return space ? space->mapFromGlobal(global) : global;
    };
    // Starts from the current geometry, so the size is kept and mostly just the position changes.
    QRect g = panel->geometry();
    const QSize b = size();
    switch (m_direction) {
    case SettingWidgetBottom: {
        const QPoint q = toSpace(rect().center());
        // Half of both heights brings the edges together, and the offset is the gap. For a 40 px
        // button and a 100 px panel the centres are 70 apart plus the offset.
        g.moveCenter(QPoint(q.x(), int(q.y() + (g.height() + b.height()) / 2.0 + m_iOffset)));
        return g;
    }
    case SettingWidgetLeft: {
        const QPoint q = toSpace(rect().center());
        // Leaves about 14 px between the panel's right edge and the button's left edge.
        g.moveCenter(QPoint(int(q.x() - (g.width() + b.width()) / 2.0 - kWindowInset), q.y()));
        return g;
    }
    case SettingWidgetRight: {
        const QPoint q = toSpace(rect().center());
        g.moveCenter(QPoint(int(q.x() + (g.width() + b.width()) / 2.0 - kWindowInset), q.y()));
        return g;
    }
    case SettingWidgetTop:
        break;
    default:
        return QRect();
    }

    const QPoint q = toSpace(QPoint(width() / 2, 0));
    // Centred above the button with a gap of 25: a top middle at (500, 300) and a 200 x 100 panel
    // give (400, 175).
    g.moveTopLeft(QPoint(int(q.x() - panel->width() / 2.0), q.y() - panel->height() - kTopGap));
    QWidget *owner = panel->parentWidget();
    if (!owner)
        return g;
    // Kept inside the window, compared in the window's coordinates.
    QWidget *window = owner->window();
    // A child panel's point goes up from its parent to the window; a panel that is its own window
    // has global coordinates, which are mapped down instead.
    const auto toWindow = [space, window](const QPoint &p) {
        return space ? space->mapTo(window, p) : window->mapFromGlobal(p);
    };
    const int rightInWindow = toWindow(g.topRight()).x();
    // In a window 800 wide, a right edge at 829 moves by -43 to 786, which is 14 px inside.
    if (rightInWindow > window->width())
        g.translate(window->width() - kWindowInset - rightInWindow, 0);
    // Measured after the shift above, so for a panel too wide for both sides the left edge wins.
    const int leftInWindow = toWindow(g.topLeft()).x();
    if (leftInWindow < 0)
        g.translate(kWindowInset - leftInWindow, 0);
    // setLeft() keeps the right edge, so this narrows the panel instead of moving it: from -20 to
    // 14 it loses 34 px.
    if (space && g.left() < 0)
        g.setLeft(kWindowInset);
    return g;
}
