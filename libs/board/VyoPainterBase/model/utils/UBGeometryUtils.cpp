/*
 * Turns lines, arcs and runs of points into filled outlines. Most shapes are made by going out
 * along one side, around the far end and back along the other side. Qt measures angles in degrees
 * counterclockwise while y grows downwards, so a cap is a sweep of -180 from the left side of the
 * travel direction to the right, or back around the start. capsulePolygon covers single segments
 * and widthOutline longer runs with a width at each point; the functions keep nothing between
 * calls.
 */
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
    // Points to the right of the travel direction: a line heading right gives (0, halfWidth),
    // which is down on the screen, and one heading up gives (halfWidth, 0).
    const double alpha = (90.0 - lineAngle) * kPi / 180.0;
    return QPointF(std::cos(alpha) * halfWidth, std::sin(alpha) * halfWidth);
}

QPointF halfNormal(const QLineF &chord, double width)
{
    // Points to the left of the travel direction, opposite to sideOffset: a chord heading right
    // with width 6 gives (0, -3). A chord of length zero cannot be scaled and gives a zero offset.
    QLineF normal = chord.normalVector();
    normal.setLength(width / 2.0);
    return QPointF(normal.dx(), normal.dy());
}

} // namespace

QPolygonF UBGeometryUtils::thickLinePolygon(const QLineF &line, double width, bool arcEnds)
{
    const double angle = line.angle();
    const QPointF offset = sideOffset(angle, width / 2.0);
    QPainterPath path;
    path.moveTo(line.p1() - offset);
    path.lineTo(line.p2() - offset);
    if (arcEnds) {
        // Starts on the left side at p2 and sweeps clockwise past the front of the line to its
        // right side.
        path.arcTo(squareAround(line.p2(), width), angle + 90.0, -180.0);
        // Starts on the right side at p1 and sweeps around the back to the starting point; arcTo
        // itself draws the straight side between the two caps.
        path.arcTo(squareAround(line.p1(), width), -(90.0 - angle), -180.0);
        path.closeSubpath();
    } else {
        path.lineTo(line.p2() + offset);
        path.lineTo(line.p1() + offset);
        path.lineTo(line.p1() - offset);
    }
    return path.toFillPolygon();
}

QPolygonF UBGeometryUtils::taperedLinePolygon(const QLineF &line, double startWidth, double endWidth)
{
    return capsulePolygon(line.p1(), line.p2(), startWidth, endWidth);
}

QRectF UBGeometryUtils::lineInnerSquare(const QLineF &line, double width)
{
    // The side is width / sqrt(2), so the diagonal equals the width and the square fits in a
    // circle of that width: width 10 gives a side of about 7.07.
    return squareAround(line.center(), std::sqrt(width * width / 2.0));
}

QPolygonF UBGeometryUtils::rectangleOutlinePolygon(const QLineF &diagonal, double width)
{
    const double dx = std::fabs(diagonal.x2() - diagonal.x1());
    const double dy = std::fabs(diagonal.y2() - diagonal.y1());
    // A box narrower or lower than half the line width leaves no room for an outline, so the
    // diagonal is drawn as one thick line instead.
    if (width / 2.0 > dx || dy < width / 2.0)
        return thickLinePolygon(diagonal, width, true);
    const QPointF a = diagonal.p1();
    const QPointF c = diagonal.p2();
    // Runs from the first corner along y, then x, and back. The order matters, because the corners
    // of the four bands are joined below into one continuous line.
    const QLineF sides[] = {QLineF(a.x(), a.y(), a.x(), c.y()), QLineF(a.x(), c.y(), c.x(), c.y()),
                            QLineF(c.x(), c.y(), c.x(), a.y()), QLineF(c.x(), a.y(), a.x(), a.y())};
    QVector<QPointF> joined;
    for (const QLineF &side : sides)
        joined += thickLinePolygon(side, 0.5, false);
    // The thin bands are only a guide line; this call gives the visible thickness, for width 10 an
    // offset of 4.77 to each side.
    return offsetOutlinePolygon(joined, width / 2.0 - 0.23);
}

