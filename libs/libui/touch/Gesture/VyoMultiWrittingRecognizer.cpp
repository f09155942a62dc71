/*
 * Turns each touch event into a fresh list of drawing and eraser points and triggers the gesture
 * with it. Large contacts open or join clusters, fingers near a cluster are absorbed by it, and
 * the rest draw under their own ids. Clusters and open strokes persist between events, while the
 * gesture's list is rebuilt every time. The order within an event matters: close clusters, sort
 * the points, then close those that this event emptied.
 */
#include "VyoMultiWrittingRecognizer.h"

#include "VyoMultiWrittingGesture.h"

#include <QDebug>
#include <QMouseEvent>

namespace {

VyoXGesturePoint drawingPoint(const QTouchEvent::TouchPoint &touchPoint)
{
    VyoXGesturePoint point(touchPoint);
    point.setType(VyoXGesturePoint::Draw);
    point.setPriority(VyoXGesturePoint::Normal);
    return point;
}

void logPoint(const char *marker, const VyoXGesturePoint &point)
{
    qInfo() << marker << point.id() << point.type() << point.pos();
}

}

VyoMultiWrittingRecognizer::VyoMultiWrittingRecognizer() : VyoGestureRecognizer(VyoGesture::MultiWritting)
{
}

QGesture *VyoMultiWrittingRecognizer::create(QObject *target)
{
    return new VyoMultiWrittingGesture(target);
}

QGestureRecognizer::Result VyoMultiWrittingRecognizer::recognize(QGesture *base, QObject *watched, QEvent *event)
{
    // The system's mouse copy of a touch would draw a second time.
    if (isMouseEvent(event))
        return static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventSynthesizedBySystem ? ConsumeEventHint
                                                                                               : Ignore;
    if (!isTouchEvent(event))
        return Ignore;
    auto *touch = static_cast<QTouchEvent *>(event);
    qInfo() << touch;
    auto *gesture = static_cast<VyoMultiWrittingGesture *>(base);
    if (event->type() == QEvent::TouchBegin) {
        // Left by a sequence that never ended here (its view went mid-touch).
        m_clusters.clear();
        m_writingIds.clear();
    }
    if (gesture) {
        // Contact sizes are judged in millimetres further down, so the screen's scale has to be
        // current before the points are sorted.
        updateMillimetresPerPixel(touch);
        gesture->clear();
        closeEmptiedClusters(gesture);
        dealTouchPoints(touch->touchPoints(), gesture);
        // The second pass catches clusters emptied by this event, so their End follows any eraser
        // point just added for them.
        closeEmptiedClusters(gesture);
        if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel)
            closeAllClusters(gesture);
    }
    // Triggered for the final event too, so the view still gets the closing points; this method
    // does not finish the gesture itself.
    setTriggeredOn(watched, gesture);
    return TriggerGesture;
}

void VyoMultiWrittingRecognizer::closeEmptiedClusters(VyoMultiWrittingGesture *gesture)
{
    for (auto it = m_clusters.begin(); it != m_clusters.end();) {
        if (!it->clearEndPoints()) {
            ++it;
            continue;
        }
        // Copied before the erase, which destroys the cluster, and before the status is changed,
        // so the cluster's own point is not touched. Passing true must yield a point even for an
        // emptied cluster, as the result is dereferenced directly.
        VyoXGesturePoint last = *it->tryGetEraserPoint(true);
        gesture->appendData(last.setStatus(VyoXGesturePoint::End));
        it = m_clusters.erase(it);
    }
}

void VyoMultiWrittingRecognizer::closeAllClusters(VyoMultiWrittingGesture *gesture)
{
    for (auto it = m_clusters.begin(); it != m_clusters.end(); ++it) {
        VyoXGesturePoint last = *it->tryGetEraserPoint(true);
        gesture->appendData(last.setStatus(VyoXGesturePoint::End));
    }
    m_clusters.clear();
}

// Tries the existing clusters first, by touch id and then by closeness, so two large contacts side
// by side share one eraser. With create false, a point that fits none is left for drawing and the
// clusters gain no entry.
bool VyoMultiWrittingRecognizer::joinCluster(const QTouchEvent::TouchPoint &touchPoint, bool create)
{
    VyoXGesturePoint point(touchPoint);
    for (EraserCluster &cluster : m_clusters) {
        if (cluster.upsertPointIfContainsId(point) || cluster.upsertPointIfTooClose(point, true))
            return true;
    }
    if (!create)
        return false;
    point.setPriority(VyoXGesturePoint::High);
    EraserCluster &cluster = m_clusters[point.id()];
    cluster.upsertPointDirectly(point);
    cluster.setId(point.id());
    return true;
}

void VyoMultiWrittingRecognizer::dealTouchPoints(const QList<QTouchEvent::TouchPoint> &points,
                                                 VyoMultiWrittingGesture *gesture)
{
    // Large contacts are handled in a pass of their own so that their clusters exist before any
    // finger is tested. With finger 3 listed ahead of palm 4, a single pass would draw finger 3
    // even when it lies right beside the palm.
    QVector<bool> large(points.size());
    for (int i = 0; i < points.size(); ++i) {
        large[i] = isLargeContact(points.at(i));
        if (large[i])
            joinCluster(points.at(i), true);
    }
    for (int i = 0; i < points.size(); ++i) {
        if (large[i])
            continue;
        VyoXGesturePoint point = drawingPoint(points.at(i));
        // Only a finger with an open stroke gets an End. If finger 3 was drawing when a palm
        // landed next to it, this event ends its stroke; in the next one remove() finds nothing
        // and the cluster alone speaks for it.
        if (joinCluster(points.at(i), false)) {
            // Absorbed: its stroke ends where the finger now is.
            if (m_writingIds.remove(point.id()))
                gesture->appendData(point.setStatus(VyoXGesturePoint::End));
            continue;
        }
        gesture->appendData(point);
        // A finished stroke leaves the set, so a cluster that later absorbs the same id does not
        // end it twice.
        if (point.isEnd())
            m_writingIds.remove(point.id());
        else
            m_writingIds.insert(point.id());
    }
    // Runs after all points have joined, so each cluster gives at most one point reflecting the
    // whole event; null means it has none to report.
    for (EraserCluster &cluster : m_clusters) {
        if (const VyoXGesturePoint *eraser = cluster.tryGetEraserPoint(false)) {
            logPoint("EEEEEEEE", *eraser);
            gesture->appendData(*eraser);
        }
    }
    for (const VyoXGesturePoint &point : gesture->getData())
        logPoint("ddddd", point);
}
