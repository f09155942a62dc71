/*
 * Recognises a pinch and reports it through the hub's signals. One class serves the ordinary and
 * the painter scale, and the shared flag painterScaleAccepted decides which of the two may go on.
 * A begin resets the factors, updates wait until two fingers are judged to be scaling, and from
 * then on each usable step is multiplied into the total and emitted. Pan events are passed on as
 * offsets while the pinch runs. An end or a reset emits scaleEnded only if the pinch had
 * triggered.
 */
#include "VyoTwoFingerScaleRecognizer.h"

#include "GestureArbitration.h"
#include "VyoGestureEvents.h"
#include "VyoTwoFingerScaleGesture.h"
#include "touch/VyoTouch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGestureEvent>
#include <QLineF>
#include <QPanGesture>

namespace {

bool isHorizontalLine(qreal angle)
{
    // Angles wrap at 360, so the band around 0 is split into below 25 and above 335, while the one
    // around 180 is a single range. 10, 170 and 350 are horizontal; 45 is neither horizontal nor
    // vertical.
    return (angle > 155 && angle < 205) || angle < 25 || angle > 335;
}

bool isVerticalLine(qreal angle)
{
    // These bands around 90 and 270 do not touch the horizontal ones, so no angle is both.
    return (angle > 65 && angle < 115) || (angle > 245 && angle < 295);
}

}

VyoTwoFingerScaleRecognizer::VyoTwoFingerScaleRecognizer(VyoGesture::Type type)
    : VyoGestureRecognizer(type), m_painterMode(type == VyoGesture::PainterTwoFingerScale)
{
}

QGesture *VyoTwoFingerScaleRecognizer::create(QObject *target)
{
    return new VyoTwoFingerScaleGesture(target);
}

QGestureRecognizer::Result VyoTwoFingerScaleRecognizer::recognize(QGesture *gesture, QObject *watched, QEvent *event)
{
    VyoGesture *hub = VyoGesture::instance();
    if (event->type() == VyoGestureEvent::eventType()) {
        if (!isActiveOn(watched)) {
            qDebug() << "recognizer is ended: " << gestureType();
            return Ignore;
        }
        if (static_cast<VyoGestureEvent *>(event)->gestureType() == gestureType())
            return Ignore;
        if (isTriggered())
            return CancelGesture;
        // Nothing has been reported for an untriggered attempt, so it is dropped without a cancel.
        finishRecognition(nullptr, false);
        return Ignore;
    }
    if (event->type() == VyoTouchResetEvent::eventType()) {
        if (static_cast<VyoTouchResetEvent *>(event)->gestureType() != gestureType() || !isActiveOn(watched))
            return Ignore;
        if (isTriggered()) {
            emit hub->scaleEnded(watched);
            return FinishGesture;
        }
        reset(gesture);
        return Ignore;
    }
    if (event->type() == QEvent::Gesture) {
        // m_interrupted holds pan offsets back while the contacts are not exactly two.
        if (!isActiveOn(watched) || !isTriggered() || m_interrupted)
            return Ignore;
        if (auto *pan = static_cast<QPanGesture *>(static_cast<QGestureEvent *>(event)->gesture(Qt::PanGesture)))
            emit hub->scalePanned(watched, pan->delta().toPoint());
        return Ignore;
    }
    if (!isTouchEvent(event))
        return Ignore;
    auto *touch = static_cast<QTouchEvent *>(event);
    if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
        // Cleared before the device and target tests, so that a yes from the painter view does not
        // carry over into the next sequence.
        GestureArbitration::shared().painterScaleAccepted = false;
        if (!isTouchScreenEvent(touch) || !isActiveOn(watched))
            return Ignore;
        if (isTriggered()) {
            emit hub->scaleEnded(watched);
            return FinishGesture;
        }
        reset(gesture);
        return Ignore;
    }
    if (!isTouchScreenEvent(touch))
        return Ignore;
    if (event->type() == QEvent::TouchBegin)
        return canBegin() ? touchBegin(watched, touch) : Ignore;
    return isActiveOn(watched) ? touchUpdate(gesture, watched, touch) : Ignore;
}

