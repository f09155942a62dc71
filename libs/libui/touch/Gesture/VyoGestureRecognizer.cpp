/*
 * Gives the recognisers a common life cycle and common measurements. A recogniser asks canBegin(),
 * marks its target with setStartedOn(), claims the shared kind with setTriggeredOn() and lets go
 * in finishRecognition(); the shared arbitration state lets one kind's trigger hold back the
 * others. The classifiers turn touch points into a movement type, testing contact size before
 * movement. Sizes depend on the scale set by updateMillimetresPerPixel(), so that has to run
 * before they mean anything.
 */
#include "VyoGestureRecognizer.h"

#include "DummyObject.h"
#include "GestureArbitration.h"

#include "touch/VyoTouch.h"

#include <QDebug>
#include <QGesture>
#include <QGuiApplication>
#include <QLineF>
#include <QMetaEnum>
#include <QScreen>
#include <QTouchDevice>

#include <cmath>

namespace {

// Movement before a point counts as moving, and the thresholds of the
// two-point classification, in pixels.
constexpr qreal onePointMovePx = 15;
constexpr qreal twoPointMovePx = 25;
constexpr qreal twoPointSameWayPx = 8;
constexpr int twoPointScalePx = 30;
constexpr int manyPointCount = 4;
// Contact sizes, in millimetres.
constexpr qreal largeContactMm = 28;
constexpr qreal largeContactOnR583Mm = 70;
constexpr qreal thinContactMm = 3.5;

QString gestureTypeName(int type)
{
    const char *key = QMetaEnum::fromType<VyoGesture::Type>().valueToKey(type);
    return key ? QString::fromLatin1(key) : QString::number(type);
}

void logTargetParent(QObject *target)
{
    if (target && target->parent())
        qInfo() << "target's parent: " << target->parent();
}

// With a scale of 0 the result is an empty size, which counts as neither large nor thin.
QSizeF contactSizeMm(const QTouchEvent::TouchPoint &point)
{
    return point.ellipseDiameters() * GestureArbitration::shared().millimetresPerPixel;
}

// QLineF measures angles counter-clockwise from the right, from 0 up to 360 degrees. The two angle
// tests split the circle without overlap: 45 is horizontal, 46 and 315 are vertical.
bool isHorizontalAngle(qreal angle)
{
    return angle > 315 || angle <= 45 || (angle > 135 && angle <= 225);
}

bool isVerticalAngle(qreal angle)
{
    return (angle > 45 && angle <= 135) || (angle > 225 && angle <= 315);
}

// Both shifts must exceed 8 px with the same sign: 9 and 20 agree, while 8 and 20, or 9 and -9,
// don't.
bool sameWay(qreal first, qreal second)
{
    return (first > twoPointSameWayPx && second > twoPointSameWayPx)
        || (first < -twoPointSameWayPx && second < -twoPointSameWayPx);
}

}

VyoGestureRecognizer::VyoGestureRecognizer(VyoGesture::Type type) : m_watcher(new DummyObject(this)), m_type(type)
{
}

VyoGestureRecognizer::~VyoGestureRecognizer()
{
    delete m_watcher;
}

void VyoGestureRecognizer::reset(QGesture *gesture)
{
    finishRecognition(gesture, true);
    // Must follow the finish, which leaves the state Ended.
    m_state = Idle;
    QGestureRecognizer::reset(gesture);
}

void VyoGestureRecognizer::finishRecognition(QGesture *, bool)
{
    m_state = Ended;
    m_target = nullptr;
    m_startedOn = nullptr;
    // The triggered gesture matters only while its recognition runs.
    m_watcher->watch(nullptr);
    GestureArbitration &shared = GestureArbitration::shared();
    // Only the kind that triggered may release the shared state. A recogniser that lost and
    // finishes meanwhile must leave the winner's kind and the target list alone.
    if (shared.triggeredType == m_type) {
        shared.triggeredType = 0;
        shared.clearTargets();
    }
}

bool VyoGestureRecognizer::isActiveOn(QObject *object) const
{
    return (m_state == Started || m_state == Triggered) && m_target == object;
}

bool VyoGestureRecognizer::isOtherTriggered() const
{
    const int triggered = GestureArbitration::shared().triggeredType;
    return triggered != 0 && triggered != m_type;
}

// Has a side effect: an Ended recogniser becomes Idle here, even when another kind's trigger then
// makes the answer false. One that is Started or Triggered can't begin again.
bool VyoGestureRecognizer::canBegin()
{
    if (m_state == Ended)
        m_state = Idle;
    return m_state == Idle && !isOtherTriggered();
}

