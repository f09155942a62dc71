#pragma once

#include <QGesture>
#include <QGestureRecognizer>
#include <QList>
#include <QPointF>

class QWidget;
class VyoGesture;

// The gesture of a quick one-finger flick; never delivered, only its widget
// matters.
class VyoSingleFingerQuickSwipeGesture : public QGesture
{
    Q_OBJECT

public:
    explicit VyoSingleFingerQuickSwipeGesture(QObject *parent = nullptr);

    QWidget *widget() const { return m_widget; }

private:
    QWidget *m_widget;
};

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
