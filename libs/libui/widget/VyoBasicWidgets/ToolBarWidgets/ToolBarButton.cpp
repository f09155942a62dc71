/*
 * Gives a tool bar button up to three pop-ups, opened by a click, by a right click or long press,
 * and by hovering. The button filters its own events and those of its pop-ups, so eventFilter is
 * the single entry point and passes each event through the click, right-click and hover handlers
 * in that order. Showing a pop-up triggers adjustWidget, which places it by the tool bar's
 * direction. Checked state and visibility are tied together: unchecking hides the pop-ups, and
 * with m_uncheckOnHide a closing pop-up can uncheck the button.
 */
#include "ToolBarButton.h"

#include "ToolbarWidget.h"

#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {

// The places are %1 normal, %2 hover, %3 disabled, %4 checked, %5 checked and hovered, %6 checked
// and disabled, and %7 checked with the current mark.
const QString kToolBarButtonStyle = QStringLiteral(
    "QToolButton{background: transparent; border: 1px solid #00000000;padding:0px;margin:0px;border-radius: 4px; "
    "image:url(%1);}QToolButton:hover{image:url(%2);border: 1px solid #808080;}QToolButton:disabled{image:url(%3);}"
    "QToolButton:checked{background: #6D6D6D;image:url(%4);border: 1px solid #6D6D6D;}"
    "QToolButton:checked:hover{background: #6D6D6D;border: 1px solid #808080;image:url(%5);}"
    "QToolButton:checked:disabled{background: transparent; border: 1px solid #00000000;padding:0px;margin:0px;"
    "border-radius: 4px;image:url(%6);}QToolButton[current=true]{background: transparent; border: 1px solid "
    "#808080;border-radius: 4px;}QToolButton[current=true]:checked{background: #6D6D6D;border: 1px solid "
    "#808080;border-radius: 4px;image:url(%7);}QToolButton[current=true]:checked:disabled{background: "
    "transparent;border: 1px solid #00000000;border-radius: 4px;image:url(%6);}");

constexpr int kPopupGap = 14;

} // namespace

ToolBarButton::ToolBarButton(bool uncheckOnHide, ToolbarWidget *toolBar)
    : QToolButton(toolBar)
    , m_uncheckOnHide(uncheckOnHide)
    , m_toolBar(toolBar)
{
    // Filtering itself lets the handlers see the button's events before the button does, in the
    // same way as those of the pop-ups.
    installEventFilter(this);
    connect(this, &QToolButton::toggled, this, [this](bool checked) {
        if (!checked)
            hideWidgets();
    });
}

ToolBarButton::~ToolBarButton() = default;

// The pop-up must not be null. From here on its events reach eventFilter, which is what places it
// when it is shown.
void ToolBarButton::installRightClickWidget(QWidget *popup, bool focus)
{
    m_rightClickWidget = popup;
    m_rightClickFocus = focus;
    popup->installEventFilter(this);
}

void ToolBarButton::installClickWidget(QWidget *popup, bool focus)
{
    // For this pop-up the focus flag also decides whether losing focus starts the delayed closing
    // check.
    m_clickWidget = popup;
    m_clickFocus = focus;
    popup->installEventFilter(this);
}

void ToolBarButton::installHoverWidget(QWidget *popup, bool focus)
{
    m_hoverWidget = popup;
    m_hoverFocus = focus;
    popup->installEventFilter(this);
}

void ToolBarButton::setImages(const QString &normal, const QString &checked, const QString &hover,
                              const QString &disabled)
{
    // The argument order follows the placeholders and not the parameters; the checked picture
    // serves three states and the disabled one serves two.
    setStyleSheet(kToolBarButtonStyle.arg(normal, hover, disabled, checked, checked, disabled, checked));
}

bool ToolBarButton::isLongPress(qint64 pressedMs, qint64 releasedMs)
{
    // Exactly 1000 ms is still a short press; 1001 ms is a long one.
    return releasedMs - pressedMs > 1000;
}

bool ToolBarButton::event(QEvent *event)
{
    // A shortcut never clicks a checked button.
    if (event->type() == QEvent::Shortcut && isChecked()) {
        event->ignore();
        return true;
    }
    return QToolButton::event(event);
}