void VyoGestureRecognizer::setIdle()
{
    m_state = Idle;
}

void VyoGestureRecognizer::setStartedOn(QObject *target)
{
    m_state = Started;
    m_target = target;
    m_startedOn = target;
    // Being on the list is what lets the target receive another kind's trigger or a cancellation.
    GestureArbitration::shared().addTarget(target);
    m_watcher->watchTarget(target);
}

void VyoGestureRecognizer::onTargetDestroyed(QObject *target)
{
    // Only the object being worked on ends the recognition; an earlier
    // target going away says nothing about the current stroke.
    if (target == m_startedOn)
        finishRecognition(nullptr, false);
}

void VyoGestureRecognizer::setTriggeredOn(QObject *target, QGesture *gesture)
{
    m_watcher->watch(gesture);
    m_state = Triggered;
    GestureArbitration &shared = GestureArbitration::shared();
    // Set before the send, so a receiver that asks isOtherTriggered() while handling the event
    // already sees the winner.
    shared.triggeredType = m_type;
    qInfo() << "[gesture.cpp] triggered" << gestureTypeName(m_type) << "on" << target;
    logTargetParent(target);
    VyoGestureEvent event(target, m_type);
    shared.sendToTargets(&event);
}

void VyoGestureRecognizer::cancelAllGesture(QObject *target, const QString &reason)
{
    qInfo() << "Cacel all gesture on" << target << "for reason:" << reason;
    logTargetParent(target);
    // Kind 0 matches no recogniser's own kind, so a comparison with that kind treats it as foreign
    // and stands down.
    VyoGestureEvent event(target, 0);
    GestureArbitration::shared().sendToTargets(&event);
}

void VyoGestureRecognizer::resetTriggeredGesture()
{
    const GestureArbitration &shared = GestureArbitration::shared();
    if (shared.triggeredType == 0)
        return;
    // The event takes the kind before the send, since a receiver that finishes its recognition
    // sets the shared value to 0.
    VyoTouchResetEvent event(shared.triggeredType);
    shared.sendToTargets(&event);
}

void VyoGestureRecognizer::setThinTouchEnabled(bool enabled)
{
    GestureArbitration::shared().thinTouchEnabled = enabled;
}

double VyoGestureRecognizer::millimetresPerPixel()
{
    return GestureArbitration::shared().millimetresPerPixel;
}

void VyoGestureRecognizer::updateMillimetresPerPixel(QTouchEvent *event)
{
    if (!event || !isTouchScreenEvent(event))
        return;
    GestureArbitration &shared = GestureArbitration::shared();
    if (!hasContactArea(event)) {
        // Clears the scale for devices that report no contact area. The other early returns keep
        // the last scale, which stays in force until a usable event arrives.
        shared.millimetresPerPixel = 0;
        return;
    }
    if (event->touchPoints().isEmpty())
        return;
    QScreen *screen = QGuiApplication::screenAt(event->touchPoints().first().screenPos().toPoint());
    if (!screen)
        return;
    const QSize size = screen->size();
    if (size.width() <= 0)
        return;
    const int diagonalInches = VyoTouch::instance()->touchScreenSize();
    const qreal ratio = qreal(size.height()) / size.width();
    // The diagonal is the width times sqrt(1 + ratio²). A 65-inch screen of 1920 by 1080 gives
    // 1651 mm / 1.147, about 1439 mm, or 0.75 mm per pixel at a device pixel ratio of 1. Without a
    // known diagonal, the width reported by the screen is used.
    const qreal widthMm = diagonalInches > 0 ? diagonalInches * 25.4 / std::sqrt(1 + ratio * ratio)
                                             : screen->physicalSize().width();
    shared.millimetresPerPixel = widthMm / size.width() / screen->devicePixelRatio();
}

bool VyoGestureRecognizer::isLargeContact(const QTouchEvent::TouchPoint &point)
{
    const QSizeF size = contactSizeMm(point);
    const qreal limit = VyoTouch::hasLumetraR583() ? largeContactOnR583Mm : largeContactMm;
    // One long side is enough. At 0.75 mm per pixel a contact 40 px long measures 30 mm, which is
    // over the usual limit but under the R583 one.
    return size.width() > limit || size.height() > limit;
}

