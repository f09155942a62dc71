#pragma once

#include <QGestureRecognizer>
#include <QList>
#include <QPointF>

class VyoGesture;

// A short, fast flick of one finger, reported at release through the hub's
// singleFingerQuickSwiped; it always answers Ignore. GUI thread only.
class VyoSingleFingerQuickSwipeRecognizer : public QGestureRecognizer
{
public:
    explicit VyoSingleFingerQuickSwipeRecognizer(VyoGesture *hub);

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;

private:
    bool isQuickFlick(const QTouchEvent *end) const;
    bool isFastFinish() const;

    VyoGesture *m_hub;
    bool m_multiTouch = false;
    QPointF m_lastDelta;
    QList<QPointF> m_deltas;
    QList<unsigned long> m_times;
};
