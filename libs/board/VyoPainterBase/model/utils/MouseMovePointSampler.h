#pragma once

#include <QGraphicsView>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QVector>

namespace VyoPainterBase {

// A pointer position in device pixels and its input time (0 when none).
struct TimedDevicePoint
{
    QPoint position;
    int time = 0;
};

struct TimedLogicalPoint
{
    QPointF position;
    unsigned int time = 0;
};

// Knows the board view and its display scale and keeps the start of a
// straight stroke segment in device pixels. The system's record of the
// pointer positions between two mouse events has no X11 counterpart (the
// core motion history is absent or empty on common servers), so a fetch
// finds none and the drawing keeps the samples its events bring. Held by
// value by the drawing operation. Interface thread only.
class MouseMovePointSampler
{
public:
    void attachView(QGraphicsView *view, double scale);
    void setStartPoint(const QPoint &point);
    QPoint startPoint() const { return m_startPoint; }
    bool isStartPending() const { return m_startPending; }
    // The logical point at the display scale, rounded.
    QPoint toDevicePoint(const QPointF &point) const;
    // The positions recorded since the previous point: none here.
    MouseMovePointSampler &collectMovePoints(const TimedDevicePoint &current, QVector<TimedDevicePoint> &out);
    QVector<TimedLogicalPoint> toLogicalPoints(const QVector<TimedDevicePoint> &points) const;
    // Board units per screen pixel along x and y.
    QPointF sceneStep() const { return m_sceneStep; }

private:
    QPointer<QGraphicsView> m_view;
    bool m_startPending = false;
    QPoint m_startPoint;
    TimedDevicePoint m_lastPoint;
    QPointF m_sceneStep;
    double m_scale = 1.0;
};

} // namespace VyoPainterBase
