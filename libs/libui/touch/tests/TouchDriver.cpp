/*
 * Keeps a list of contacts that press, move and release edit, and turns it into one QTouchEvent
 * per take. Building an event also advances the list: released contacts drop out and the others
 * become stationary at their current position. Several edits before a take therefore share one
 * event, and sendTo is take plus delivery.
 */
#include "TouchDriver.h"

#include <QCoreApplication>

TouchDriver::TouchDriver(QTouchDevice *device) : m_device(device)
{
}

TouchDriver::~TouchDriver() = default;

// The pointer leads into m_points and holds only until that list changes.
QTouchEvent::TouchPoint *TouchDriver::find(int id)
{
    for (QTouchEvent::TouchPoint &point : m_points) {
        if (point.id() == id)
            return &point;
    }
    return nullptr;
}

// Start, last and current position are all equal, so the first event shows no movement. Screen,
// scene and local coordinates are the same point too.
void TouchDriver::press(int id, const QPointF &at, const QSizeF &contact)
{
    QTouchEvent::TouchPoint point(id);
    point.setState(Qt::TouchPointPressed);
    point.setStartScreenPos(at);
    point.setLastScreenPos(at);
    point.setScreenPos(at);
    point.setStartPos(at);
    point.setLastPos(at);
    point.setPos(at);
    point.setScenePos(at);
    point.setPressure(1);
    point.setEllipseDiameters(contact);
    m_points.append(point);
}

// Last positions stay as the previous take left them: pressed at 10, taken, then moved to 15, the
// next event says last 10, now 15. An unknown id is ignored.
void TouchDriver::move(int id, const QPointF &to)
{
    QTouchEvent::TouchPoint *point = find(id);
    if (!point)
        return;
    point->setState(Qt::TouchPointMoved);
    point->setScreenPos(to);
    point->setPos(to);
    point->setScenePos(to);
}

void TouchDriver::release(int id)
{
    if (QTouchEvent::TouchPoint *point = find(id))
        point->setState(Qt::TouchPointReleased);
}

void TouchDriver::setContact(int id, const QSizeF &contact)
{
    if (QTouchEvent::TouchPoint *point = find(id))
        point->setEllipseDiameters(contact);
}

void TouchDriver::releaseAll()
{
    for (QTouchEvent::TouchPoint &point : m_points)
        point.setState(Qt::TouchPointReleased);
}

QTouchEvent *TouchDriver::take(ulong timestamp)
{
    Qt::TouchPointStates states;
    bool anyDown = false;
    for (const QTouchEvent::TouchPoint &point : qAsConst(m_points)) {
        states |= point.state();
        anyDown |= point.state() != Qt::TouchPointReleased;
    }
    QEvent::Type type = QEvent::TouchUpdate;
    // Tested before anyDown, so a contact pressed and released before the first take still gives a
    // TouchBegin, carrying a released point.
    if (!m_running)
        type = QEvent::TouchBegin;
    else if (!anyDown)
        type = QEvent::TouchEnd;
    // Once all contacts are up, the next take starts a new sequence.
    m_running = anyDown;
    auto event = std::make_unique<QTouchEvent>(type, m_device, Qt::NoModifier, states, m_points);
    event->setTimestamp(timestamp);
    // Next event: positions become last positions, pressed points stationary.
    QList<QTouchEvent::TouchPoint> next;
    for (QTouchEvent::TouchPoint point : qAsConst(m_points)) {
        if (point.state() == Qt::TouchPointReleased)
            continue;
        point.setLastScreenPos(point.screenPos());
        point.setLastPos(point.pos());
        point.setState(Qt::TouchPointStationary);
        next.append(point);
    }
    m_points = next;
    // Frees the event of the previous take, so a returned pointer is good only until the next
    // call.
    m_event = std::move(event);
    return m_event.get();
}

bool TouchDriver::sendTo(QObject *receiver, ulong timestamp)
{
    // Nothing down and nothing lifted: there is no event to give.
    if (m_points.isEmpty())
        return false;
    return QCoreApplication::sendEvent(receiver, take(timestamp));
}
