/*
 * Records a two-finger scroll so that a browser view can replay it. A begin asks the view and
 * opens the recording; updates are added while the direction is undecided, and the first common
 * movement triggers the gesture. Events from before the trigger are kept too, so the replay can
 * start at the press.
 */
#include "VyoTwoFingerCefScrollerRecognizer.h"

#include "VyoGestureEvents.h"
#include "VyoTwoFingerCefScrollerGesture.h"
#include "touch/VyoTouch.h"

#include <QCoreApplication>

VyoTwoFingerCefScrollerRecognizer::VyoTwoFingerCefScrollerRecognizer()
    : VyoGestureRecognizer(VyoGesture::TwoFingerCefScroll)
{
}

QGesture *VyoTwoFingerCefScrollerRecognizer::create(QObject *target)
{
    return new VyoTwoFingerCefScrollerGesture(target);
}

QGestureRecognizer::Result VyoTwoFingerCefScrollerRecognizer::recognize(QGesture *base, QObject *watched,
                                                                        QEvent *event)
{
    auto *gesture = static_cast<VyoTwoFingerCefScrollerGesture *>(base);
    if (event->type() == VyoGestureEvent::eventType()) {
        // A notice of this recogniser's own type must leave the running recognition alone; only a
        // different one ends it.
        if (isActiveOn(watched) && static_cast<VyoGestureEvent *>(event)->gestureType() != gestureType())
            finishRecognition(nullptr, false);
        return Ignore;
    }
    if (event->type() == VyoTouchResetEvent::eventType()) {
        if (static_cast<VyoTouchResetEvent *>(event)->gestureType() != gestureType() || !isActiveOn(watched))
            return Ignore;
        // After the trigger the receiver already knows the gesture and gets a finish; before it
        // there is only a candidate to cancel.
        return isTriggered() ? FinishGesture : CancelGesture;
    }
    if (!isTouchEvent(event) || !gesture)
        return Ignore;
    auto *touch = static_cast<QTouchEvent *>(event);
    if (event->type() == QEvent::TouchBegin) {
        if (touch->touchPoints().isEmpty())
            return Ignore;
        VyoGesturePrepareEvent prepare(touch->touchPoints().first().startScreenPos().toPoint(),
                                       VyoGesture::TwoFingerCefScroll);
        // The view is asked before the device and canBegin are tested, so it can receive this
        // event for a touch that is then ignored.
        QCoreApplication::sendEvent(watched, &prepare);
        if (!prepare.isAccepted() || !isTouchScreenEvent(touch) || !canBegin())
            return Ignore;
        setStartedOn(watched);
        updateMillimetresPerPixel(touch);
        gesture->addPoints(touch->touchPoints(), touch->timestamp());
        return MayBeGesture;
    }
    if (!isTouchScreenEvent(touch) || !isActiveOn(watched))
        return Ignore;
    if (event->type() == QEvent::TouchUpdate)
        return touchUpdate(gesture, watched, touch);
    if (!isTriggered())
        return CancelGesture;
    // The closing event is added before the finish is returned, so it is in the queue when the
    // receiver is told.
    gesture->addPoints(touch->touchPoints(), touch->timestamp());
    return FinishGesture;
}

QGestureRecognizer::Result VyoTwoFingerCefScrollerRecognizer::touchUpdate(VyoTwoFingerCefScrollerGesture *gesture,
                                                                          QObject *watched, QTouchEvent *event)
{
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    if (isTriggered() || points.size() == 1) {
        gesture->addPoints(points, event->timestamp());
        return isTriggered() ? TriggerGesture : Ignore;
    }
    // Only two points get past this, and only if getMaxTouchCount is not higher: at 2 the pair is
    // judged, at 3 it is cancelled.
    if (points.size() > 2 || points.size() < VyoTouch::instance()->getMaxTouchCount() || points.isEmpty())
        return CancelGesture;
    switch (recognizedTwoPoints(points.first(), points.last())) {
    case Undecided:
        gesture->addPoints(points, event->timestamp());
        return Ignore;
    case HorizontalMove:
    case VerticalMove:
        // The update that settles the direction is recorded before the trigger, so the first
        // delivery already includes it.
        gesture->addPoints(points, event->timestamp());
        setTriggeredOn(watched, gesture);
        return TriggerGesture;
    default:
        return CancelGesture;
    }
}
