#include "VyoPainterEraserRecognizer.h"

#include "VyoGestureEvents.h"
#include "VyoPainterEraserGesture.h"
#include "touch/SkizzePen/SkizzePen.h"
#include "touch/VyoTouch.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// No contact is followed.
const QPointF LostContact(9999999999.0, 9999999999.0);
// A contact farther than this (Manhattan, px) from the followed one is another hand.
constexpr qreal HandOverPx = 300;
constexpr qreal CandidateBoundPx = 999999;

}

VyoPainterEraserRecognizer::VyoPainterEraserRecognizer() : VyoGestureRecognizer(VyoGesture::PainterEraser)
{
}

QGesture *VyoPainterEraserRecognizer::create(QObject *target)
{
    return new VyoPainterEraserGesture(target);
}

void VyoPainterEraserRecognizer::abandon(QGesture *gesture)
{
    reset(gesture);
    finishRecognition(nullptr, false);
}

QGestureRecognizer::Result VyoPainterEraserRecognizer::recognize(QGesture *gesture, QObject *watched, QEvent *event)
{
    const VyoGesture::Type own = VyoGesture::PainterEraser;
    if (event->type() == VyoGestureEvent::eventType()) {
        if (isActiveOn(watched) && static_cast<VyoGestureEvent *>(event)->gestureType() != own)
            abandon(gesture);
        return Ignore;
    }
    if (event->type() == VyoTouchResetEvent::eventType()) {
        if (!isActiveOn(watched) || static_cast<VyoTouchResetEvent *>(event)->gestureType() != own)
            return Ignore;
        if (isTriggered())
            return FinishGesture;
        abandon(gesture);
        return Ignore;
    }
    if (!isTouchEvent(event))
        return Ignore;
    auto *touch = static_cast<QTouchEvent *>(event);
    if (!isTouchScreenEvent(touch))
        return Ignore;
    if (event->type() == QEvent::TouchBegin)
        return touchBegin(gesture, watched, touch);
    if (!isActiveOn(watched))
        return Ignore;
    if (event->type() == QEvent::TouchUpdate)
        return touchUpdate(gesture, watched, touch);
    return touchEnd(gesture, watched, touch);
}

QGestureRecognizer::Result VyoPainterEraserRecognizer::touchBegin(QGesture *gesture, QObject *watched,
                                                                  QTouchEvent *event)
{
    if (!canBegin() || event->touchPoints().isEmpty())
        return Ignore;
    const QTouchEvent::TouchPoint &first = event->touchPoints().first();
    VyoGesturePrepareEvent prepare(first.startScreenPos().toPoint(), VyoGesture::PainterEraser);
    QCoreApplication::sendEvent(watched, &prepare);
    if (!prepare.isAccepted()) {
        qInfo() << "not accept touch";
        return Ignore;
    }
    updateMillimetresPerPixel(event);
    setStartedOn(watched);
    m_targetPoint = first.screenPos();
    auto *eraser = static_cast<VyoPainterEraserGesture *>(gesture);
    eraser->setStartPoint(m_targetPoint);
    if (SkizzePen::instance()->isEraserButtonLongPressed() || recognizedMultiPoints(event->touchPoints()) == LargeContact) {
        setTriggeredOn(watched, gesture);
        qDebug() << "triggered on begin" << watched;
        return TriggerGesture;
    }
    return Ignore;
}

QGestureRecognizer::Result VyoPainterEraserRecognizer::touchUpdate(QGesture *gesture, QObject *watched,
                                                                   QTouchEvent *event)
{
    auto *eraser = static_cast<VyoPainterEraserGesture *>(gesture);
    updateTargetPoint(event->touchPoints());
    if (m_targetPoint == LostContact) {
        Result result = Ignore;
        if (isTriggered())
            result = FinishGesture;
        else
            abandon(gesture);
        qDebug() << "cancel ?" << result;
        return result;
    }
    if (isTriggered()) {
        eraser->addUpdatePoint(m_targetPoint);
        return TriggerGesture;
    }
    if (recognizedMultiPoints(event->touchPoints()) == LargeContact) {
        setTriggeredOn(watched, gesture);
        qInfo() << "first recognize" << watched;
        return TriggerGesture;
    }
    eraser->addUpdatePoint(m_targetPoint);
    return Ignore;
}

QGestureRecognizer::Result VyoPainterEraserRecognizer::touchEnd(QGesture *gesture, QObject *watched,
                                                                QTouchEvent *event)
{
    if (!isTriggered()) {
        abandon(gesture);
        return Ignore;
    }
    if (!event->touchPoints().isEmpty())
        static_cast<VyoPainterEraserGesture *>(gesture)->setEndPoint(event->touchPoints().first().screenPos());
    qInfo() << "finished on :" << event->type() << watched;
    return FinishGesture;
}

void VyoPainterEraserRecognizer::updateTargetPoint(const QList<QTouchEvent::TouchPoint> &points)
{
    QPointF candidate = LostContact;
    for (const QTouchEvent::TouchPoint &point : points) {
        if (point.state() == Qt::TouchPointReleased)
            continue;
        if (point.lastScreenPos() == m_targetPoint) {
            m_targetPoint = point.screenPos();
            return;
        }
        if ((point.lastScreenPos() - m_targetPoint).manhattanLength() < CandidateBoundPx)
            candidate = point.screenPos();
    }
    if (candidate == LostContact) {
        qInfo() << "no taget to choose";
        m_targetPoint = LostContact;
        return;
    }
    const qreal distance = (candidate - m_targetPoint).manhattanLength();
    if (distance > HandOverPx) {
        m_targetPoint = LostContact;
        qInfo() << "eraser two point distant too far:" << distance;
        return;
    }
    m_targetPoint = candidate;
    qDebug() << "--------------------" << candidate;
}
