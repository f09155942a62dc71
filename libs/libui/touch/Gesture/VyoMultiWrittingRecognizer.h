#pragma once

#include "EraserCluster.h"
#include "VyoGestureRecognizer.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QTouchEvent>

class VyoMultiWrittingGesture;

// Several fingers write at once: every touch event of a view that grabbed
// MultiWritting becomes drawing points under the fingers' touch ids, while
// large contacts and the fingers that come close to them erase as clusters,
// one eraser point per cluster and event. GUI thread only.
class VyoMultiWrittingRecognizer : public QObject, public VyoGestureRecognizer
{
    Q_OBJECT

public:
    VyoMultiWrittingRecognizer();

    QGesture *create(QObject *target) override;
    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;

private:
    void dealTouchPoints(const QList<QTouchEvent::TouchPoint> &points, VyoMultiWrittingGesture *gesture);
    bool joinCluster(const QTouchEvent::TouchPoint &touchPoint, bool create);
    void closeEmptiedClusters(VyoMultiWrittingGesture *gesture);
    void closeAllClusters(VyoMultiWrittingGesture *gesture);

    // Keyed by the touch id of the contact that opened the cluster.
    QMap<quint64, EraserCluster> m_clusters;
    // Fingers whose drawing stroke is open.
    QSet<quint64> m_writingIds;
};
