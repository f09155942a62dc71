#include "VyoPainterMouseRecognizer.h"

#include "VyoGestureEvents.h"
#include "VyoPainterMouseGesture.h"
#include "touch/VyoTouch.h"
#include "touch/hardware/RawInputReader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchEvent>

namespace {

// Thin samples in a row that make a thin contact a drawing.
constexpr int ThinSamplesToTrigger = 3;

bool fingersDown()
{
    return VyoTouch::instance()->getMaxTouchCount() > 0;
}

// The view's answer to a stroke starting at a point; false when it refused.
bool askView(QObject *watched, VyoGesturePrepareEvent *prepare)
{
    QCoreApplication::sendEvent(watched, prepare);
    return prepare->isAccepted();
}

}

VyoPainterMouseRecognizer::VyoPainterMouseRecognizer() : VyoGestureRecognizer(VyoGesture::PainterMouse)
{
}

QGesture *VyoPainterMouseRecognizer::create(QObject *target)
{
    return new VyoPainterMouseGesture(target);
}

void VyoPainterMouseRecognizer::finishRecognition(QGesture *gesture, bool clearGesture)
{
    if (gesture && clearGesture)
        static_cast<VyoPainterMouseGesture *>(gesture)->resetTouch();
    VyoGestureRecognizer::finishRecognition(gesture, clearGesture);
}

QGestureRecognizer::Result VyoPainterMouseRecognizer::recognize(QGesture *base, QObject *watched, QEvent *event)
{
    auto *gesture = static_cast<VyoPainterMouseGesture *>(base);
    const VyoGesture::Type own = VyoGesture::PainterMouse;
    if (event->type() == VyoGestureEvent::eventType()) {
        auto *other = static_cast<VyoGestureEvent *>(event);
        if (!isActiveOn(watched)) {
            qDebug() << "recognizer is ended: " << own;
            return Ignore;
        }
        if (other->gestureType() == own) {
            qDebug() << "triggered current gesture on target:" << watched;
            return Ignore;
        }
        gesture->setEndPoint(VyoPainterMouseGesture::NoPosition, 0);
        gesture->setConfirmed(false);
        finishRecognition(nullptr, false);
        return TriggerGesture;
    }
    if (event->type() == VyoTouchResetEvent::eventType()) {
        if (!isActiveOn(watched) || static_cast<VyoTouchResetEvent *>(event)->gestureType() != own)
            return Ignore;
        if (state() == Started)
            setTriggeredOn(watched, gesture);
        gesture->setEndPoint(VyoPainterMouseGesture::NoPosition, 0);
        gesture->setConfirmed(true);
        finishRecognition(nullptr, false);
        return TriggerGesture;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() != QEvent::MouseMove)
            qInfo() << mouse << VyoTouch::instance()->deviceType() << VyoTouch::instance()->getMaxTouchCount();
        if (gesture->addTabletEvent(mouse))
            return TriggerGesture;
        // Made from touch or pen, by the system or by Qt: the touch path draws it.
        if (mouse->source() != Qt::MouseEventNotSynthesized) {
            if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton)
                gesture->addDblClick();
            return Ignore;
        }
        return recognizeMouse(gesture, watched, mouse);
    }
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return recognizeTablet(gesture, watched, static_cast<QTabletEvent *>(event));
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (!isTouchScreenEvent(touch))
            return Ignore;
        return recognizeScreenTouch(gesture, watched, touch);
    }
    default:
        return Ignore;
    }
}

QGestureRecognizer::Result VyoPainterMouseRecognizer::recognizeMouse(VyoPainterMouseGesture *gesture,
                                                                     QObject *watched, QMouseEvent *event)
{
    const bool starts = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (starts && event->button() != Qt::LeftButton)
        return Ignore;
    if (event->type() != QEvent::MouseMove)
        qInfo() << event;
    if (fingersDown() || VyoTouch::instance()->deviceType() == VyoTouch::TabletDevice)
        return gesture->endMouse() ? TriggerGesture : Ignore;
    if (starts) {
        VyoGesturePrepareEvent prepare(event->screenPos().toPoint(), VyoGesture::PainterMouse);
        if (!askView(watched, &prepare)) {
            qInfo() << "not accept mouse";
            return Ignore;
        }
        gesture->setAcceptDevice(VyoPainterMouseGesture::MouseDevice);
    }
    gesture->addMouseEvent(event);
    return TriggerGesture;
}

