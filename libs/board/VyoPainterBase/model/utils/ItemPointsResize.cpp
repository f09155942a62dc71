/*
 * Computes new point lists for an item that is scaled or dragged by a corner. The tablet-point
 * functions scale about the centre of the points' bounding rectangle and wrap the result in
 * samples. The resizeRotatedPoints variants gate the drag with canResizeFromAnchor, reduce N, O
 * and F to one factor and hand it to resizeAboutFixedCorner. resizePointsInPlace and
 * scalePointsFromFirst use factors and pivots of their own. No state is kept between calls.
 */
#include "ItemPointsResize.h"

#include <QDateTime>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace VyoPainterBase {

namespace {

QPointF centreOf(const QVector<QPointF> &points)
{
    return QPolygonF(points).boundingRect().center();
}

// QTransform applies the last call to a point first: the pivot goes to the origin, the turn
// happens, the pivot goes back. Swapping the translations would turn about the wrong place.
QVector<QPointF> rotatedAbout(const QVector<QPointF> &points, const QPointF &pivot, double angle)
{
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(angle);
    t.translate(-pivot.x(), -pivot.y());
    return t.map(QPolygonF(points));
}

QVector<QPointF> scaledAbout(const QVector<QPointF> &points, const QPointF &pivot, double sx, double sy)
{
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.scale(sx, sy);
    t.translate(-pivot.x(), -pivot.y());
    return t.map(QPolygonF(points));
}

VyoXTabletPoint sampleAt(const QPointF &position)
{
    return VyoXTabletPoint(position, static_cast<int>(QDateTime::currentMSecsSinceEpoch()), QPointF(0, 0));
}

QVector<VyoXTabletPoint> samplesOf(const QVector<QPointF> &points)
{
    QVector<VyoXTabletPoint> samples;
    samples.reserve(points.size());
    for (const QPointF &p : points)
        samples << sampleAt(p);
    return samples;
}

// The factor after the minimum-width floor; NaN when the width gives none.
double flooredFactor(double factor, const QVector<QPointF> &points, int minWidth)
{
    const double width = QPolygonF(points).boundingRect().width();
    // The negated test refuses a NaN width as well as zero.
    if (!(width > 0) || !std::isfinite(factor))
        return std::nan("");
    // Points 200 wide with minWidth 50 give a floor of 0.25: factors 0.1 and -0.1 both become
    // 0.25, while -0.5 passes with its sign.
    const double floor = minWidth / width;
    return std::fabs(factor) < floor ? floor : factor;
}

} // namespace

QVector<VyoXTabletPoint> ItemPointsResize::tabletPoints(const QVector<QPointF> &points)
{
    return samplesOf(points);
}

QVector<VyoXTabletPoint> ItemPointsResize::scaleTabletPointsUniform(double factor, const QVector<QPointF> &points,
                                                                   int minWidth)
{
    const double s = flooredFactor(factor, points, minWidth);
    if (std::isnan(s))
        return samplesOf(points);
    const double magnitude = std::fabs(s);
    return samplesOf(scaledAbout(points, centreOf(points), magnitude, magnitude));
}

QVector<VyoXTabletPoint> ItemPointsResize::scaleTabletPointsAboutCenter(double factor, const QVector<QPointF> &points,
                                                                       int minWidth)
{
    const double s = flooredFactor(factor, points, minWidth);
    const QVector<QPointF> scaled = std::isnan(s) ? points : scaledAbout(points, centreOf(points), s, s);
    const QRectF bounds = QPolygonF(scaled).boundingRect();
    // The second sample carries a size in its position, not a corner.
    return {sampleAt(bounds.topLeft()), sampleAt(QPointF(bounds.width(), bounds.height()))};
}

bool ItemPointsResize::canResizeFromAnchor(const QPointF &n, const QPointF &o, const QPointF &f, int minSize)
{
    // The product of two offsets from F is negative when N and O lie on opposite sides of it. O
    // level with F gives 0 and passes, so a quotient may still divide by zero.
    return std::fabs(f.x() - n.x()) >= minSize && std::fabs(f.y() - n.y()) >= minSize &&
           (n.x() - f.x()) * (o.x() - f.x()) >= 0 && (n.y() - f.y()) * (o.y() - f.y()) >= 0;
}

double ItemPointsResize::uniformResizeFactor(const QPointF &n, const QPointF &o, const QPointF &f)
{
    // The larger quotient wins: F (0, 0), O (100, 50), N (150, 60) give 1.5 and 1.2, so 1.5.
    return std::fmax((n.x() - f.x()) / (o.x() - f.x()), (n.y() - f.y()) / (o.y() - f.y()));
}