// Widens a polyline by the offset on both sides, with mitred corners. The plus side is appended
// and the minus side prepended, so the list reads as one ring: minus backwards, then plus
// forwards. Fewer than three distinct points give an empty polygon.
QPolygonF UBGeometryUtils::offsetOutlinePolygon(const QVector<QPointF> &input, double offset)
{
    // A repeated point would make a leg of length zero to divide by.
    QVector<QPointF> points = input;
    removeRepeatedPoints(points);
    QPolygonF outline;
    if (points.size() < 3)
        return outline;
    auto offsetLines = [offset](const QPointF &from, const QPointF &to, QLineF &plus, QLineF &minus) {
        const float fx = float(from.x()), fy = float(from.y()), tx = float(to.x()), ty = float(to.y());
        const float length = std::sqrt((tx - fx) * (tx - fx) + (ty - fy) * (ty - fy));
        // Unit normal of the leg; a leg heading right gives (0, -1), so plus lies on the left of
        // travel.
        const QPointF v((ty - fy) / length, (fx - tx) / length);
        plus = QLineF(QPointF(fx, fy) + offset * v, QPointF(tx, ty) + offset * v);
        minus = QLineF(QPointF(fx, fy) - offset * v, QPointF(tx, ty) - offset * v);
    };
    QLineF aPlus, aMinus, bPlus, bMinus;
    for (int i = 0; i + 2 < points.size(); ++i) {
        offsetLines(points[i + 1], points[i + 2], bPlus, bMinus);
        // Only the first leg is worked out here; later rounds take over the previous b lines as
        // their a lines.
        if (i == 0) {
            offsetLines(points[0], points[1], aPlus, aMinus);
            outline.append(aPlus.p1());
            outline.prepend(aMinus.p1());
        }
        QPointF crossing;
        // The corner is where the two shifted lines meet, extended if need be. Parallel legs have
        // no such point, so the start of the next shifted leg stands in.
        outline.append(aPlus.intersects(bPlus, &crossing) != QLineF::NoIntersection ? crossing : bPlus.p1());
        outline.prepend(aMinus.intersects(bMinus, &crossing) != QLineF::NoIntersection ? crossing : bMinus.p1());
        if (i + 3 == points.size()) {
            outline.append(bPlus.p2());
            // Appended, not prepended: the ring closes from here to the front of the list, where
            // the minus side's last corner stands.
            outline.append(bMinus.p2());
        }
        aPlus = bPlus;
        aMinus = bMinus;
    }
    return outline;
}

QPolygonF UBGeometryUtils::arcBandPolygon(const QLineF &line, double spanAngle, double width)
{
    // Negated because the trigonometry below counts clockwise on the screen. A line pointing down
    // has angle 270, which becomes -270 and then 90.
    double start = -line.angle();
    if (start > 180.0)
        start -= 360.0;
    else if (start < -180.0)
        start += 360.0;
    const double radius = line.length();
    // The angle that a chord as long as the band width takes up on the circle. With width 10 and
    // radius 20 it is about 29 degrees, so spans beyond about 331 close to a full ring.
    const double capAngle = 2.0 * std::asin(width / (2.0 * radius)) * 180.0 / kPi;
    double span = spanAngle;
    if (std::fabs(span) > 360.0 - capAngle)
        span = span < 0 ? -360.0 : 360.0;
    const double end = start + span;
    const QPointF c = line.p1();
    // The line's dx and dy are the half axes of an ellipse and the band lies half a width to each
    // side: (30, 20) with width 10 runs between 25 by 15 and 35 by 25.
    const double ix = std::fabs(line.dx()) - width / 2.0, iy = std::fabs(line.dy()) - width / 2.0;
    const double ox = std::fabs(line.dx()) + width / 2.0, oy = std::fabs(line.dy()) + width / 2.0;
    QPainterPath path(QPointF(c.x() + ix * std::cos(start * kPi / 180.0), c.y() + iy * std::sin(start * kPi / 180.0)));
    path.arcTo(QRectF(c.x() - ix, c.y() - iy, 2 * ix, 2 * iy), -start, -span);
    // Comes back along the outer edge from the far end with the opposite sweep; arcTo adds the
    // straight edge between the two arcs.
    path.arcTo(QRectF(c.x() - ox, c.y() - oy, 2 * ox, 2 * oy), -end, span);
    return path.toFillPolygon();
}

QPolygonF UBGeometryUtils::polylinePolygon(const QList<QPointF> &points, double startWidth, double endWidth)
{
    const int n = points.size();
    if (n < 2)
        return QPolygonF();
    if (n == 2)
        return capsulePolygon(points[0], points[1], startWidth, endWidth);
    QList<WidthPoint> widths;
    // The width changes by point number, not by distance: three points from 2 to 6 get 2, 4 and 6
    // however they are spaced.
    for (int i = 0; i < n; ++i)
        widths.append({points[i], startWidth + double(i) / (n - 1) * (endWidth - startWidth)});
    return widthPolylinePolygon(widths, true, true);
}

QPointF UBGeometryUtils::clampPointToRect(const QPointF &point, const QRectF &rect)
{
    return QPointF(std::max(rect.x(), std::min(rect.x() + rect.width(), point.x())),
                   std::max(rect.y(), std::min(rect.y() + rect.height(), point.y())));
}

