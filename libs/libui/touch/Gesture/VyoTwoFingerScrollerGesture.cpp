/*
 * Turns two-finger movement into input for the target's QScroller or into the hub's swipe signals.
 * For scrolling, addPressPoint must come first, since it sets the point and time that later moves
 * and the release are measured against. Moves made before recognition are held back and replayed
 * with the first recognised one. The swipe calls use the touch points directly, apart from the
 * swipeFinished without a point, which relies on the stored total.
 */
#include "VyoTwoFingerScrollerGesture.h"

#include "VyoGesture.h"

#include <QAbstractScrollArea>
#include <QDebug>
#include <QScroller>
#include <QWidget>

VyoTwoFingerScrollerGesture::VyoTwoFingerScrollerGesture(int mode, QObject *parent)
    : QGesture(parent), m_mode(mode), m_target(qobject_cast<QWidget *>(parent))
{
    // A scroll area moves its viewport's content, so the scroller is the viewport's. Positions are
    // mapped to that same widget, because scrollTarget asks the scroller for its target.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(parent))
        m_scroller = QScroller::scroller(area->viewport());
    else if (parent)
        m_scroller = QScroller::scroller(parent);
}

QWidget *VyoTwoFingerScrollerGesture::scrollTarget() const
{
    return m_scroller ? qobject_cast<QWidget *>(m_scroller->target()) : nullptr;
}

QPoint VyoTwoFingerScrollerGesture::positionOf(const QTouchEvent::TouchPoint &point, QWidget *target) const
{
    // The one-axis modes pin the other coordinate to the press. With the press at (50, 80), a
    // finger at (60, 200) becomes (50, 200) in VScroll, so sideways drift has no effect.
    QPoint at = target->mapFromGlobal(point.screenPos().toPoint());
    if (m_mode == HScroll)
        at.setY(m_pressPoint.y());
    else if (m_mode == VScroll)
        at.setX(m_pressPoint.x());
    return at;
}

qint64 VyoTwoFingerScrollerGesture::scaledTime(qint64 timestamp) const
{
    // Only the time since the press is divided. With the scale of 1.0 set at the press, a press at
    // 1000 and a stamp of 1040 give 1040.
    return m_pressTime + qint64((timestamp - m_pressTime) / m_timeScale);
}

int VyoTwoFingerScrollerGesture::along(const QPointF &delta) const
{
    // The conversion cuts toward zero, so 3.8 becomes 3 and -3.8 becomes -3.
    return int(m_mode == VSwipe ? delta.y() : delta.x());
}

void VyoTwoFingerScrollerGesture::addPressPoint(const QTouchEvent::TouchPoint &point, qint64 timestamp)
{
    // Emptied even without a target, so that moves held from an earlier sequence cannot be
    // replayed after this press.
    m_pendingPoints.clear();
    m_pendingTimes.clear();
    QWidget *target = scrollTarget();
    if (!target)
        return;
    m_pressTime = timestamp;
    m_pressPoint = target->mapFromGlobal(point.screenPos().toPoint());
    m_timeScale = 1.0;
    qInfo() << "screen height ratio:" << m_timeScale;
    // Ends any motion still running, so the press starts a fresh drag instead of catching the old
    // one.
    m_scroller->stop();
    m_scroller->handleInput(QScroller::InputPress, m_pressPoint, timestamp);
}

bool VyoTwoFingerScrollerGesture::isBehindPress(const QPoint &point, const QPoint &last) const
{
    // The last held point sets the direction. With the press at x 100 and the last point at 140, a
    // point at 95 is behind and one at 105 is not. Modes other than HScroll and VScroll keep every
    // point.
    if (m_mode == HScroll)
        return last.x() > m_pressPoint.x() ? point.x() < m_pressPoint.x() : point.x() > m_pressPoint.x();
    if (m_mode == VScroll)
        return last.y() > m_pressPoint.y() ? point.y() < m_pressPoint.y() : point.y() > m_pressPoint.y();
    return false;
}

void VyoTwoFingerScrollerGesture::addMovePoint(const QTouchEvent::TouchPoint &point, qint64 timestamp,
                                               bool recognised)
{
    QWidget *target = scrollTarget();
    if (!target)
        return;
    const QPoint at = positionOf(point, target);
    if (!recognised) {
        m_pendingPoints.append(at);
        m_pendingTimes.append(timestamp);
        return;
    }
    if (!m_pendingPoints.isEmpty()) {
        const QPoint last = m_pendingPoints.last();
        // Replayed in their original order and with their own times, so the scroller can work out
        // the real speed. Points behind the press are skipped, as they would first pull the
        // content the wrong way.
        for (int i = 0; i < m_pendingPoints.size(); ++i) {
            if (!isBehindPress(m_pendingPoints.at(i), last))
                m_scroller->handleInput(QScroller::InputMove, m_pendingPoints.at(i), scaledTime(m_pendingTimes.at(i)));
        }
    }
    m_pendingPoints.clear();
    m_pendingTimes.clear();
    m_scroller->handleInput(QScroller::InputMove, at, scaledTime(timestamp));
}

void VyoTwoFingerScrollerGesture::addReleasePoint(const QTouchEvent::TouchPoint &point, qint64 timestamp)
{
    if (QWidget *target = scrollTarget())
        m_scroller->handleInput(QScroller::InputRelease, positionOf(point, target), scaledTime(timestamp));
}

void VyoTwoFingerScrollerGesture::stopScroll()
{
    if (scrollTarget())
        m_scroller->stop();
}

void VyoTwoFingerScrollerGesture::swipeStart(const QTouchEvent::TouchPoint &point)
{
    // The whole distance since touch-down is sent as both total and first step, so a listener
    // adding up steps does not miss what was moved before recognition.
    m_totalDelta = along(point.screenPos() - point.startScreenPos());
    emit VyoGesture::instance()->swipeStart(m_target, orientation(), m_totalDelta, m_totalDelta);
}

void VyoTwoFingerScrollerGesture::swipeUpdate(const QTouchEvent::TouchPoint &point)
{
    m_totalDelta = along(point.screenPos() - point.startScreenPos());
    // Total and step are cut to whole pixels separately, so summed steps can fall short: three
    // steps of 1.5 are sent as 1 each, while the total reads 4.
    emit VyoGesture::instance()->swipeUpdate(m_target, orientation(), m_totalDelta,
                                             along(point.screenPos() - point.lastScreenPos()));
}

void VyoTwoFingerScrollerGesture::swipeFinished(const QTouchEvent::TouchPoint &point)
{
    m_totalDelta = along(point.screenPos() - point.startScreenPos());
    emit VyoGesture::instance()->swipeFinished(m_target, orientation(), m_totalDelta,
                                               along(point.screenPos() - point.lastScreenPos()));
}

void VyoTwoFingerScrollerGesture::swipeFinished()
{
    // Ends a swipe when there is no touch point to measure: the total of the latest swipe call is
    // repeated with a step of 0.
    emit VyoGesture::instance()->swipeFinished(m_target, orientation(), m_totalDelta, 0);
}
