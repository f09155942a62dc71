#pragma once

#include "touch/VyoXGesturePoint.h"

#include <QGesture>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QVector>

#include <memory>

class QMouseEvent;
class QTabletEvent;
class QWidget;

// The strokes one view received from the mouse, the pen tablet and a single
// finger since the board last looked; genData hands them out as points. Its
// recogniser decides which device's stroke the view accepted. A touch stroke
// is handed out tentatively and carries the recogniser's confirmation; one
// device draws at a time. GUI thread only.
class VyoPainterMouseGesture : public QGesture
{
    Q_OBJECT

public:
    enum DeviceType { NoDevice = 0, MouseDevice = 1, PenTabletDevice = 2, TouchScreenDevice = 4 };

    // Stands for "no new position" at the end of a touch stroke.
    static const QPointF NoPosition;

    explicit VyoPainterMouseGesture(QObject *target);
    ~VyoPainterMouseGesture() override;

    // The queued mouse, pen and touch input, in that order; onlyConfirmed
    // keeps a tentative touch stroke queued. Valid until the next call.
    const QVector<VyoXGesturePoint> &genData(bool onlyConfirmed);

    void setStartPoint(const QPointF &globalPos, unsigned long timestamp, bool thin);
    void setStartPoint(const QList<QPointF> &globalPos, unsigned long timestamp, bool thin);
    void addUpdatePoint(const QPointF &globalPos, unsigned long timestamp, bool thin);
    void addUpdatePoint(const QList<QPointF> &globalPos, unsigned long timestamp, bool thin);
    void setEndPoint(const QPointF &globalPos, unsigned long timestamp);
    void setConfirmed(bool confirmed);
    void resetTouch();
    void addDblClick();

    void addMouseEvent(QMouseEvent *event);
    // Closes an open mouse press; false when none was open.
    bool endMouse();

    void addTabletEvent(QTabletEvent *event);
    // A simple-tablet pen move that Qt delivered as a mouse move.
    bool addTabletEvent(QMouseEvent *event);
    bool endTablet();

    void setAcceptDevice(DeviceType device) { m_acceptDevice = device; }
    bool isAcceptMouse() const { return m_acceptDevice & MouseDevice; }
    bool isAcceptTable() const { return m_acceptDevice & PenTabletDevice; }
    void setSimpleTable(bool simple) { m_simpleTablet = simple; }
    bool isSimpleTablet() const { return m_simpleTablet; }
    void setIsRightClick(bool) {}

private:
    struct MouseStroke;
    struct TabletStroke;
    struct TouchStroke;

    void releaseDevice(DeviceType device);
    // Ends an open press, or drops moves queued without one; the accept device stays.
    bool closeMouse();
    TouchStroke &touchStroke();
    void queueTouch(const QPointF &globalPos, unsigned long timestamp);
    VyoXGesturePoint makePoint(quint64 id, const QPointF &globalPos, VyoXGesturePoint::PointStatus status) const;
    void handOutMouse();
    void handOutTablet();
    void handOutTouch(bool onlyConfirmed);
    double touchPressure();

    QPointer<QWidget> m_target;
    QVector<VyoXGesturePoint> m_points;
    int m_acceptDevice = NoDevice;
    bool m_simpleTablet = false;
    std::unique_ptr<MouseStroke> m_mouse;
    std::unique_ptr<TabletStroke> m_tablet;
    std::unique_ptr<TouchStroke> m_touch;
};
