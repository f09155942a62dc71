#pragma once

#include "VyoGestureRecognizer.h"

#include <QPointF>
#include <QTouchEvent>

// Erasing on the board with the flat of the hand, the side of a fist, or a
// finger while the smart pen's eraser button is held: decides that a contact
// is an eraser and follows that one contact into the view's
// VyoPainterEraserGesture. GUI thread only, inside Qt's gesture filtering.
class VyoPainterEraserRecognizer : public VyoGestureRecognizer
{
public:
    VyoPainterEraserRecognizer();

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;

private:
    QGestureRecognizer::Result touchBegin(QGesture *gesture, QObject *watched, QTouchEvent *event);
    QGestureRecognizer::Result touchUpdate(QGesture *gesture, QObject *watched, QTouchEvent *event);
    QGestureRecognizer::Result touchEnd(QGesture *gesture, QObject *watched, QTouchEvent *event);
    void abandon(QGesture *gesture);
    // Moves the target point to the followed contact, or marks it lost.
    void updateTargetPoint(const QList<QTouchEvent::TouchPoint> &points);

    QPointF m_targetPoint;
};