QGestureRecognizer::Result VyoTwoFingerScaleRecognizer::touchBegin(QObject *watched, QTouchEvent *event)
{
    updateMillimetresPerPixel(event);
    if (m_painterMode) {
        if (event->touchPoints().isEmpty())
            return Ignore;
        VyoGesturePrepareEvent prepare(event->touchPoints().first().startScreenPos().toPoint(),
                                       VyoGesture::Type(gestureType()));
        QCoreApplication::sendEvent(watched, &prepare);
        // A refusal is stored as well, because the ordinary scale compares itself with this flag
        // on every update and goes on only while it is false.
        GestureArbitration::shared().painterScaleAccepted = prepare.isAccepted();
        if (!prepare.isAccepted())
            return Ignore;
    }
    // The total is a running product, so it must restart from 1 or the last pinch would carry into
    // this one.
    m_stepScale = m_stepHScale = m_stepVScale = m_totalScale = 1.0;
    m_interrupted = false;
    setStartedOn(watched);
    return MayBeGesture;
}

QGestureRecognizer::Result VyoTwoFingerScaleRecognizer::touchUpdate(QGesture *gesture, QObject *watched,
                                                                    QTouchEvent *event)
{
    // The painter recogniser continues only with the flag true, the ordinary one only with it
    // false, so a given flag value lets just one kind go on.
    if (m_painterMode != GestureArbitration::shared().painterScaleAccepted) {
        finishRecognition(nullptr, false);
        reset(gesture);
        return CancelGesture;
    }
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    if (isTriggered()) {
        // A lifted or an extra finger pauses the pinch instead of ending it. The total is kept and
        // grows on once two contacts are back.
        if (points.size() != 2) {
            m_interrupted = true;
            return Ignore;
        }
        m_interrupted = false;
        if (computeStep(points.at(0), points.at(1)))
            emitStep(watched);
        return TriggerGesture;
    }
    // With getMaxTouchCount at 2, one point fails this test and ends the attempt while two points
    // are judged; at 3, two points fail as well.
    if (points.size() <= 2 && points.size() >= VyoTouch::instance()->getMaxTouchCount()) {
        if (points.size() != 2 || recognizedTwoPoints(points.first(), points.last()) != TwoPointScale)
            return Ignore;
        setTriggeredOn(watched, gesture);
        // The step is computed first but emitted after scaleAboutToStart, so listeners hear of the
        // start before the first factor. A step that cannot be computed does not stop the pinch
        // from starting.
        const bool stepped = computeStep(points.at(0), points.at(1));
        emit VyoGesture::instance()->scaleAboutToStart(watched);
        if (stepped)
            emitStep(watched);
        m_interrupted = false;
        return TriggerGesture;
    }
    finishRecognition(nullptr, false);
    return Ignore;
}

bool VyoTwoFingerScaleRecognizer::computeStep(const QTouchEvent::TouchPoint &a, const QTouchEvent::TouchPoint &b)
{
    const qreal before = QLineF(a.lastPos(), b.lastPos()).length();
    if (qFuzzyIsNull(before))
        return false;
    // A finger distance growing from 160 to 200 gives 1.25; growing on to 220 gives 1.1, and the
    // total becomes 1.375.
    const double step = QLineF(a.pos(), b.pos()).length() / before;
    qreal angle = QLineF(a.screenPos(), b.screenPos()).angle();
    // Brings the angle into the range from 0 up to, but not including, 360 that the band tests
    // expect.
    while (angle < 0)
        angle += 360;
    while (angle >= 360)
        angle -= 360;
    m_stepScale = step;
    m_totalScale *= step;
    const bool horizontal = isHorizontalLine(angle);
    const bool vertical = isVerticalLine(angle);
    // Fingers lined up with one axis scale that axis alone; a slanted pair scales both. For a step
    // of 1.25, an angle of 10 gives 1.25 and 1.0, 90 gives 1.0 and 1.25, and 45 gives 1.25 for
    // both.
    m_stepHScale = horizontal || !vertical ? step : 1.0;
    m_stepVScale = vertical || !horizontal ? step : 1.0;
    return true;
}

void VyoTwoFingerScaleRecognizer::emitStep(QObject *watched) const
{
    VyoGesture *hub = VyoGesture::instance();
    // Either kind of recogniser sends both signals, the first with the overall factors and the
    // second with the share per axis.
    emit hub->painterScaleUpdated(watched, m_totalScale, m_stepScale);
    emit hub->scaleUpdated(watched, m_stepHScale, m_stepVScale);
}
