/*
 * Gathers nearby touch points into one eraser point. The upsert methods test a point by id or by
 * distance from the centre, and an accepted one goes through upsertPoint, which refreshes the
 * merged point and the centre. The centre follows the queue's top point rather than an average, so
 * the area tested next moves with it. tryGetEraserPoint hands the merged point out.
 */
#include "EraserCluster.h"

#include <algorithm>

EraserCluster::EraserCluster(float xRadius, float yRadius, float xNextRadius, float yNextRadius)
    : m_xRadius(xRadius), m_yRadius(yRadius), m_xNextRadius(xNextRadius), m_yNextRadius(yNextRadius)
{
}

std::vector<VyoXGesturePoint> EraserCluster::getOrderedData() const
{
    // The storage is kept in priority order (custom_priority_queue), so a
    // copy is what popping everything would give.
    return m_points.getContainer();
}

bool EraserCluster::contains(quint64 id) const
{
    const std::vector<VyoXGesturePoint> &points = m_points.getContainer();
    return std::any_of(points.begin(), points.end(), [id](const VyoXGesturePoint &p) { return p.id() == id; });
}

void EraserCluster::upsertPointDirectly(const VyoXGesturePoint &point)
{
    upsertPoint(point);
}

bool EraserCluster::upsertPointIfContainsId(VyoXGesturePoint point)
{
    if (!m_ids.contains(point.id()))
        return false;
    upsertPoint(std::move(point));
    return true;
}

bool EraserCluster::upsertPointIfTooClose(const VyoXGesturePoint &point, bool move)
{
    // A moving point is measured against the next radii, any other against the plain ones.
    if (!(move ? isMovePointTooClose(point) : isPointTooClose(point)))
        return false;
    upsertPoint(point);
    return true;
}

void EraserCluster::delPoint(VyoXGesturePoint &&point)
{
    m_ids.remove(point.id());
    m_points.remove(point);
}

bool EraserCluster::clearEndPoints()
{
    // Refreshing before the removal lets a cluster that is about to empty keep its last position
    // and centre.
    updateNewestEraserPoint();
    std::vector<VyoXGesturePoint> kept;
    while (!m_points.empty()) {
        if (!m_points.top().isEnd())
            kept.push_back(m_points.top());
        m_points.pop();
    }
    // The loop above drained the queue to inspect each point, so the survivors go back in; true
    // means none were left.
    for (const VyoXGesturePoint &point : kept)
        m_points.push(point);
    return m_points.empty();
}

VyoXGesturePoint *EraserCluster::tryGetEraserPoint(bool force)
{
    // The refresh comes before m_status changes, so the point carries the status held on entry,
    // and Move applies from the next refresh. A forced call leaves both m_status and m_changed as
    // they were. The pointer is to a member that later refreshes overwrite.
    updateNewestEraserPoint();
    if (force)
        return &m_newestEraserPoint;
    m_status = VyoXGesturePoint::Move;
    if (!m_changed)
        return nullptr;
    m_changed = false;
    return &m_newestEraserPoint;
}

bool EraserCluster::isPointInArea(const VyoXGesturePoint &point, float centerX, float centerY, float xRadius,
                                  float yRadius)
{
    const double left = double(centerX - xRadius);
    const double right = double(centerX + xRadius);
    const double top = double(centerY - yRadius);
    const double bottom = double(centerY + yRadius);
    const QPointF at = point.pos();
    // The bounds are exclusive: with centre 100 and radius 20, x = 119 is inside and x = 120 is
    // not.
    return left < at.x() && at.x() < right && top < at.y() && at.y() < bottom;
}

bool EraserCluster::isPointTooClose(const VyoXGesturePoint &point) const
{
    return isPointInArea(point, m_centerX, m_centerY, m_xRadius, m_yRadius);
}

bool EraserCluster::isMovePointTooClose(const VyoXGesturePoint &point) const
{
    return isPointInArea(point, m_centerX, m_centerY, m_xNextRadius, m_yNextRadius);
}

QString EraserCluster::toString() const
{
    QString text = QStringLiteral("eraserCluster:id:%1,pointsCnt:%2,centerX:%3,centerY:%4,points:")
                       .arg(m_id)
                       .arg(m_points.size())
                       .arg(m_centerX)
                       .arg(m_centerY);
    for (const VyoXGesturePoint &point : m_points.getContainer())
        text += point.toString();
    return text;
}

void EraserCluster::upsertPoint(VyoXGesturePoint point)
{
    m_ids.insert(point.id());
    m_points.upsert(point);
    updateNewestEraserPoint();
    m_changed = true;
}

void EraserCluster::updateNewestEraserPoint()
{
    // An emptied cluster keeps the position it had at the last refresh.
    const bool held = !m_points.empty();
    if (held)
        m_newestEraserPoint = m_points.top();
    // Type, id and status are set on the copy only; the queued points keep their own.
    m_newestEraserPoint.setType(VyoXGesturePoint::Eraser);
    m_newestEraserPoint.setId(m_id);
    m_newestEraserPoint.setStatus(m_status);
    if (held)
        updateCenter();
}

void EraserCluster::updateCenter()
{
    m_centerX = float(m_newestEraserPoint.pos().x());
    m_centerY = float(m_newestEraserPoint.pos().y());
}
