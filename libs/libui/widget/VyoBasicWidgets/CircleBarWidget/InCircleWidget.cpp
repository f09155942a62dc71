/*
 * Turns pointer events on the inner ring into signals for the menu, and paints the ring. The
 * base's stepProcessor sees every event first: it sets m_pressedButton on a press and unchecks
 * momentary buttons on a release. Only then does QWidget::event call mouseReleaseEvent, which
 * decides whether the release was a click. Checked-state changes of the other buttons feed
 * m_activeButtons, a stack with the latest checked tool last. m_buttons finds a button by name
 * while m_buttonOrder gives its sector, so both must change together.
 */
#include "InCircleWidget.h"

#include "HandupHandler.h"
#include "SectorPattern.h"
#include "ToolBarWidgets/ToolConfig.h"

#include <QDebug>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

InCircleWidget::InCircleWidget(double innerRadius, double centreRadius, double outerRadius, double scale,
                               QWidget *parent)
    : RingWidget({true, true, true, false}, parent)
    , m_centreRadius(centreRadius)
    , m_innerRadius(innerRadius)
    , m_outerRadius(outerRadius)
    , m_scale(scale)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocus(Qt::ActiveWindowFocusReason);
    setMouseTracking(true);
    setContentsMargins(0, 0, 0, 0);
    const int side = int(2 * outerRadius + 8);
    resize(side, side);
    updateMask();
}

void InCircleWidget::updateSize(double innerRadius, double centreRadius, double outerRadius, double scale)
{
    m_innerRadius = innerRadius;
    m_centreRadius = centreRadius;
    m_outerRadius = outerRadius;
    m_scale = scale;
    const int side = int(2 * outerRadius + 8);
    // The resize has to come before updateMask, because the mask is centred on the widget's
    // current rect.
    resize(side, side);
    updateMask();
}

void InCircleWidget::updateMask()
{
    // An inner radius of 60 gives offset 64 and side 128, a disc 4 pixels wider than the ring. Qt
    // sends no mouse events for points outside a mask, so the corners of the square stay out of
    // the way of what lies beneath.
    setMask(SectorPattern::ellipse(this, int(m_innerRadius + 4), int(2 * m_innerRadius + 8)));
}

void InCircleWidget::setButtons(const ButtonMap &buttons, const QStringList &order)
{
    m_widgetShow = true;
    // A button may be handed in again; without this its old connection would stay and report each
    // change twice.
    for (const QMetaObject::Connection &connection : qAsConst(m_activeConnections))
        disconnect(connection);
    m_activeConnections.clear();
    m_buttons = buttons;
    m_buttonOrder = order;
    m_activeButtons.clear();
    m_activeButton.clear();
    // The stack is tracked only for a set that has the chalk button, which starts as the active
    // tool. For other sets it stays empty and no button is connected.
    if (m_buttons.contains(ToolConfig::ButtonChalk)) {
        m_activeButton = ToolConfig::ButtonChalk;
        m_activeButtons = QStringList{ToolConfig::ButtonChalk};
        for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
            VyoSectorToolButton *button = it.value();
            // Momentary buttons never enter the stack, so they get no connection.
            if (!button || button->isMomentary())
                continue;
            const QString name = it.key();
            // The name is captured by value, so the slot looks the button up under the key it had
            // here; once that key leaves m_buttons the call does nothing.
            m_activeConnections << connect(button, &VyoSectorToolButton::checkStateCurrent, this,
                                           [this, name](bool checked) { updateActiveButton(name, checked); });
        }
    }
    update();
}

void InCircleWidget::setWidgetShow(bool show)
{
    // The flag is set before setVisible, so the Hide event that may follow already sees the new
    // value.
    m_widgetShow = show;
    setVisible(show);
}

void InCircleWidget::setRadio(int radius)
{
    m_advanceRadius = radius;
    m_advanceMode = true;
}

