#pragma once

#include <QGesture>
#include <QList>
#include <QTouchEvent>

// One recorded touch event, as a browser view replays it.
struct TouchInfo
{
    unsigned long timestamp = 0;
    QList<QTouchEvent::TouchPoint> touchPoints;
};

// Every touch event of a sequence, oldest first, for a browser view to
// replay once the sequence proved to be a two-finger scroll. The lists only
// shrink through fillData or reset. GUI thread only.
class VyoTwoFingerCefScrollerGesture : public QGesture
{
    Q_OBJECT

public:
    explicit VyoTwoFingerCefScrollerGesture(QObject *parent = nullptr);
    ~VyoTwoFingerCefScrollerGesture() override;

    void reset();
    void addPoints(const QList<QTouchEvent::TouchPoint> &points, unsigned long timestamp);
    // Moves the oldest recorded event into info; false (info untouched) when none is left.
    bool fillData(TouchInfo &info);

private:
    QList<QList<QTouchEvent::TouchPoint>> m_points;
    QList<unsigned long> m_times;
};
