#pragma once

#include "VyoGestureRecognizer.h"

#include <QTouchEvent>

class VyoTwoFingerCefScrollerGesture;

// Records the touch events of a view that grabbed TwoFingerCefScroll and
// triggers when two fingers move the same way. GUI thread only.
class VyoTwoFingerCefScrollerRecognizer : public VyoGestureRecognizer
{
public:
    VyoTwoFingerCefScrollerRecognizer();

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;

private:
    QGestureRecognizer::Result touchUpdate(VyoTwoFingerCefScrollerGesture *gesture, QObject *watched,
                                           QTouchEvent *event);
};
