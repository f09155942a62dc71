#pragma once

#include "VyoGestureRecognizer.h"

#include <QTouchEvent>

// A pinch of two fingers on a widget that grabbed TwoFingerScale or, on the
// board, PainterTwoFingerScale (which asks the view first): reported through
// the hub as it starts, at every step with its share per axis and the
// running total, as two-finger pan offsets, and when it ends. GUI thread only.
class VyoTwoFingerScaleRecognizer : public VyoGestureRecognizer
{
public:
    explicit VyoTwoFingerScaleRecognizer(VyoGesture::Type type);

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;

private:
    QGestureRecognizer::Result touchBegin(QObject *watched, QTouchEvent *event);
    QGestureRecognizer::Result touchUpdate(QGesture *gesture, QObject *watched, QTouchEvent *event);
    // False when the fingers' previous positions coincide: no finite step.
    bool computeStep(const QTouchEvent::TouchPoint &a, const QTouchEvent::TouchPoint &b);
    void emitStep(QObject *watched) const;

    bool m_painterMode;
    double m_stepScale = 1.0;
    double m_stepHScale = 1.0;
    double m_stepVScale = 1.0;
    double m_totalScale = 1.0;
    bool m_interrupted = false;
};