bool VyoGestureRecognizer::isThinContact(const QTouchEvent::TouchPoint &point)
{
    if (!GestureArbitration::shared().thinTouchEnabled || !VyoTouch::hasVyoDisplay())
        return false;
    const QSizeF size = contactSizeMm(point);
    // An empty size means nothing was measured; without this test every such contact would pass as
    // thin.
    return !size.isEmpty() && (size.width() < thinContactMm || size.height() < thinContactMm);
}

VyoGestureRecognizer::RecognizedType VyoGestureRecognizer::recognizedOnePoint(const QTouchEvent::TouchPoint &point,
                                                                              QObject *target, bool ignoreScroll)
{
    if (isLargeContact(point))
        return LargeContact;
    const QPointF moved = point.startScreenPos() - point.screenPos();
    // Undecided while both axes stay below 15 px: a shift of 14 by 14 waits, 15 by 0 counts as
    // movement.
    if (std::abs(moved.x()) < onePointMovePx && std::abs(moved.y()) < onePointMovePx)
        return Undecided;
    if (ignoreScroll)
        return OnePointMove;
    // This grab takes a move in whatever direction; the vertical-only grab below checks the angle
    // and lets a sideways drag fall through to OnePointMove.
    if (VyoGesture::grabbed(target, VyoGesture::OneTwoFingerScroll))
        return VerticalMove;
    if (VyoGesture::grabbed(target, VyoGesture::OneTwoFingerVScroll)) {
        const qreal angle = QLineF(point.startScreenPos(), point.screenPos()).angle();
        qDebug() << "one point move angle" << angle;
        if (isVerticalAngle(angle))
            return VerticalMove;
    }
    return OnePointMove;
}

VyoGestureRecognizer::RecognizedType VyoGestureRecognizer::recognizedTwoPoints(const QTouchEvent::TouchPoint &first,
                                                                               const QTouchEvent::TouchPoint &second)
{
    if (isLargeContact(first) || isLargeContact(second))
        return LargeContact;
    const QPointF firstMoved = first.startScreenPos() - first.screenPos();
    const QPointF secondMoved = second.startScreenPos() - second.screenPos();
    // The first point must travel 25 px on an axis and sets the direction; the second only has to
    // follow by more than 8 px. Shifts of 30 and 10 px to the right make a HorizontalMove.
    if (std::abs(firstMoved.x()) >= twoPointMovePx || std::abs(firstMoved.y()) >= twoPointMovePx) {
        const qreal angle = QLineF(first.startScreenPos(), first.screenPos()).angle();
        if (isHorizontalAngle(angle)) {
            if (sameWay(firstMoved.x(), secondMoved.x()))
                return HorizontalMove;
        } else if (isVerticalAngle(angle) && sameWay(firstMoved.y(), secondMoved.y())) {
            return VerticalMove;
        }
    }
    const QPointF startSpan = first.startScreenPos() - second.startScreenPos();
    const QPointF currentSpan = first.screenPos() - second.screenPos();
    // Reached when the points don't travel together. Fingers on one row that close from 200 to 165
    // px apart change the span by 35 and count as scaling; a change of 29 stays Undecided.
    if (std::abs(currentSpan.manhattanLength() - startSpan.manhattanLength()) >= twoPointScalePx)
        return TwoPointScale;
    return Undecided;
}

VyoGestureRecognizer::RecognizedType
VyoGestureRecognizer::recognizedMultiPoints(const QList<QTouchEvent::TouchPoint> &points)
{
    // All points are checked before the count, so one large contact among four fingers gives
    // LargeContact, not ManyPoints.
    for (const QTouchEvent::TouchPoint &point : points) {
        if (isLargeContact(point))
            return LargeContact;
    }
    return points.size() >= manyPointCount ? ManyPoints : Undecided;
}

bool VyoGestureRecognizer::isTouchScreenEvent(const QTouchEvent *event)
{
    return event->device() && event->device()->type() == QTouchDevice::TouchScreen;
}

bool VyoGestureRecognizer::hasContactArea(const QTouchEvent *event)
{
    return event->device() && event->device()->capabilities().testFlag(QTouchDevice::Area);
}

bool VyoGestureRecognizer::isTouchEvent(const QEvent *event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd
        || type == QEvent::TouchCancel;
}

bool VyoGestureRecognizer::isMouseEvent(const QEvent *event)
{
    const QEvent::Type type = event->type();
    // Qt sends a double-click event in place of the second press, so leaving it out would lose
    // that press.
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
        || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}
