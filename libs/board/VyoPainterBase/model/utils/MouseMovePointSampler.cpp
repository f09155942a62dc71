/*
 * Converts pointer positions between device pixels and board units and holds the start of a stroke
 * segment. attachView sets the scale that both conversions use, so it comes first, and the scale
 * must not be zero. A start set by setStartPoint stays pending until the next collectMovePoints.
 */
#include "MouseMovePointSampler.h"

namespace VyoPainterBase {

namespace {

// The unattached start of every fetch: no real position.
const QPoint kNoPoint(-1000, -1000);

} // namespace

void MouseMovePointSampler::attachView(QGraphicsView *view, double scale)
{
    m_lastPoint = {kNoPoint, 0};
    m_view = view;
    m_scale = scale;
    if (!m_view)
        return;
    QWidget *viewport = m_view->viewport();
    const QPointF first = m_view->mapToScene(viewport->mapFromGlobal(QPoint(100, 100)));
    const QPointF second = m_view->mapToScene(viewport->mapFromGlobal(QPoint(200, 200)));
    // Taking the difference cancels the window's place on the screen. At a zoom of 2, 100 pixels
    // span 50 units and the step is 0.5.
    m_sceneStep = (second - first) / 100.0;
}

void MouseMovePointSampler::setStartPoint(const QPoint &point)
{
    m_startPoint = point;
    m_startPending = true;
}

QPoint MouseMovePointSampler::toDevicePoint(const QPointF &point) const
{
    // Rounding loses the fraction: 10.3 at scale 1.5 becomes 15, which converts back to 10.
    return (point * m_scale).toPoint();
}

MouseMovePointSampler &MouseMovePointSampler::collectMovePoints(const TimedDevicePoint &current,
                                                                QVector<TimedDevicePoint> &out)
{
    out.clear();
    m_lastPoint = current;
    m_startPending = false;
    return *this;
}

QVector<TimedLogicalPoint> MouseMovePointSampler::toLogicalPoints(const QVector<TimedDevicePoint> &points) const
{
    QVector<TimedLogicalPoint> logical;
    logical.reserve(points.size());
    for (const TimedDevicePoint &point : points)
        logical.append({QPointF(point.position) / m_scale, unsigned(point.time)});
    return logical;
}

} // namespace VyoPainterBase
