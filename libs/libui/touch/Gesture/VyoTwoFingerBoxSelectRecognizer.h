#pragma once

#include "VyoGestureRecognizer.h"

#include <QObject>
#include <QTouchEvent>

class VyoTwoFingerBoxSelectGesture;

// Two fingers span a selection box on a widget that grabbed
// TwoFingerBoxSelect: while exactly two contacts are down the gesture holds
// both corners and the select status, once the target accepts the box. It
// never counts as triggered for the other recognisers. GUI thread only.
class VyoTwoFingerBoxSelectRecognizer : public QObject, public VyoGestureRecognizer
{
    Q_OBJECT

public:
    VyoTwoFingerBoxSelectRecognizer();

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;

private:
    QGestureRecognizer::Result touchBegin(VyoTwoFingerBoxSelectGesture *gesture, QObject *watched,
                                          QTouchEvent *event);
    QGestureRecognizer::Result touchUpdate(VyoTwoFingerBoxSelectGesture *gesture, QObject *watched,
                                           QTouchEvent *event);
    static bool askTarget(QObject *watched, QTouchEvent *event);

    bool m_accepted = false;
};