void InCircleWidget::switchButton(const QPointer<VyoSectorToolButton> &old,
                                  const QPointer<VyoSectorToolButton> &replacement)
{
    if (!old || !replacement)
        return;
    // The old button's own name has to be its key in m_buttons, otherwise nothing is switched.
    const QString oldName = old->name();
    if (!m_buttons.contains(oldName))
        return;
    m_buttons.remove(oldName);
    m_buttons.insert(replacement->name(), replacement);
    const int slot = m_buttonOrder.indexOf(oldName);
    if (slot < 0)
        return;
    // The replacement takes over the sector: order a, b, c with b switched for d becomes a, d, c.
    // The old name also leaves the stack, as it no longer has a button here.
    m_buttonOrder[slot] = replacement->name();
    m_activeButtons.removeOne(oldName);
}

void InCircleWidget::updateActiveSelectButton(const QString &name)
{
    m_activeSelectButton = name;
    update();
    qInfo() << " ===" << name;
}

void InCircleWidget::updateActiveButton(const QString &btnName, bool checked)
{
    VyoSectorToolButton *button = m_buttons.value(btnName);
    if (!button || (!checked && button->isMomentary()))
        return;
    if (checked) {
        m_activeButton = btnName;
        // Removing before appending keeps each name in the stack once: checking A in the stack A,
        // B gives B, A.
        m_activeButtons.removeOne(btnName);
        m_activeButtons.append(btnName);
    } else {
        m_activeButtons.removeOne(btnName);
        // Other buttons may have been unchecked as well, so the stack is pruned before its last
        // name is taken. With A, B, C, where C is unchecked now and B already is, only A remains
        // and becomes active.
        if (!m_activeButtons.isEmpty())
            dropUncheckedFromStack();
        if (m_activeButtons.isEmpty()) {
            m_activeButton.clear();
            qDebug() << "press button is empty!";
        } else {
            m_activeButton = m_activeButtons.last();
        }
    }
    qDebug() << btnName << checked << m_activeButton << m_activeButtons;
}

void InCircleWidget::dropUncheckedFromStack()
{
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
        // A vanished button has no state to ask, so its name is left alone.
        if (it.value() && !it.value()->isChecked())
            m_activeButtons.removeOne(it.key());
    }
}

bool InCircleWidget::event(QEvent *event)
{
    if (event->type() != QEvent::Paint)
        qDebug() << "===========" << QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    // This must run before QWidget::event, which dispatches to mouseReleaseEvent: the press has to
    // be recorded and the momentary buttons unchecked by then.
    stepProcessor(event);
    // The ring's rules leave Hide out of the shared steps, so a held hand-up button is released
    // here.
    if (event->type() == QEvent::Hide && m_handupHandler)
        m_handupHandler->releaseButton();
    switch (event->type()) {
    // Returning true accepts the touch; Qt sends the rest of a touch sequence only to a widget
    // that accepted its begin.
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: return true;
    default: return QWidget::event(event);
    }
}

VyoSectorToolButton *InCircleWidget::pressedLiveButton() const
{
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
        // The hand-up button gets its presses and releases through m_handupHandler, so it must not
        // be clicked here too.
        if (it.key() == ToolConfig::ButtonHandup)
            continue;
        if (!it.value())
            SectorPattern::logDeadButton(it.key());
        else if (it.key() == m_pressedButton)
            return it.value();
    }
    return nullptr;
}

void InCircleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = SectorPattern::centred(this, event->pos());
    if (m_moved) {
        // The press ended a drag of the whole menu: no click.
        m_moved = false;
        VyoSectorToolButton *button = pressedLiveButton();
        // A button under the pointer is unchecked again after a drag, except one that keeps its
        // check and is checked: that one stays as it is.
        if (button && button->contains(p) && button->isEnabled() && (!button->isKeepChecked() || !button->isChecked()))
            button->changeChecked(false);
        m_pressedButton.clear();
        // The empty name tells receivers that the release clicked no button; a plain release emits
        // this signal only with a name.
        emit mouseInInCircle(QString());
        QWidget::mouseReleaseEvent(event);
        return;
    }
    QString clicked;
    if (m_widgetShow) {
        VyoSectorToolButton *button = pressedLiveButton();
        // releaseAt comes before isEnabled, so the button hears of the release even when it is
        // disabled, but then it gives no click.
        if (button && button->releaseAt(p) && button->isEnabled())
            clicked = m_pressedButton;
        m_pressedButton.clear();
    }
    const int c = int(m_centreRadius);
    // The point is relative to the widget's centre, so the disc is a circle round (0, 0).
    if (QRegion(QRect(-c, -c, 2 * c, 2 * c), QRegion::Ellipse).contains(p))
        emit changeCircleShow();
    if (!clicked.isEmpty())
        emit mouseInInCircle(clicked);
    update();
    QWidget::mouseReleaseEvent(event);
}

bool InCircleWidget::isHighlighted(const QString &name) const
{
    const VyoSectorToolButton *button = m_buttons.value(name);
    if (!button)
        return false;
    return (button->isChecked() && m_activeSelectButton == name) || m_pressedButton == name
        || (button->isMomentary() && button->isChecked());
}

InCircleWidget::Highlight InCircleWidget::highlightFor(int buttonCount, int sector, int rotationCount)
{
    const QString own = QStringLiteral(":/images/CircleBar/incircle/inside_circleSelect%1_%2.svg")
                            .arg(buttonCount)
                            .arg(sector + 1);
    if (QSvgRenderer(own).isValid())
        return {own, 0};
    // With 5 buttons and 2 present before this one, the common picture turns by -(72 * 2) = -144
    // degrees, counter-clockwise in QPainter. The division is whole: 7 buttons give steps of 51.
    const int per = buttonCount > 0 ? 360 / buttonCount : 0;
    return {QStringLiteral(":/images/CircleBar/incircle/inside_circleSelect%1.svg").arg(buttonCount),
            -double(per * rotationCount)};
}

void InCircleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SectorPattern::beginPaint(painter, this);
    const QStringList centre{QStringLiteral(":/images/CircleBar/incircle/center_circle%1.svg").arg(m_centreState)};
    if (!m_widgetShow) {
        SectorPattern::renderImages(painter, m_outerRadius, centre);
        return;
    }
    if (m_advanceMode) {
        const int a = m_advanceRadius;
        // The square stays centred and 2 pixels inside the radius: 100 gives -98 to 98.
        QSvgRenderer(QStringLiteral(":/images/CircleBar/advance_circle.svg"))
            .render(&painter, QRectF(2 - a, 2 - a, 2 * a - 4, 2 * a - 4));
    } else {
        SectorPattern::renderImages(painter, m_outerRadius,
                                    {QStringLiteral(":/images/CircleBar/incircle/inside_circle.svg")});
        const int n = m_buttons.size();
        if (n == 0)
            return;
        int count = 0;
        for (int i = 0; i < m_buttonOrder.size(); ++i) {
            const QString &name = m_buttonOrder.at(i);
            if (!m_buttons.contains(name))
                continue;
            if (isHighlighted(name)) {
                const Highlight highlight = highlightFor(n, i, count);
                painter.save();
                painter.rotate(highlight.rotation);
                SectorPattern::renderImages(painter, m_outerRadius, {highlight.image});
                painter.restore();
            }
            // Only names that have a button are counted, so a gap in the order does not turn the
            // later highlights too far.
            ++count;
        }
    }
    // Buttons go over the highlights, and the centre picture comes last so that it covers both.
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
        if (!it.value())
            SectorPattern::logDeadButton(it.key());
        else
            it.value()->paint(&painter);
    }
    SectorPattern::renderImages(painter, m_outerRadius, centre);
}
