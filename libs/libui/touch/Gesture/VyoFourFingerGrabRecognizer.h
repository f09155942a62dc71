#pragma once

#include "VyoGestureRecognizer.h"

#include <QBasicTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>

// Four or more fingers held still for 100 ms on a widget that grabbed
// FourFingerGrab; started by the touch-device manager's grab event, reported
// through the hub's fourFingerTouchTriggered with the contacts' centre.
// GUI thread only.
class VyoFourFingerGrabRecognizer : public QObject, public VyoGestureRecognizer
{
    Q_OBJECT

public:
    VyoFourFingerGrabRecognizer();

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;

    // The largest shift (px, either axis) of any contact of the running
    // sequence from its start, kept by the touch-device manager.
    static void setMaxTouchShift(int shift);
    static int maxTouchShift();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void stopHold(QGesture *gesture);

    QPoint m_grabPoint;
    QBasicTimer m_timer;
    QPointer<QObject> m_timerTarget;
};
