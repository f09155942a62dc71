#pragma once

#include "VyoGestureRecognizer.h"

#include <QTouchEvent>

class VyoTwoFingerScrollerGesture;

// Two fingers (or one, where the kind allows it) moving the same way scroll
// the widget through its QScroller, freely or along one axis, or swipe along
// one axis; the ten scroll and swipe kinds of the hub each have one.
// GUI thread only.
class VyoTwoFingerScrollerRecognizer : public VyoGestureRecognizer
{
public:
    VyoTwoFingerScrollerRecognizer(VyoGesture::Type type, int mode, bool oneFingerAllowed);

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;

    // The hub's kinds: their mode and whether one finger may scroll.
    static VyoGestureRecognizer *forKind(VyoGesture::Type type);

private:
    QGestureRecognizer::Result touchBegin(VyoTwoFingerScrollerGesture *gesture, QObject *watched,
                                          QTouchEvent *event);
    QGestureRecognizer::Result touchUpdate(VyoTwoFingerScrollerGesture *gesture, QObject *watched,
                                           QTouchEvent *event);
    QGestureRecognizer::Result touchEnd(VyoTwoFingerScrollerGesture *gesture, QTouchEvent *event);
    void finishMovement(VyoTwoFingerScrollerGesture *gesture, const QTouchEvent::TouchPoint &point,
                        qint64 timestamp) const;
    bool fitsMode(RecognizedType type) const;
    bool singleRefused(const VyoTwoFingerScrollerGesture *gesture, int count) const;

    int m_mode;
    bool m_oneFingerAllowed;
};
