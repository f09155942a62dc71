#pragma once

#include "touch/VyoXGesturePoint.h"
#include "touch/custom_priority_queue.h"

#include <QSet>
#include <QString>

#include <vector>

// One eraser made of touch contacts that lie close together (a palm, the side
// of a hand). It stands for them with one point, the newest eraser point,
// which follows the contact that opened the cluster: that contact has
// priority High and stays on top of the queue. A plain value, GUI thread only.
class EraserCluster
{
public:
    explicit EraserCluster(float xRadius = XEraserRadiu, float yRadius = YEraserRadiu,
                           float xNextRadius = XNextEraserRadius, float yNextRadius = YNextEraserRadius);

    bool operator==(const EraserCluster &other) const { return m_id == other.m_id; }

    quint64 id() const { return m_id; }
    void setId(quint64 id) { m_id = id; }
    float xRadius() const { return m_xRadius; }
    float yRadius() const { return m_yRadius; }
    float xNextRadius() const { return m_xNextRadius; }
    float yNextRadius() const { return m_yNextRadius; }

    // The points in storage order, and in priority order.
    const std::vector<VyoXGesturePoint> &getData() const { return m_points.getContainer(); }
    const QSet<quint64> *getIds() const { return &m_ids; }
    std::vector<VyoXGesturePoint> getOrderedData() const;
    // Whether a held point has that id (the id set keeps ids of dropped points).
    bool contains(quint64 id) const;

    void upsertPointDirectly(const VyoXGesturePoint &point);
    bool upsertPointIfContainsId(VyoXGesturePoint point);
    // Inside the move rectangle (move) or the near rectangle around the centre.
    bool upsertPointIfTooClose(const VyoXGesturePoint &point, bool move);
    void delPoint(VyoXGesturePoint &&point);

    // Drops the ended points; true when none is left.
    bool clearEndPoints();
    // Forced: the newest eraser point as it stands. Otherwise it only when a
    // point was added or replaced since the last hand-out, else null; later
    // hand-outs carry Move. Points into this cluster.
    VyoXGesturePoint *tryGetEraserPoint(bool force);

    // Open rectangle: a point on an edge is outside.
    static bool isPointInArea(const VyoXGesturePoint &point, float centerX, float centerY, float xRadius,
                              float yRadius);
    bool isPointTooClose(const VyoXGesturePoint &point) const;
    bool isMovePointTooClose(const VyoXGesturePoint &point) const;

    QString toString() const;

private:
    static constexpr float XEraserRadiu = 64.1f;
    static constexpr float YEraserRadiu = 100.1f;
    static constexpr float XNextEraserRadius = 65.2f;
    static constexpr float YNextEraserRadius = 100.2f;

    void upsertPoint(VyoXGesturePoint point);
    void updateNewestEraserPoint();
    void updateCenter();

    float m_xRadius;
    float m_yRadius;
    float m_xNextRadius;
    float m_yNextRadius;
    float m_centerX = 0;
    float m_centerY = 0;
    bool m_changed = false;
    VyoXGesturePoint m_newestEraserPoint;
    quint64 m_id = 0;
    QSet<quint64> m_ids;
    custom_priority_queue<VyoXGesturePoint> m_points;
    VyoXGesturePoint::PointStatus m_status = VyoXGesturePoint::Start;
};