QGestureRecognizer::Result VyoPainterMouseRecognizer::recognizeTablet(VyoPainterMouseGesture *gesture,
                                                                      QObject *watched, QTabletEvent *event)
{
    if (fingersDown() && gesture->endTablet())
        return ConsumeEventHint;
    if (event->type() == QEvent::TabletPress) {
        VyoGesturePrepareEvent prepare(event->globalPos(), VyoGesture::PainterMouse);
        if (!askView(watched, &prepare)) {
            qInfo() << "not accept tablet";
            return Ignore;
        }
        gesture->setSimpleTable(prepare.isSimpleTablet());
        gesture->setAcceptDevice(VyoPainterMouseGesture::PenTabletDevice);
    }
    // Simple tablet: the moves come back as the mouse moves Qt makes of them.
    if (gesture->isSimpleTablet() && event->type() == QEvent::TabletMove)
        return Ignore;
    gesture->addTabletEvent(event);
    return TriggerGesture;
}

QGestureRecognizer::Result VyoPainterMouseRecognizer::recognizeScreenTouch(VyoPainterMouseGesture *gesture,
                                                                           QObject *watched, QTouchEvent *event)
{
    if (event->type() == QEvent::TouchBegin)
        return touchBegin(gesture, watched, event);
    if (!isActiveOn(watched))
        return Ignore;
    if (event->type() == QEvent::TouchUpdate)
        return touchUpdate(gesture, watched, event);
    return touchEnd(gesture, watched, event);
}

QGestureRecognizer::Result VyoPainterMouseRecognizer::touchBegin(VyoPainterMouseGesture *gesture, QObject *watched,
                                                                 QTouchEvent *event)
{
    if (!canBegin() || event->touchPoints().isEmpty())
        return Ignore;
    if (event->touchPoints().size() > 1 || VyoTouch::instance()->getMaxTouchCount() >= 2) {
        qDebug() << "CancelGesture start on more than one points";
        return Ignore;
    }
    const QTouchEvent::TouchPoint &first = event->touchPoints().first();
    VyoGesturePrepareEvent prepare(first.startScreenPos().toPoint(), VyoGesture::PainterMouse);
    const bool accepted = askView(watched, &prepare);
    if (!accepted && !prepare.onlyAcceptNoneNormalDraw()) {
        qInfo() << "not accept touch";
        return Ignore;
    }
    m_thinOnly = !accepted;
    updateMillimetresPerPixel(event);
    const RecognizedType kind = recognizedOnePoint(first, nullptr, false);
    if (kind != Undecided) {
        qDebug() << "CancelGesture: another gesture recognized" << kind;
        return Ignore;
    }
    m_thinTouch = isThinContact(first);
    if (m_thinOnly && !m_thinTouch)
        return Ignore;
    m_thinSamples = 1;
    bool found = false;
    const QList<QPointF> raw =
        VyoTouch::instance()->rawInputReader()->getHidDataToPoints(first.startScreenPos(), &found, true);
    qInfo() << "paintmouse rawinput debug:" << raw << first.screenPos();
    if (found)
        gesture->setStartPoint(raw, event->timestamp(), m_thinTouch);
    else
        gesture->setStartPoint(first.screenPos(), event->timestamp(), m_thinTouch);
    setStartedOn(watched);
    gesture->setAcceptDevice(VyoPainterMouseGesture::TouchScreenDevice);
    return TriggerGesture;
}