bool ToolBarButton::eventFilter(QObject *watched, QEvent *event)
{
    // A handler returns false only when its pop-up is installed and the button is disabled, which
    // keeps the later handlers from running. The results do not consume the event, so it still
    // reaches its target.
    if (processClickWidget(watched, event) && processRightClickWidget(watched, event))
        processHoverWidget(watched, event);
    return QToolButton::eventFilter(watched, event);
}

void ToolBarButton::open(QWidget *popup, bool focus, bool activate)
{
    popup->show();
    popup->adjustSize();
    popup->raise();
    // Without focus the activate flag has no effect. Hovering passes activate as false, so passing
    // over the button does not activate the pop-up's window.
    if (!focus)
        return;
    if (activate)
        popup->activateWindow();
    popup->setFocus();
}

void ToolBarButton::onPopupEnter(QWidget *popup, bool focus)
{
    popup->activateWindow();
    if (focus)
        popup->setFocus();
}

// Serves the right-click and hover pop-ups. The click pop-up has its own switch, since it reacts
// to lost focus and does not uncheck the button when it hides.
void ToolBarButton::onPopupEvent(QWidget *popup, QEvent *event, bool focus)
{
    switch (event->type()) {
    case QEvent::Enter: onPopupEnter(popup, focus); break;
    case QEvent::Show: adjustWidget(popup); break;
    case QEvent::Hide:
        // Unchecking emits toggled, which hides the other pop-ups too. An already unchecked button
        // emits nothing, so the chain ends there.
        if (m_uncheckOnHide)
            setChecked(false);
        break;
    default: break;
    }
}

bool ToolBarButton::processClickWidget(QObject *watched, QEvent *event)
{
    if (!m_clickWidget)
        return true;
    if (watched == this) {
        if (!isEnabled())
            return false;
        // Runs before the button handles the release itself, so the pop-up opens or closes before
        // the checked state changes.
        if (event->type() == QEvent::MouseButtonRelease) {
            if (m_clickWidget->isVisible())
                m_clickWidget->hide();
            else
                open(m_clickWidget, m_clickFocus, true);
        }
        return true;
    }
    if (watched != m_clickWidget)
        return true;
    switch (event->type()) {
    case QEvent::FocusOut:
        // The check waits a second and then looks at where the pointer is. With this as context,
        // the call is dropped if the button is destroyed first.
        if (m_clickFocus)
            QTimer::singleShot(1000, this, &ToolBarButton::checkClickWidgetFocus);
        break;
    // Whether entering takes the focus depends on m_uncheckOnHide here, not on m_clickFocus.
    case QEvent::Enter: onPopupEnter(m_clickWidget, !m_uncheckOnHide); break;
    case QEvent::Show: adjustWidget(m_clickWidget); break;
    default: break;
    }
    return true;
}

void ToolBarButton::checkClickWidgetFocus()
{
    if (!m_clickWidget)
        return;
    const QPoint cursor = QCursor::pos();
    const QPoint inButton = mapFromGlobal(cursor);
    // The pointer's place decides, not the focus. Resting on the button keeps the pop-up open;
    // resting on the pop-up itself does so only for the one named below.
    bool inside = rect().contains(inButton);
    if (m_clickWidget->objectName() == QLatin1String("FontBoxTextWidget"))
        inside = inside || m_clickWidget->rect().contains(m_clickWidget->mapFromGlobal(cursor));
    qDebug() << "==isHideClickWidget==" << !inside << cursor << rect() << inButton;
    if (inside)
        return;
    m_clickWidget->hide();
    // Needed here because the Hide event of the click pop-up does not uncheck the button.
    if (m_uncheckOnHide)
        setChecked(false);
}

