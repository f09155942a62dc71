/*
 * Turns a two-finger touch into a selection box whose corners follow the fingers. recognize first
 * handles another recogniser's trigger and a reset, then passes touch events to touchBegin and
 * touchUpdate. The target is asked before a box starts; once it has accepted during an update,
 * m_accepted spares it further questions in that sequence. The gesture's select status tells the
 * receiver whether the current contacts form a box.
 */
#include "VyoTwoFingerBoxSelectRecognizer.h"

#include "VyoGestureEvents.h"
#include "VyoTwoFingerBoxSelectGesture.h"
#include "touch/VyoTouch.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

void setCorners(VyoTwoFingerBoxSelectGesture *gesture, const QTouchEvent::TouchPoint &a,
                const QTouchEvent::TouchPoint &b)
{
    // The first contact becomes corner 2 and the second corner 1. They are opposite but not
    // ordered, so either may be the upper left.
    gesture->setGlobalPoint2(a.scenePos().toPoint());
    gesture->setGlobalPoint1(b.scenePos().toPoint());
}

}

VyoTwoFingerBoxSelectRecognizer::VyoTwoFingerBoxSelectRecognizer()
    : VyoGestureRecognizer(VyoGesture::TwoFingerBoxSelect)
{
}

QGesture *VyoTwoFingerBoxSelectRecognizer::create(QObject *target)
{
    return new VyoTwoFingerBoxSelectGesture(target);
}

bool VyoTwoFingerBoxSelectRecognizer::askTarget(QObject *watched, QTouchEvent *event)
{
    // Needs at least one touch point, which both callers ensure by counting two first. The
    // position is where the first finger went down, not where it is now. sendEvent is synchronous,
    // so the answer is ready when it returns.
    VyoGesturePrepareEvent prepare(event->touchPoints().first().startScreenPos().toPoint(),
                                   VyoGesture::TwoFingerBoxSelect);
    QCoreApplication::sendEvent(watched, &prepare);
    return prepare.isAccepted();
}

QGestureRecognizer::Result VyoTwoFingerBoxSelectRecognizer::recognize(QGesture *base, QObject *watched,
                                                                      QEvent *event)
{
    auto *gesture = static_cast<VyoTwoFingerBoxSelectGesture *>(base);
    if (!gesture)
        return Ignore;
    if (event->type() == VyoGestureEvent::eventType()) {
        const int other = static_cast<VyoGestureEvent *>(event)->gestureType();
        if (!isActiveOn(watched)) {
            qDebug() << "recognizer is ended: " << gestureType();
            return Ignore;
        }
        if (other == gestureType()) {
            qDebug() << "triggered gesture: " << other << " on target:" << watched;
            return Ignore;
        }
        qDebug() << "triggerer on" << other << watched;
        // Another gesture has won. The box is given up, yet the result is a trigger rather than a
        // cancel, so that the receiver gets the gesture with its select status now false.
        finishRecognition(nullptr, false);
        gesture->setSelectStatus(false);
        return TriggerGesture;
    }
    if (event->type() == VyoTouchResetEvent::eventType()) {
        finishRecognition(nullptr, false);
        return CancelGesture;
    }
    if (!isTouchEvent(event))
        return Ignore;
    auto *touch = static_cast<QTouchEvent *>(event);
    const bool ours = isTouchScreenEvent(touch) && isActiveOn(watched);
    switch (event->type()) {
    case QEvent::TouchBegin:
        return isTouchScreenEvent(touch) && canBegin() ? touchBegin(gesture, watched, touch) : Ignore;
    case QEvent::TouchUpdate:
        return ours ? touchUpdate(gesture, watched, touch) : CancelGesture;
    case QEvent::TouchEnd:
        // Cleared first, so an end that does not belong to this sequence reports no box. For our
        // own end the status then says whether an update had been accepted.
        gesture->setSelectStatus(false);
        if (ours) {
            finishRecognition(nullptr, false);
            gesture->setSelectStatus(m_accepted);
        }
        return FinishGesture;
    default:
        gesture->setSelectStatus(false);
        if (ours)
            finishRecognition(nullptr, false);
        return CancelGesture;
    }
}

QGestureRecognizer::Result VyoTwoFingerBoxSelectRecognizer::touchBegin(VyoTwoFingerBoxSelectGesture *gesture,
                                                                       QObject *watched, QTouchEvent *event)
{
    // Started even for a single finger, so that the later update bringing the second one finds
    // this recogniser active on the widget.
    setStartedOn(watched);
    m_accepted = false;
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    if (points.size() == 1)
        return MayBeGesture;
    if (points.size() != 2) {
        finishRecognition(nullptr, false);
        return Ignore;
    }
    if (!askTarget(watched, event))
        return Ignore;
    setCorners(gesture, points.at(0), points.at(1));
    gesture->setSelectStatus(true);
    return TriggerGesture;
}

QGestureRecognizer::Result VyoTwoFingerBoxSelectRecognizer::touchUpdate(VyoTwoFingerBoxSelectGesture *gesture,
                                                                        QObject *watched, QTouchEvent *event)
{
    QList<QTouchEvent::TouchPoint> active;
    // Qt still lists a finger in the update that lifts it, so released points must not count:
    // three points with one released make two active contacts.
    for (const QTouchEvent::TouchPoint &point : event->touchPoints()) {
        if (point.state() != Qt::TouchPointReleased)
            active.append(point);
    }
    if (active.size() >= 3) {
        gesture->setSelectStatus(false);
        finishRecognition(nullptr, false);
        return CancelGesture;
    }
    // After acceptance, lifting one finger only clears the select status and leaves the old
    // corners. Putting a second finger back resumes the box without asking the target again.
    if (m_accepted) {
        gesture->setSelectStatus(active.size() == 2);
        if (active.size() == 2)
            setCorners(gesture, active.at(0), active.at(1));
        return TriggerGesture;
    }
    if (active.size() != 2)
        return MayBeGesture;
    if (!askTarget(watched, event))
        return CancelGesture;
    m_accepted = true;
    setCorners(gesture, active.at(0), active.at(1));
    gesture->setSelectStatus(true);
    return TriggerGesture;
}