double ItemPointsResize::averageResizeFactor(const QPointF &n, const QPointF &o, const QPointF &f)
{
    // The same three points give 1.35 here.
    return ((n.x() - f.x()) / (o.x() - f.x()) + (n.y() - f.y()) / (o.y() - f.y())) / 2;
}

// Into the shown orientation about the centre, scaled about the fixed
// corner, then back about the new centre.
QVector<QPointF> ItemPointsResize::resizeAboutFixedCorner(double factor, const QPointF &f, double angle,
                                                         const QVector<QPointF> &points)
{
    if (!std::isfinite(factor))
        return points;
    const QVector<QPointF> shown = rotatedAbout(points, centreOf(points), angle);
    // F is a scene position, so it matches a corner of the points only once they are turned as
    // shown.
    const QVector<QPointF> scaled = scaledAbout(shown, f, factor, factor);
    // Corners (0, 0) and (100, 40) at 90 degrees show as (70, -30) and (30, 70). Factor 2 about F
    // (70, -30) moves the second to (-10, 170), and the turn back about (30, 70) gives (-70, 30)
    // and (130, 110).
    return rotatedAbout(scaled, centreOf(scaled), -angle);
}

QVector<QPointF> ItemPointsResize::resizeRotatedPoints(const QPointF &n, const QPointF &o, const QPointF &f,
                                                       double angle, const QVector<QPointF> &points, int minSize)
{
    if (!canResizeFromAnchor(n, o, f, minSize))
        return points;
    return resizeAboutFixedCorner(uniformResizeFactor(n, o, f), f, angle, points);
}

QVector<QPointF> ItemPointsResize::resizeRotatedPointsAverage(const QPointF &n, const QPointF &o, const QPointF &f,
                                                              double angle, const QVector<QPointF> &points,
                                                              int minSize)
{
    if (!canResizeFromAnchor(n, o, f, minSize))
        return points;
    return resizeAboutFixedCorner(averageResizeFactor(n, o, f), f, angle, points);
}

QVector<QPointF> ItemPointsResize::resizeRotatedPointsKeepCenter(const QPointF &n, const QPointF &o,
                                                                 const QPointF &f, double angle,
                                                                 const QVector<QPointF> &points, int minSize)
{
    QVector<QPointF> resized = resizeRotatedPoints(n, o, f, angle, points, minSize);
    // A refused drag returns the points as they were, so the shift is then zero.
    const QPointF shift = centreOf(points) - centreOf(resized);
    for (QPointF &p : resized)
        p += shift;
    return resized;
}

void ItemPointsResize::resizePointsInPlace(const QPointF &n, const QPointF &o, const QPointF &f, double angle,
                                           QVector<QPointF> &points, int minSize)
{
    const double sx = (n.x() - f.x()) / (o.x() - f.x());
    if (!std::isfinite(sx))
        return;
    const double ry = (n.y() - f.y()) / (o.y() - f.y());
    // The x axis sets the size and y gives just the direction: F (0, 0), O (100, 50), N (200, -10)
    // give sx 2 and ry -0.2, so sy is -2.
    const double sy = ry > 0 ? std::fabs(sx) : -std::fabs(sx);
    const QVector<QPointF> scaled = scaledAbout(points, f, sx, sy);
    const QRectF bounds = QPolygonF(scaled).boundingRect();
    const QVector<QPointF> &chosen = bounds.width() < minSize || bounds.height() < minSize ? points : scaled;
    // The points are turned back even when the scaled ones were too small and dropped. There is no
    // forward turn here, so they must arrive in the shown orientation.
    points = rotatedAbout(chosen, (n + f) / 2, -angle);
}

QVector<QPointF> ItemPointsResize::scalePointsFromFirst(const QPointF &n, const QPointF &o, const QPointF &f,
                                                        double, const QVector<QPointF> &points, int minSize)
{
    if (points.isEmpty() || !canResizeFromAnchor(n, o, f, minSize))
        return points;
    const QPointF q = points.first();
    // The smaller quotient wins here, measured from the first point, although the gate above
    // measured from F.
    double s = std::fmin((n.x() - q.x()) / (o.x() - q.x()), (n.y() - q.y()) / (o.y() - q.y()));
    const double floor = (minSize * 0.5) / (o.x() - q.x());
    if (floor > s)
        s = floor;
    if (!std::isfinite(s))
        return points;
    // A negative factor counts by its size, so the points are not mirrored about the first one.
    const double magnitude = std::fabs(s);
    return scaledAbout(points, q, magnitude, magnitude);
}

} // namespace VyoPainterBase