bool ToolBarButton::processRightClickWidget(QObject *watched, QEvent *event)
{
    if (!m_rightClickWidget)
        return true;
    if (watched == this) {
        if (!isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressTime = QDateTime::currentMSecsSinceEpoch();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const bool longPress = isLongPress(m_pressTime, QDateTime::currentMSecsSinceEpoch());
            m_pressTime = 0;
            // A right-button release opens it however short the press; other buttons must be held
            // for more than 1000 ms.
            if (longPress || static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                open(m_rightClickWidget, m_rightClickFocus, true);
        }
        return true;
    }
    if (watched == m_rightClickWidget)
        onPopupEvent(m_rightClickWidget, event, m_rightClickFocus);
    return true;
}

bool ToolBarButton::processHoverWidget(QObject *watched, QEvent *event)
{
    if (!m_hoverWidget)
        return true;
    if (watched == this) {
        if (!isEnabled())
            return false;
        if (event->type() == QEvent::HoverEnter)
            open(m_hoverWidget, m_hoverFocus, false);
        else if (event->type() == QEvent::HoverLeave)
            m_hoverWidget->hide();
        return true;
    }
    if (watched == m_hoverWidget)
        onPopupEvent(m_hoverWidget, event, m_hoverFocus);
    return true;
}

void ToolBarButton::adjustWidget(QWidget *popup)
{
    if (!popup)
        return;
    const int direction = m_toolBar ? m_toolBar->getshowDirection() : ToolbarWidget::ShowLeft;
    QWidget *parent = popup->parentWidget();
    // A pop-up with a parent is placed in the parent's coordinates, one without in global ones.
    const auto local = [parent](const QPoint &global) { return parent ? parent->mapFromGlobal(global) : global; };
    const int wb = width();
    QRect r = popup->geometry();
    const int wp = r.width();
    const int hp = r.height();
    const QPoint centreGlobal = mapToGlobal(rect().center());
    const QPoint c = local(centreGlobal);
    switch (direction) {
    case ToolbarWidget::ShowLeft:
    case ToolbarWidget::ShowLeftOrRight: {
        // For a centre at x = 500, a 40 px button and a 100 px pop-up, the centre goes to 500 - 70
        // - 14 = 416. The pop-up then ends near 466, 14 px short of the button's left edge at 480.
        r.moveCenter(QPoint(c.x() - (wp + wb) / 2 - kPopupGap, c.y()));
        // Only a pop-up without a parent can move to the right side, because its rectangle is then
        // global and comparable with the screen's. If no screen holds the button's centre, it
        // stays on the left.
        if (direction == ToolbarWidget::ShowLeftOrRight && !parent) {
            const QScreen *screen = QGuiApplication::screenAt(centreGlobal);
            if (screen && r.left() < screen->geometry().left())
                r.moveCenter(QPoint(c.x() + (wp + wb) / 2 + kPopupGap, c.y()));
        }
        qInfo() << r;
        break;
    }
    case ToolbarWidget::ShowTop: {
        const QPoint a = local(mapToGlobal(QPoint(rect().center().x(), 0)));
        // Centred over the button with its lower edge 5 px above it: a button top at 600 and a
        // height of 80 give a top of 515.
        r.moveTopLeft(QPoint(a.x() - wp / 2, a.y() - hp - 5));
        qInfo() << r;
        if (parent) {
            QWidget *top = popup->window();
            // A pop-up that is its own window has no enclosing window to be kept inside. Otherwise
            // crossing a side edge moves it to 14 px inside that edge.
            if (top && top != popup) {
                if (parent->mapTo(top, r.topRight()).x() > top->width())
                    r.moveRight(parent->mapFrom(top, QPoint(top->width() - kPopupGap, 0)).x());
                if (parent->mapTo(top, r.topLeft()).x() < 0)
                    r.moveLeft(parent->mapFrom(top, QPoint(kPopupGap, 0)).x());
            }
            if (r.left() < 0)
                r.setLeft(kPopupGap);
            qInfo() << r;
        }
        break;
    }
    default:
        // Other directions leave the pop-up where it is.
        return;
    }
    popup->setGeometry(r);
}

void ToolBarButton::adjustWidgetPosition()
{
    // Hidden pop-ups are placed again too, not only the visible one.
    for (QWidget *popup : {m_rightClickWidget.data(), m_clickWidget.data(), m_hoverWidget.data()}) {
        if (popup)
            adjustWidget(popup);
    }
}

void ToolBarButton::hideWidgets()
{
    // Hiding a right-click or hover pop-up may uncheck the button and re-enter this method through
    // toggled. The nested call hides the rest, and the outer loop then finds them hidden already.
    for (QWidget *popup : {m_rightClickWidget.data(), m_clickWidget.data(), m_hoverWidget.data()}) {
        if (popup)
            popup->hide();
    }
}