QPoint UBGeometryUtils::clampPointToRect(const QPoint &point, const QRect &rect)
{
    // The upper limit is x + width, one more than QRect::right(): in a rectangle from 0 with width
    // 10, an x of 15 becomes 10.
    return QPoint(std::max(rect.x(), std::min(rect.x() + rect.width(), point.x())),
                  std::max(rect.y(), std::min(rect.y() + rect.height(), point.y())));
}

int UBGeometryUtils::removeRepeatedPoints(QVector<QPointF> &points)
{
    // Only neighbours are compared, so A A B A becomes A B A and a closed line keeps its end
    // point. QPointF's comparison is tolerant, so points that differ by a rounding error count as
    // equal.
    const auto repeated = std::unique(points.begin(), points.end(),
                                      [](const QPointF &a, const QPointF &b) { return a == b; });
    points.erase(repeated, points.end());
    return points.size();
}

// Used as the bounding box of a circle with this diameter when arcs are drawn.
QRectF UBGeometryUtils::squareAround(const QPointF &centre, double side)
{
    return QRectF(centre.x() - side / 2.0, centre.y() - side / 2.0, side, side);
}

bool UBGeometryUtils::isFinitePoint(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

QPolygonF UBGeometryUtils::capsulePolygon(const QPointF &start, const QPointF &end, double startWidth,
                                          double endWidth)
{
    // A start equal to the end has angle 0, and the two half circles then make a full one.
    const double angle = QLineF(start, end).angle();
    // Each end has its own half width, so the straight sides converge or spread between the two
    // caps.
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
    return widthOutline(points, true, true);
}

QPolygonF UBGeometryUtils::widthPolylinePolygon(const QList<WidthPoint> &points, bool arcStart, bool arcEnd)
{
    return widthOutline(points, arcStart, arcEnd).toFillPolygon();
}

QPainterPath UBGeometryUtils::widthOutline(const QList<WidthPoint> &points, bool arcStart, bool arcEnd)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    // A single point has no chord to take a direction from, so it is drawn as a circle of its
    // width.
    if (points.size() == 1) {
        const WidthPoint &dot = points.first();
        path.addPolygon(capsulePolygon(dot.position, dot.position, dot.width, dot.width));
        return path;
    }
    const int count = points.size();
    // An inner point takes its direction from the neighbour before it to the one after it, which
    // splits the bend between both legs: at the corner of (0,0), (10,0), (10,10) the chord is
    // diagonal. The end points use their only leg.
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
    // Sides can cross in tight bends; winding fill keeps overlaps of the same direction filled.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(first.first());
    for (int index = 1; index < count; ++index)
        path.lineTo(first.at(index));
    const WidthPoint &last = points.last();
    // Leaves from the left side of the last chord and ends on the right, where the way back
    // begins. Without the arc the end is cut straight.
    if (arcEnd)
        path.arcTo(squareAround(last.position, last.width), 90.0 + chordAt(count - 1).angle(), -180.0);
    for (int index = count - 1; index >= 0; --index)
        path.lineTo(second.at(index));
    const WidthPoint &start = points.first();
    if (arcStart)
        path.arcTo(squareAround(start.position, start.width), chordAt(0).angle() - 90.0, -180.0);
    else
        path.lineTo(first.first());
    return path;
}

// The angle between the legs by the law of cosines. For (0,0), (10,0), (10,10) the cosine is (100
// - 200 + 100) / 200 = 0, a right angle.
double UBGeometryUtils::angleAtVertex(const QPointF &p1, const QPointF &vertex, const QPointF &p3)
{
    auto distance = [](const QPointF &a, const QPointF &b) {
        return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y()));
    };
    const double a = distance(vertex, p3);
    const double b = distance(p1, p3);
    const double c = distance(p1, vertex);
    // With a leg of length zero there is no angle, so the point counts as straight on and
    // segmentedOutlinePath does not split there.
    double turn = kAnglePi;
    // Rounding can push the cosine just past 1 or -1, where acos would give NaN.
    if (a != 0.0 && c != 0.0)
        turn = std::acos(std::clamp((a * a - b * b + c * c) / (2.0 * a * c), -1.0, 1.0));
    // The shorter constant makes results slightly larger: a right angle comes out just above 90
    // and so stays outside a test for less than 90.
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
    // Gives n + 1 points with both ends. On a curve the steps of pointAtPercent are not even in
    // length.
    for (uint index = 0; index <= n; ++index)
        points.append(path.pointAtPercent(double(index) / n));
    return points;
}

} // namespace VyoPainterBase
