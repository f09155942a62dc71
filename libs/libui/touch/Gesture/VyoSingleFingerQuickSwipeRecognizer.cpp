/*
 * Follows one finger from press to release and reports a flick through the hub's signal. Each
 * touch-screen update pushes its newest step and time into lists capped at three entries; the
 * release tests that short history in two ways, and passing either is enough. A second finger
 * rules the sequence out until the next begin. Because Qt is told Ignore every time, the signal is
 * the sole result.
 */
#include "VyoSingleFingerQuickSwipeRecognizer.h"

#include "VyoGesture.h"
#include "VyoSingleFingerQuickSwipeGesture.h"
#include "VyoGestureRecognizer.h"

#include <QTouchEvent>
#include <QWidget>

#include <cmath>

namespace {

// isFastFinish indexes entries 1 and 2 once the size equals this value, so it cannot go below 3.
constexpr int RecordedUpdates = 3;
constexpr double MaxFlickMm = 100;
constexpr quint32 MaxFlickMs = 25;
constexpr qreal FlickStepPx = 1;
constexpr qreal FinishNewestPx = 10;
constexpr qreal FinishMiddlePx = 4;

bool movedMoreThan(const QPointF &delta, qreal px)
{
    // One axis over the limit is enough: for a limit of 10, (0, 11) passes, while (8, 8) fails
    // although it is about 11.3 long.
    return std::abs(delta.x()) > px || std::abs(delta.y()) > px;
}

}

VyoSingleFingerQuickSwipeRecognizer::VyoSingleFingerQuickSwipeRecognizer(VyoGesture *hub) : m_hub(hub)
{
}

QGesture *VyoSingleFingerQuickSwipeRecognizer::create(QObject *target)
{
    return new VyoSingleFingerQuickSwipeGesture(target);
}

QGestureRecognizer::Result VyoSingleFingerQuickSwipeRecognizer::recognize(QGesture *base, QObject *, QEvent *event)
{
    auto *gesture = static_cast<VyoSingleFingerQuickSwipeGesture *>(base);
    if (!gesture || !gesture->widget())
        return Ignore;
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd)
        return Ignore;
    auto *touch = static_cast<QTouchEvent *>(event);
    if (type == QEvent::TouchBegin && VyoGestureRecognizer::isTouchScreenEvent(touch)) {
        m_multiTouch = false;
        m_deltas.clear();
    } else if (type == QEvent::TouchUpdate && VyoGestureRecognizer::isTouchScreenEvent(touch) && !m_multiTouch) {
        if (touch->touchPoints().size() >= 2) {
            // Stays set after the extra finger lifts, so the rest of the sequence records nothing
            // and neither test can pass.
            m_multiTouch = true;
        } else if (!touch->touchPoints().isEmpty()) {
            const QTouchEvent::TouchPoint &point = touch->touchPoints().first();
            m_lastDelta = point.screenPos() - point.lastScreenPos();
            m_deltas.append(m_lastDelta);
            m_times.append(touch->timestamp());
            while (m_deltas.size() > RecordedUpdates)
                m_deltas.removeFirst();
            while (m_times.size() > RecordedUpdates)
                m_times.removeFirst();
        }
    } else if (type == QEvent::TouchEnd && (isQuickFlick(touch) || isFastFinish())) {
        // The flag is true when the last step went right; a last step with x of 0 gives false.
        emit m_hub->singleFingerQuickSwiped(gesture->widget(), m_lastDelta.x() > 0);
    }
    return Ignore;
}

bool VyoSingleFingerQuickSwipeRecognizer::isQuickFlick(const QTouchEvent *end) const
{
    if (m_multiTouch || m_deltas.size() != RecordedUpdates || m_times.size() != RecordedUpdates)
        return false;
    if (end->touchPoints().size() == 1) {
        const QTouchEvent::TouchPoint &point = end->touchPoints().first();
        const QPointF moved = point.screenPos() - point.startScreenPos();
        const qreal longest = std::max(std::abs(moved.x()), std::abs(moved.y()));
        if (longest * VyoGestureRecognizer::millimetresPerPixel() > MaxFlickMm)
            return false;
    }
    // Measured from the oldest to the newest kept update: stamps 100, 108, 120 differ by 20 and
    // pass; 100, 112, 125 differ by 25 and fail.
    if (quint32(m_times.last() - m_times.first()) >= MaxFlickMs)
        return false;
    return std::all_of(m_deltas.begin(), m_deltas.end(),
                       [](const QPointF &delta) { return movedMoreThan(delta, FlickStepPx); });
}

bool VyoSingleFingerQuickSwipeRecognizer::isFastFinish() const
{
    // Index 2 is the newest step. Horizontal steps of 3, 5 and 11 pass however long they took; 3,
    // 4 and 11 fail because 4 is not above the middle limit.
    return !m_multiTouch && m_deltas.size() == RecordedUpdates && movedMoreThan(m_deltas.at(2), FinishNewestPx)
        && movedMoreThan(m_deltas.at(1), FinishMiddlePx);
}
