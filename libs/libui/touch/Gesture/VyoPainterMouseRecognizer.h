#pragma once

#include "VyoGestureRecognizer.h"

#include <QObject>

class QMouseEvent;
class QTabletEvent;
class QTouchEvent;
class VyoPainterMouseGesture;

// Decides for each mouse, pen and touch event on a view that grabbed
// PainterMouse whether it belongs to a drawing stroke and feeds the view's
// VyoPainterMouseGesture. The view is asked before a stroke starts; a one-
// finger touch is handed out tentatively until it proves to be a drawing.
// GUI thread only, inside Qt's event delivery.
class VyoPainterMouseRecognizer : public QObject, public VyoGestureRecognizer
{
    Q_OBJECT

public:
    VyoPainterMouseRecognizer();

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;
    void finishRecognition(QGesture *gesture, bool clearGesture) override;

    QGestureRecognizer::Result recognizeMouse(VyoPainterMouseGesture *gesture, QObject *watched, QMouseEvent *event);
    QGestureRecognizer::Result recognizeTablet(VyoPainterMouseGesture *gesture, QObject *watched,
                                               QTabletEvent *event);
    QGestureRecognizer::Result recognizeScreenTouch(VyoPainterMouseGesture *gesture, QObject *watched,
                                                    QTouchEvent *event);

private:
    QGestureRecognizer::Result touchBegin(VyoPainterMouseGesture *gesture, QObject *watched, QTouchEvent *event);
    QGestureRecognizer::Result touchUpdate(VyoPainterMouseGesture *gesture, QObject *watched, QTouchEvent *event);
    QGestureRecognizer::Result touchEnd(VyoPainterMouseGesture *gesture, QObject *watched, QTouchEvent *event);
    QGestureRecognizer::Result trigger(VyoPainterMouseGesture *gesture, QObject *watched, QTouchEvent *event);
    void queueTouch(VyoPainterMouseGesture *gesture, QTouchEvent *event);
    QGestureRecognizer::Result endUnconfirmed(VyoPainterMouseGesture *gesture, const QPointF &at,
                                              unsigned long timestamp);

    bool m_thinTouch = false;
    bool m_thinOnly = false;
    int m_thinSamples = 0;
};
