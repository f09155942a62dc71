#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QTouchEvent>

#include <memory>

class QObject;
class QTouchDevice;

// Builds the touch events a touch screen (or pad) would give and sends them
// where Qt delivers them: to a window through the application's filters, or
// straight to a recogniser's watched object. Keeps each contact's start and
// last position as Qt does.
class TouchDriver
{
public:
    explicit TouchDriver(QTouchDevice *device);
    ~TouchDriver();

    // One contact as the next event carries it.
    void press(int id, const QPointF &at, const QSizeF &contact = QSizeF());
    void move(int id, const QPointF &to);
    void release(int id);
    // The contact's size from the next event on.
    void setContact(int id, const QSizeF &contact);
    // Every contact of the sequence, released.
    void releaseAll();

    // The event of the contacts as they now stand (TouchBegin on the first
    // event of a sequence, TouchEnd when every contact is up); released
    // contacts leave afterwards.
    QTouchEvent *take(ulong timestamp = 0);
    // take() sent to receiver; what the receiver's filters or handler returned.
    // Nothing is sent while no contact is down or just lifted.
    bool sendTo(QObject *receiver, ulong timestamp = 0);

    QTouchDevice *device() const { return m_device; }

private:
    QTouchEvent::TouchPoint *find(int id);

    QTouchDevice *m_device;
    QList<QTouchEvent::TouchPoint> m_points;
    bool m_running = false;
    std::unique_ptr<QTouchEvent> m_event;
};
