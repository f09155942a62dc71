/*
 * Turns the grab event into a short hold: recognize() arms a timer, timerEvent() returns its tick
 * to recognize() through the watched widget, and that tick judges finger count and shift. Passing
 * claims the shared triggered kind before the hub signals the saved point; failing cancels. A
 * gesture event of another kind, or of kind 0, ends the hold early.
 */
#include "VyoFourFingerGrabRecognizer.h"

#include "GestureArbitration.h"
#include "VyoFourFingerGrabGesture.h"
#include "VyoGestureEvents.h"
#include "touch/VyoTouch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimerEvent>

namespace {

constexpr int HoldMs = 100;
constexpr int MaxShiftPx = 8;
constexpr int GrabFingers = 4;

}

VyoFourFingerGrabRecognizer::VyoFourFingerGrabRecognizer() : VyoGestureRecognizer(VyoGesture::FourFingerGrab)
{
}

QGesture *VyoFourFingerGrabRecognizer::create(QObject *target)
{
    return new VyoFourFingerGrabGesture(target);
}

void VyoFourFingerGrabRecognizer::setMaxTouchShift(int shift)
{
    GestureArbitration::shared().maxTouchShift = shift;
}

int VyoFourFingerGrabRecognizer::maxTouchShift()
{
    return GestureArbitration::shared().maxTouchShift;
}

void VyoFourFingerGrabRecognizer::stopHold(QGesture *gesture)
{
    // reset() leaves the state Idle and the finish after it leaves Ended, which canBegin() turns
    // back into Idle.
    m_timer.stop();
    reset(gesture);
    finishRecognition(nullptr, false);
}

QGestureRecognizer::Result VyoFourFingerGrabRecognizer::recognize(QGesture *gesture, QObject *watched, QEvent *event)
{
    if (event->type() == VyoGestureEvent::eventType()) {
        // setTriggeredOn() also notifies this recogniser's own target, so its own kind must not
        // stop it.
        if (isActiveOn(watched) && static_cast<VyoGestureEvent *>(event)->gestureType() != gestureType())
            stopHold(gesture);
        return Ignore;
    }
    if (event->type() == VyoGrabTriggered) {
        if (!canBegin())
            return Ignore;
        m_timerTarget = watched;
        setStartedOn(watched);
        m_grabPoint = static_cast<VyoGrabTriggeredEvent *>(event)->point();
        m_timer.start(HoldMs, this);
        return MayBeGesture;
    }
    if (event->type() != QEvent::Timer || !isActiveOn(watched)
        || static_cast<QTimerEvent *>(event)->timerId() != m_timer.timerId())
        return Ignore;
    const int fingers = VyoTouch::instance()->getLastMaxTouchCount();
    qInfo() << fingers << maxTouchShift();
    // Four fingers shifted by 8 px pass; three fingers, or a shift of 9 px, cancel.
    if (fingers < GrabFingers || maxTouchShift() > MaxShiftPx) {
        reset(gesture);
        finishRecognition(nullptr, false);
        return CancelGesture;
    }
    qDebug() << "triggered current gesture on target:" << watched;
    setTriggeredOn(watched, gesture);
    emit VyoGesture::instance()->fourFingerTouchTriggered(m_grabPoint);
    return FinishGesture;
}

void VyoFourFingerGrabRecognizer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId())
        return;
    // Through the target, so that Qt's gesture manager hands it to recognize().
    if (m_timerTarget)
        QCoreApplication::sendEvent(m_timerTarget, event);
    // Stopped only after the send, since recognize() compares the event with the running timer's
    // id.
    m_timer.stop();
}
