#pragma once

#include <QGesture>
#include <QList>
#include <QPoint>
#include <QTouchEvent>

class QScroller;
class QWidget;

// One two-finger (or one-finger) scroll or swipe on a widget: feeds the
// widget's QScroller press, move and release input, or reports a swipe
// through the hub. Moves seen before the scroll was recognised wait and are
// replayed then. GUI thread only.
class VyoTwoFingerScrollerGesture : public QGesture
{
    Q_OBJECT

public:
    enum Mode { FreeScroll = 0, HScroll = 1, VScroll = 2, HSwipe = 3, VSwipe = 4 };

    VyoTwoFingerScrollerGesture(int mode, QObject *parent = nullptr);

    int mode() const { return m_mode; }
    bool isSwipe() const { return m_mode == HSwipe || m_mode == VSwipe; }
    bool isSingleScrollDisabled() const { return m_singleScrollDisabled; }
    void setSingleScrollDisabled(bool disabled) { m_singleScrollDisabled = disabled; }

    void addPressPoint(const QTouchEvent::TouchPoint &point, qint64 timestamp);
    void addMovePoint(const QTouchEvent::TouchPoint &point, qint64 timestamp, bool recognised);
    void addReleasePoint(const QTouchEvent::TouchPoint &point, qint64 timestamp);
    void stopScroll();
    void swipeStart(const QTouchEvent::TouchPoint &point);
    void swipeUpdate(const QTouchEvent::TouchPoint &point);
    void swipeFinished(const QTouchEvent::TouchPoint &point);
    void swipeFinished();
    // Nothing: a cancelled scroll sends neither a swipe nor a release.
    void cancel(bool) {}

private:
    // The scroller's target, when it is a widget.
    QWidget *scrollTarget() const;
    QPoint positionOf(const QTouchEvent::TouchPoint &point, QWidget *target) const;
    qint64 scaledTime(qint64 timestamp) const;
    Qt::Orientation orientation() const { return m_mode == VSwipe ? Qt::Vertical : Qt::Horizontal; }
    int along(const QPointF &delta) const;
    // Moves recorded before recognition that lie across the press point from the last one.
    bool isBehindPress(const QPoint &point, const QPoint &last) const;

    int m_mode;
    double m_timeScale = 1.0;
    QPoint m_pressPoint;
    int m_totalDelta = 0;
    qint64 m_pressTime = 0;
    QList<QPoint> m_pendingPoints;
    QList<qint64> m_pendingTimes;
    QScroller *m_scroller = nullptr;
    QWidget *m_target;
    bool m_singleScrollDisabled = false;
};
