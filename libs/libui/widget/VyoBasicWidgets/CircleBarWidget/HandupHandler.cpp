/*
 * Keeps the hand-up state apart from the button, so it outlasts a button that is replaced. The
 * button's handup signal sets the state at once, while its start signal runs the timer whose
 * timeout lowers the hand.
 */
#include "HandupHandler.h"

#include "HandupToolButton.h"

#include <QWidget>

HandupHandler::HandupHandler(QObject *owner)
    : QObject(owner)
    , m_owner(owner)
    , m_timer(this)
{
    m_timer.setObjectName(QStringLiteral("handupLowerTimer"));
    m_timer.setInterval(3000);
    connect(&m_timer, &QTimer::timeout, this, &HandupHandler::onTimeout);
}

void HandupHandler::setButton(HandupToolButton *button)
{
    m_button = button;
    if (!button)
        return;
    connect(button, &HandupToolButton::handup, this, &HandupHandler::onHandup);
    connect(button, &HandupToolButton::start, &m_timer, qOverload<>(&QTimer::start));
    // A running countdown carries over, with the new button shown checked. A hand still raised
    // without one gets a countdown now, since the release may never come from the former button.
    if (m_timer.isActive()) {
        m_handUp = true;
        button->changeChecked(true);
    } else if (m_handUp) {
        m_timer.start();
    }
}

void HandupHandler::forwardEvent(QEvent *event, const QPoint &p)
{
    if (m_button && m_button->contains(p))
        m_button->processEvent(event);
}

void HandupHandler::releaseButton()
{
    if (!m_button)
        return;
    m_button->changeChecked(false);
    emit m_button->handup(false);
}

void HandupHandler::onHandup(bool up)
{
    m_handUp = up;
    if (up) {
        m_timer.stop();
        emit handupState(true);
    } else {
        emit handupState(false);
    }
    repaintOwner();
}

void HandupHandler::onTimeout()
{
    // QTimer repeats by default, so without the stop this would fire every three seconds.
    m_timer.stop();
    m_handUp = false;
    if (m_button) {
        m_button->changeChecked(false);
        repaintOwner();
    }
    emit handupState(false);
}

void HandupHandler::repaintOwner()
{
    if (auto *widget = qobject_cast<QWidget *>(m_owner))
        widget->update();
}