void VyoPainterMouseRecognizer::queueTouch(VyoPainterMouseGesture *gesture, QTouchEvent *event)
{
    const QTouchEvent::TouchPoint &p = event->touchPoints().first();
    bool found = false;
    const QList<QPointF> raw =
        VyoTouch::instance()->rawInputReader()->getHidDataToPoints(p.startScreenPos(), &found, false);
    qInfo() << "paintmouse rawinput debug:" << raw << p.screenPos();
    if (found)
        gesture->addUpdatePoint(raw, event->timestamp(), m_thinTouch);
    else
        gesture->addUpdatePoint(p.screenPos(), event->timestamp(), m_thinTouch);
}

QGestureRecognizer::Result VyoPainterMouseRecognizer::endUnconfirmed(VyoPainterMouseGesture *gesture,
                                                                     const QPointF &at, unsigned long timestamp)
{
    gesture->setConfirmed(false);
    gesture->setEndPoint(at, timestamp);
    return TriggerGesture;
}

QGestureRecognizer::Result VyoPainterMouseRecognizer::trigger(VyoPainterMouseGesture *gesture, QObject *watched,
                                                              QTouchEvent *event)
{
    setTriggeredOn(watched, gesture);
    qDebug() << "TriggerGesture";
    gesture->setConfirmed(true);
    queueTouch(gesture, event);
    return TriggerGesture;
}

QGestureRecognizer::Result VyoPainterMouseRecognizer::touchUpdate(VyoPainterMouseGesture *gesture, QObject *watched,
                                                                  QTouchEvent *event)
{
    if (event->touchPoints().isEmpty())
        return Ignore;
    const QTouchEvent::TouchPoint &p = event->touchPoints().first();
    if (event->touchPoints().size() >= 2 || VyoTouch::instance()->getMaxTouchCount() >= 2) {
        if (!isTriggered()) {
            gesture->setEndPoint(p.screenPos(), event->timestamp());
            gesture->setConfirmed(false);
            finishRecognition(nullptr, false);
            qDebug() << "reset";
            return TriggerGesture;
        }
        if (p.state() == Qt::TouchPointReleased) {
            gesture->setConfirmed(true);
            gesture->setEndPoint(p.screenPos(), event->timestamp());
            qDebug() << "reset";
            finishRecognition(nullptr, false);
            return TriggerGesture;
        }
    }
    if (isTriggered()) {
        queueTouch(gesture, event);
        return TriggerGesture;
    }
    const RecognizedType kind = recognizedOnePoint(p, watched, m_thinTouch);
    if (m_thinOnly && !m_thinTouch)
        return endUnconfirmed(gesture, p.screenPos(), event->timestamp());
    if (m_thinTouch && m_thinSamples < ThinSamplesToTrigger) {
        if (isThinContact(p))
            ++m_thinSamples;
        else
            m_thinTouch = false;
    }
    if (m_thinTouch && m_thinSamples == ThinSamplesToTrigger)
        return trigger(gesture, watched, event);
    if (kind == Undecided) {
        queueTouch(gesture, event);
        return TriggerGesture;
    }
    if (kind == OnePointMove || kind == VerticalMove)
        return trigger(gesture, watched, event);
    qDebug() << "reset";
    return endUnconfirmed(gesture, p.screenPos(), event->timestamp());
}

QGestureRecognizer::Result VyoPainterMouseRecognizer::touchEnd(VyoPainterMouseGesture *gesture, QObject *watched,
                                                               QTouchEvent *event)
{
    if (event->touchPoints().isEmpty())
        gesture->setEndPoint(VyoPainterMouseGesture::NoPosition, 0);
    else
        gesture->setEndPoint(event->touchPoints().first().screenPos(), event->timestamp());
    if (state() == Started) {
        if (VyoTouch::instance()->getLastMaxTouchCount() != 1) {
            gesture->setConfirmed(false);
            finishRecognition(nullptr, false);
            return TriggerGesture;
        }
        setTriggeredOn(watched, gesture);
    }
    gesture->setConfirmed(true);
    finishRecognition(nullptr, false);
    return TriggerGesture;
}
