/*
 * Turns a rectangle and a radius into eight corner-cut points, then into an outline to fill and
 * separate corner curves to stroke. update stores the points before buildPaths reads them, so both
 * paths describe the same rectangle. reset empties points and paths together.
 */
#include "RoundedShape.h"

#include <QtMath>

#include <algorithm>

void RoundedShape::update(const QRect &rect, int radius)
{
    if (rect.isEmpty() || radius == 0) {
        reset();
        return;
    }
    if (rect == m_rect && radius == m_radius)
        return;
    m_radius = radius;
    m_rect = rect;
    const int l = rect.left();
    const int t = rect.top();
    // Uses left plus width, since QRect::right() is one less: width 100 from 0 gives 100, not 99.
    const int r = l + rect.width();
    const int b = t + rect.height();
    m_points = {{l, t + radius}, {l + radius, t}, {r - radius, t}, {r, t + radius},
                {r, b - radius}, {r - radius, b}, {l + radius, b}, {l, b - radius}};
    buildPaths();
}

void RoundedShape::reset()
{
    m_maskPath = QPainterPath();
    m_borderPath = QPainterPath();
    m_radius = 0;
    m_rect = QRect();
    m_points.clear();
}

void RoundedShape::buildPaths()
{
    m_maskPath = QPainterPath();
    m_borderPath = QPainterPath();
    if (m_points.size() != 8 || m_radius == 0)
        return;
    // The point `radius` along the edge from p towards q, at most half way.
    const auto along = [this](const QPoint &p, const QPoint &q) {
        const QPoint d = q - p;
        const double length = std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y());
        // On a corner cut of radius 10 the length is about 14.1, so 0.5 wins and a and e both fall
        // on its midpoint; on a side 80 long t is 0.125.
        const double t = length == 0 ? 0.5 : std::min(0.5, m_radius / length);
        return QPointF(p) + t * QPointF(d);
    };
    for (int i = 0; i < 8; ++i) {
        const QPoint p = m_points[i];
        const QPoint q = m_points[(i + 1) % 8];
        const QPointF a = along(p, q);
        const QPointF e = QPointF(q) - (a - QPointF(p));
        if (i == 0) {
            m_maskPath.moveTo(a);
            m_borderPath.moveTo(a);
        } else {
            m_maskPath.quadTo(p, a);
            m_borderPath.quadTo(p, a);
        }
        m_maskPath.lineTo(e);
        // Even edges are corner cuts and stay joined; odd edges are straight sides, which the
        // border path jumps over.
        if (i % 2 == 0)
            m_borderPath.lineTo(e);
        else
            m_borderPath.moveTo(e);
    }
    const QPointF first = along(m_points[0], m_points[1]);
    m_maskPath.quadTo(m_points[0], first);
    m_borderPath.quadTo(m_points[0], first);
}
