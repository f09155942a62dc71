/*
 * Decides whether a one-finger touch should act as the mouse, and holds the system's mouse copies
 * in the gesture until then. TouchBegin starts the timer and the holding; a move or the lift leads
 * to pass(), which triggers the gesture and replays what is held. m_passState steers the mouse
 * copies: dropped when NotTracking, stored when Holding, stored and replayed at once when Passing.
 * Other recognisers interrupt through events that arrive in recognize() as well.
 */
#include "VyoMouseRecognizer.h"

#include "VyoGestureEvents.h"
#include "VyoMouseGesture.h"
#include "touch/VyoTouch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QTimerEvent>

namespace {

constexpr int LongPressMs = 1000;

}

VyoMouseRecognizer::VyoMouseRecognizer(VyoGesture::Type type, bool longTouchMode)
    : VyoGestureRecognizer(type), m_longTouchMode(longTouchMode)
{
}

QGesture *VyoMouseRecognizer::create(QObject *target)
{
    return new VyoMouseGesture(target);
}

// Clears the long-press flag, so callers that need it must copy it into the gesture first.
// m_passState is left alone; callers set it themselves.
void VyoMouseRecognizer::reset(QGesture *gesture)
{
    m_longPress = false;
    m_timer.stop();
    VyoGestureRecognizer::reset(gesture);
}

void VyoMouseRecognizer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId())
        return;
    m_timer.stop();
    // Outside long-touch mode the timer only records the press. The right click is made when the
    // finger moves or lifts, so holding for 1200 ms and then lifting replays the held left press
    // as a right one.
    if (!m_longTouchMode) {
        m_longPress = true;
        return;
    }
    if (QObject *on = target()) {
        VyoLongTouchedEvent longTouched;
        QCoreApplication::sendEvent(on, &longTouched);
    }
}

QGestureRecognizer::Result VyoMouseRecognizer::pass(VyoMouseGesture *gesture, QObject *watched)
{
    // Triggering comes before the replay, so other active recognisers have been told to stand down
    // before any mouse event is posted. Passing then lets later mouse copies through as they
    // arrive.
    setTriggeredOn(watched, gesture);
    m_passState = Passing;
    gesture->replayMouseEvents();
    return TriggerGesture;
}

QGestureRecognizer::Result VyoMouseRecognizer::recognize(QGesture *base, QObject *watched, QEvent *event)
{
    auto *gesture = static_cast<VyoMouseGesture *>(base);
    if (!gesture)
        return Ignore;
    if (event->type() == VyoGestureEvent::eventType()) {
        // Our own kind is skipped because triggering broadcasts synchronously and may come back
        // here in the middle of pass(); resetting then would discard the events about to be
        // replayed.
        const int other = static_cast<VyoGestureEvent *>(event)->gestureType();
        if (other == gestureType())
            return Ignore;
        if (isActiveOn(watched)) {
            reset(gesture);
            m_passState = NotTracking;
            qDebug() << "end recognize" << QMetaEnum::fromType<VyoGesture::Type>().valueToKey(other);
        } else if (state() == Idle) {
            // An idle recogniser may still be Passing from an earlier touch, so it too must stop
            // forwarding mouse copies while another gesture runs.
            m_passState = NotTracking;
        }
        return Ignore;
    }
    if (event->type() == VyoTouchResetEvent::eventType()) {
        if (!isActiveOn(watched) || static_cast<VyoTouchResetEvent *>(event)->gestureType() != gestureType())
            return Ignore;
        gesture->setRightClick(m_longPress);
        m_timer.stop();
        if (isStarted()) {
            m_passState = Passing;
            setTriggeredOn(watched, gesture);
        }
        reset(gesture);
        return FinishGesture;
    }
    // The long-touched event is consumed here only while the recogniser is active on this object;
    // it turns the held touch into mouse input without waiting for a move.
    if (m_longTouchMode && event->type() == VyoLongTouched)
        return isActiveOn(watched) ? pass(gesture, watched) : Ignore;
    if (isMouseEvent(event)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->source() != Qt::MouseEventSynthesizedBySystem)
            return Ignore;
        if (m_passState != NotTracking) {
            gesture->storeMouseEvent(mouse);
            if (m_passState == Passing)
                gesture->replayMouseEvents();
        }
        // The copy is consumed even when it was not stored, so the widget does not see mouse input
        // from a touch that became a scroll or another gesture.
        return ConsumeEventHint;
    }
    if (!isTouchEvent(event))
        return Ignore;
    auto *touch = static_cast<QTouchEvent *>(event);
    if (event->type() == QEvent::TouchBegin) {
        // Called before the other checks because it also turns Ended into Idle, which must happen
        // even when this touch is then refused.
        const bool free = canBegin();
        if (!isTouchScreenEvent(touch) || !free || touch->touchPoints().isEmpty())
            return Ignore;
        setStartedOn(watched);
        updateMillimetresPerPixel(touch);
        if (!m_timer.isActive())
            m_timer.start(LongPressMs, this);
        // Picks the receiver and empties the gesture; this has to precede Holding, as events
        // stored without a receiver are lost.
        gesture->setStartPos(touch->touchPoints().first().screenPos().toPoint());
        m_passState = Holding;
        return MayBeGesture;
    }
    if (!isTouchScreenEvent(touch) || !isActiveOn(watched))
        return Ignore;
    if (event->type() == QEvent::TouchUpdate)
        return touchUpdate(gesture, watched, touch);
    return touchEnd(gesture, watched);
}

QGestureRecognizer::Result VyoMouseRecognizer::touchUpdate(VyoMouseGesture *gesture, QObject *watched,
                                                          QTouchEvent *event)
{
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    if (points.isEmpty())
        return Ignore;
    const QTouchEvent::TouchPoint &first = points.first();
    // A second finger ends only a touch that is still undecided. Once triggered, the drag goes on
    // for as long as the first finger stays down.
    if (points.size() >= 2 || VyoTouch::instance()->getMaxTouchCount() >= 2) {
        if (!isTriggered()) {
            reset(gesture);
            m_passState = NotTracking;
            return Ignore;
        }
        if (first.state() == Qt::TouchPointReleased) {
            reset(gesture);
            m_passState = NotTracking;
            gesture->sendRelease(event->modifiers());
            return FinishGesture;
        }
    }
    if (isTriggered())
        return Ignore;
    const RecognizedType judged = recognizedOnePoint(first, watched, false);
    if (judged == Undecided)
        return Ignore;
    // The long-press flag is copied before pass(), whose replay reads it. A move after 300 ms
    // therefore drags with the left button, one after 1000 ms of stillness with the right.
    if (judged == OnePointMove && !m_longTouchMode) {
        gesture->setRightClick(m_longPress);
        m_timer.stop();
        return pass(gesture, watched);
    }
    // A scroll, a palm or a long-touch host: what is held is dropped.
    reset(gesture);
    m_passState = NotTracking;
    return Ignore;
}

QGestureRecognizer::Result VyoMouseRecognizer::touchEnd(VyoMouseGesture *gesture, QObject *watched)
{
    gesture->setRightClick(m_longPress);
    m_timer.stop();
    // Only a touch still undecided at its end is a tap and needs replaying here; a drag was
    // already passed on from touchUpdate().
    if (isStarted() && VyoTouch::instance()->getLastMaxTouchCount() == 1) {
        if (m_longTouchMode)
            return Ignore;
        pass(gesture, watched);
    }
    reset(gesture);
    return FinishGesture;
}
