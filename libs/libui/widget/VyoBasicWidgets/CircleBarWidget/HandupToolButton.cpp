/*
 * Translates mouse and touch input alike into two signals. A release only emits start and leaves
 * the button checked, so unchecking is up to whoever handles the countdown.
 */
#include "HandupToolButton.h"

#include <QEvent>
#include <QWidget>

HandupToolButton::HandupToolButton(const QString &name, double startAngle, double endAngle,
                                   const QPainterPath &area, double scale, bool handupEnabled, QWidget *owner)
    : VyoSectorToolButton(name, startAngle, endAngle, area, scale, name, owner)
    , m_handupEnabled(handupEnabled)
    , m_owner(owner)
{
}

void HandupToolButton::processEvent(QEvent *event)
{
    if (!m_handupEnabled)
        return;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::MouseButtonPress:
        emit handup(true);
        changeChecked(true);
        break;
    case QEvent::TouchEnd:
    // A cancelled touch counts as a release; otherwise no countdown would start and the hand would
    // stay up.
    case QEvent::TouchCancel:
    case QEvent::MouseButtonRelease:
        emit start();
        break;
    default:
        break;
    }
}
