#include "UBGeometryUtils.h"

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace VyoPainterBase {

namespace {

const double kPi = 4.0 * std::atan(1.0);
// The angle conversion keeps the figure it was tuned with.
const double kAnglePi = 3.14159;

// The side offset of a line at the angle for a half width.
QPointF sideOffset(double lineAngle, double halfWidth)
{
    const double alpha = (90.0 - lineAngle) * kPi / 180.0;
    return QPointF(std::cos(alpha) * halfWidth, std::sin(alpha) * halfWidth);
}

QRectF squareAround(const QPointF &centre, double side)
{
    return QRectF(centre.x() - side / 2.0, centre.y() - side / 2.0, side, side);
}

QPointF halfNormal(const QLineF &chord, double width)
{
    QLineF normal = chord.normalVector();
    normal.setLength(width / 2.0);
    return QPointF(normal.dx(), normal.dy());
}

} // namespace

QPolygonF UBGeometryUtils::capsulePolygon(const QPointF &start, const QPointF &end, double startWidth,
                                          double endWidth)
{
    const double angle = QLineF(start, end).angle();
    const QPointF startOffset = sideOffset(angle, startWidth / 2.0);
    const QPointF endOffset = sideOffset(angle, endWidth / 2.0);
    QPainterPath path;
    path.moveTo(start - startOffset);
    path.lineTo(end - endOffset);
    path.arcTo(squareAround(end, endWidth), angle + 90.0, -180.0);
    path.lineTo(start + startOffset);
    path.arcTo(squareAround(start, startWidth), -(90.0 - angle), -180.0);
    path.closeSubpath();
    return path.toFillPolygon();
}

QPainterPath UBGeometryUtils::widthPolylinePath(const QList<WidthPoint> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    if (points.size() == 1) {
        const WidthPoint &dot = points.first();
        path.addPolygon(capsulePolygon(dot.position, dot.position, dot.width, dot.width));
        return path;
    }
    const int count = points.size();
    auto chordAt = [&](int index) {
        const int from = qMax(0, index - 1);
        const int to = qMin(count - 1, index + 1);
        return index == 0 ? QLineF(points.at(0).position, points.at(1).position)
                          : QLineF(points.at(from).position, points.at(to).position);
    };
    QVector<QPointF> first;
    QVector<QPointF> second;
    first.reserve(count);
    second.reserve(count);
    for (int index = 0; index < count; ++index) {
        const QPointF offset = halfNormal(chordAt(index), points.at(index).width);
        first.append(points.at(index).position + offset);
        second.append(points.at(index).position - offset);
    }
    path.setFillRule(Qt::WindingFill);
    path.moveTo(first.first());
    for (int index = 1; index < count; ++index)
        path.lineTo(first.at(index));
    const WidthPoint &last = points.last();
    path.arcTo(squareAround(last.position, last.width), 90.0 + chordAt(count - 1).angle(), -180.0);
    for (int index = count - 1; index >= 0; --index)
        path.lineTo(second.at(index));
    const WidthPoint &start = points.first();
    path.arcTo(squareAround(start.position, start.width), chordAt(0).angle() - 90.0, -180.0);
    return path;
}

double UBGeometryUtils::angleAtVertex(const QPointF &p1, const QPointF &vertex, const QPointF &p3)
{
    auto distance = [](const QPointF &a, const QPointF &b) {
        return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y()));
    };
    const double a = distance(vertex, p3);
    const double b = distance(p1, p3);
    const double c = distance(p1, vertex);
    double turn = kAnglePi;
    if (a != 0.0 && c != 0.0)
        turn = std::acos(std::clamp((a * a - b * b + c * c) / (2.0 * a * c), -1.0, 1.0));
    return 180.0 * turn / kAnglePi;
}

QList<QPointF> UBGeometryUtils::quadCurvePoints(const QPointF &start, const QPointF &control, const QPointF &end,
                                                uint n)
{
    QList<QPointF> points;
    if (n <= 1)
        return points;
    QPainterPath path(start);
    path.quadTo(control, end);
    points.reserve(int(n) + 1);
    for (uint index = 0; index <= n; ++index)
        points.append(path.pointAtPercent(double(index) / n));
    return points;
}

} // namespace VyoPainterBase
