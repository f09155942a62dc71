#include "VyoTwoFingerScrollerRecognizer.h"

#include "VyoGestureEvents.h"
#include "VyoTwoFingerScrollerGesture.h"
#include "touch/VyoTouch.h"

#include <QCoreApplication>

#include <array>

namespace {

using Mode = VyoTwoFingerScrollerGesture::Mode;

struct ScrollKind
{
    VyoGesture::Type type;
    Mode mode;
    bool oneFingerAllowed;
};

constexpr std::array<ScrollKind, 10> ScrollKinds = {{
    {VyoGesture::TwoFingerHScroll, VyoTwoFingerScrollerGesture::HScroll, false},
    {VyoGesture::TwoFingerVScroll, VyoTwoFingerScrollerGesture::VScroll, false},
    {VyoGesture::TwoFingerScroll, VyoTwoFingerScrollerGesture::FreeScroll, false},
    {VyoGesture::OneTwoFingerHScroll, VyoTwoFingerScrollerGesture::HScroll, true},
    {VyoGesture::OneTwoFingerVScroll, VyoTwoFingerScrollerGesture::VScroll, true},
    {VyoGesture::OneTwoFingerScroll, VyoTwoFingerScrollerGesture::FreeScroll, true},
    {VyoGesture::TwoFingerHSwipe, VyoTwoFingerScrollerGesture::HSwipe, false},
    {VyoGesture::TwoFingerVSwipe, VyoTwoFingerScrollerGesture::VSwipe, false},
    {VyoGesture::OneTwoFingerHSwipe, VyoTwoFingerScrollerGesture::HSwipe, true},
    {VyoGesture::OneTwoFingerVSwipe, VyoTwoFingerScrollerGesture::VSwipe, true},
}};

}

VyoTwoFingerScrollerRecognizer::VyoTwoFingerScrollerRecognizer(VyoGesture::Type type, int mode,
                                                               bool oneFingerAllowed)
    : VyoGestureRecognizer(type), m_mode(mode), m_oneFingerAllowed(oneFingerAllowed)
{
}

VyoGestureRecognizer *VyoTwoFingerScrollerRecognizer::forKind(VyoGesture::Type type)
{
    for (const ScrollKind &kind : ScrollKinds) {
        if (kind.type == type)
            return new VyoTwoFingerScrollerRecognizer(type, kind.mode, kind.oneFingerAllowed);
    }
    return nullptr;
}

QGesture *VyoTwoFingerScrollerRecognizer::create(QObject *target)
{
    return new VyoTwoFingerScrollerGesture(m_mode, target);
}

bool VyoTwoFingerScrollerRecognizer::fitsMode(RecognizedType type) const
{
    switch (m_mode) {
    case VyoTwoFingerScrollerGesture::HScroll:
    case VyoTwoFingerScrollerGesture::HSwipe:
        return type == HorizontalMove;
    case VyoTwoFingerScrollerGesture::VScroll:
    case VyoTwoFingerScrollerGesture::VSwipe:
        return type == VerticalMove;
    default:
        return type == HorizontalMove || type == VerticalMove;
    }
}

bool VyoTwoFingerScrollerRecognizer::singleRefused(const VyoTwoFingerScrollerGesture *gesture, int count) const
{
    return count == 1 && (!m_oneFingerAllowed || gesture->isSingleScrollDisabled());
}

void VyoTwoFingerScrollerRecognizer::finishMovement(VyoTwoFingerScrollerGesture *gesture,
                                                    const QTouchEvent::TouchPoint &point, qint64 timestamp) const
{
    if (gesture->isSwipe())
        gesture->swipeFinished(point);
    else
        gesture->addReleasePoint(point, timestamp);
}

