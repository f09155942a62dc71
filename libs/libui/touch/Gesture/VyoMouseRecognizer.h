#pragma once

#include "VyoGestureRecognizer.h"

#include <QBasicTimer>
#include <QObject>

class VyoMouseGesture;

// A one-finger touch acts as the mouse on a widget that grabbed Mouse: the
// system's mouse copies of it are held until the touch is known, replayed
// for a tap or a drag, dropped for a scroll or a second finger, and a
// 1000 ms hold without a 15 px move makes a right click (or, in long-touch
// mode, a VyoLongTouchedEvent). GUI thread only.
class VyoMouseRecognizer : public QObject, public VyoGestureRecognizer
{
    Q_OBJECT

public:
    VyoMouseRecognizer(VyoGesture::Type type, bool longTouchMode);

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;
    void reset(QGesture *gesture) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    enum PassState { NotTracking = -1, Holding = 0, Passing = 1 };

    QGestureRecognizer::Result touchUpdate(VyoMouseGesture *gesture, QObject *watched, QTouchEvent *event);
    QGestureRecognizer::Result touchEnd(VyoMouseGesture *gesture, QObject *watched);
    QGestureRecognizer::Result pass(VyoMouseGesture *gesture, QObject *watched);

    QBasicTimer m_timer;
    bool m_longPress = false;
    PassState m_passState = NotTracking;
    bool m_longTouchMode;
};