QGestureRecognizer::Result VyoTwoFingerScrollerRecognizer::recognize(QGesture *base, QObject *watched,
                                                                     QEvent *event)
{
    auto *gesture = static_cast<VyoTwoFingerScrollerGesture *>(base);
    if (!gesture)
        return Ignore;
    if (event->type() == VyoGestureEvent::eventType()) {
        if (!isActiveOn(watched) || static_cast<VyoGestureEvent *>(event)->gestureType() == gestureType())
            return Ignore;
        if (isTriggered()) {
            gesture->cancel(false);
            return CancelGesture;
        }
        finishRecognition(nullptr, false);
        return Ignore;
    }
    if (event->type() == VyoTouchResetEvent::eventType()) {
        if (static_cast<VyoTouchResetEvent *>(event)->gestureType() != gestureType() || !isActiveOn(watched))
            return Ignore;
        if (!isTriggered()) {
            gesture->cancel(false);
            return CancelGesture;
        }
        if (gesture->isSwipe())
            gesture->swipeFinished();
        else
            gesture->stopScroll();
        return FinishGesture;
    }
    if (!isTouchEvent(event))
        return Ignore;
    auto *touch = static_cast<QTouchEvent *>(event);
    if (event->type() == QEvent::TouchBegin)
        return touchBegin(gesture, watched, touch);
    if (!isTouchScreenEvent(touch) || !isActiveOn(watched))
        return Ignore;
    if (event->type() == QEvent::TouchUpdate)
        return touchUpdate(gesture, watched, touch);
    return touchEnd(gesture, touch);
}

QGestureRecognizer::Result VyoTwoFingerScrollerRecognizer::touchBegin(VyoTwoFingerScrollerGesture *gesture,
                                                                      QObject *watched, QTouchEvent *event)
{
    if (event->touchPoints().isEmpty())
        return Ignore;
    VyoGesturePrepareEvent prepare(event->touchPoints().first().startScreenPos().toPoint(),
                                   VyoGesture::Type(gestureType()));
    QCoreApplication::sendEvent(watched, &prepare);
    if (!prepare.isAccepted())
        return Ignore;
    gesture->setSingleScrollDisabled(prepare.isSingleScrollDisabled());
    if (!isTouchScreenEvent(event) || !canBegin())
        return Ignore;
    gesture->addPressPoint(event->touchPoints().first(), qint64(event->timestamp()));
    if (!canBegin())
        return Ignore;
    setStartedOn(watched);
    updateMillimetresPerPixel(event);
    return MayBeGesture;
}

QGestureRecognizer::Result VyoTwoFingerScrollerRecognizer::touchUpdate(VyoTwoFingerScrollerGesture *gesture,
                                                                       QObject *watched, QTouchEvent *event)
{
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    if (points.isEmpty())
        return Ignore;
    const QTouchEvent::TouchPoint &first = points.first();
    const qint64 at = qint64(event->timestamp());
    const int count = points.size();
    if (isTriggered()) {
        if (singleRefused(gesture, count) || VyoTouch::instance()->getMaxTouchCount() > 2
            || first.state() == Qt::TouchPointReleased) {
            finishMovement(gesture, first, at);
            return FinishGesture;
        }
        if (gesture->isSwipe())
            gesture->swipeUpdate(first);
        else
            gesture->addMovePoint(first, at, true);
        return TriggerGesture;
    }
    if (singleRefused(gesture, count)) {
        gesture->addMovePoint(first, at, false);
        return Ignore;
    }
    if (count > 2 || count < VyoTouch::instance()->getMaxTouchCount()) {
        gesture->cancel(false);
        return CancelGesture;
    }
    const RecognizedType judged =
        count == 1 ? recognizedOnePoint(first, watched, false) : recognizedTwoPoints(first, points.last());
    if (judged == Undecided) {
        gesture->addMovePoint(first, at, false);
        return Ignore;
    }
    if (!fitsMode(judged))
        return CancelGesture;
    if (gesture->isSwipe())
        gesture->swipeStart(first);
    else
        gesture->addMovePoint(first, at, true);
    setTriggeredOn(watched, gesture);
    return TriggerGesture;
}

QGestureRecognizer::Result VyoTwoFingerScrollerRecognizer::touchEnd(VyoTwoFingerScrollerGesture *gesture,
                                                                    QTouchEvent *event)
{
    if (!isTriggered()) {
        gesture->cancel(false);
        return CancelGesture;
    }
    if (!event->touchPoints().isEmpty())
        finishMovement(gesture, event->touchPoints().first(), qint64(event->timestamp()));
    else if (gesture->isSwipe())
        gesture->swipeFinished();
    else
        gesture->stopScroll();
    return FinishGesture;
}
