/*
 * Measures point lists and solves straight-line problems with cross products. Lines are built from
 * two points, a direction or a slope; crossing two of them gives their meeting point once divided
 * by the third part, and the intersect helpers differ only in how they build their lines. The
 * functions share no state. Degenerate input such as parallel lines comes back as infinities or
 * NaN, not as an error, so callers have to check for it.
 */
#include "SKGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SKGeometry {

namespace {

const double kTwoPi = 2 * 3.141592653589793;
const double kNoCorner = 10000.0;

struct Box
{
    double minX, minY, maxX, maxY;
};

// The seeds take part in the result. For x values from 0.2 to 0.6, seeds 1 and 0 give exactly that
// range, while boundsCentre's seeds 0 and 0 give 0 to 0.6 and so a middle of 0.3.
Box boxOf(const Points &points, double start, double end)
{
    Box box{start, start, end, end};
    for (const SKPoint &point : points) {
        box.minX = std::min(box.minX, point.x);
        box.minY = std::min(box.minY, point.y);
        box.maxX = std::max(box.maxX, point.x);
        box.maxY = std::max(box.maxY, point.y);
    }
    return box;
}

} // namespace

void reflectThrough(SKPoint &out, const SKPoint &p, const SKPoint &m)
{
    out.x = 2 * m.x - p.x;
    out.y = 2 * m.y - p.y;
}

double angleAround(const SKPoint &p, const SKPoint &c)
{
    const double radius = p.distanceTo(c);
    if (radius < 1)
        return 0;
    const double b = p.angleBetween(c, c.offsetBy(radius, 0));
    // angleBetween only yields 0 to pi, so a point above the centre (smaller y) takes the rest of
    // the full turn: straight above, pi / 2 becomes 3 pi / 2.
    return c.y > p.y ? kTwoPi - b : b;
}

double degreesToRadians(double degrees)
{
    return degrees * 0.017453292519943295;
}

double cosineAt(const SKPoint &c, const SKPoint &a, const SKPoint &b)
{
    const double dot = (a.x - c.x) * (b.x - c.x) + (a.y - c.y) * (b.y - c.y);
    return dot / (a.distanceTo(c) * b.distanceTo(c));
}

bool isRightTurn(const SKPoint &p, const SKPoint &q, const SKPoint &c)
{
    // The sign of the cross product of the arms from c. Points in line with c give 0 and count as
    // no right turn.
    return (p.x - c.x) * (q.y - c.y) - (p.y - c.y) * (q.x - c.x) < 0;
}

void translatePoints(Points &points, double dx, double dy)
{
    for (SKPoint &point : points)
        point.translate(dx, dy);
}

SKPoint minCorner(const Points &points)
{
    const Box box = boxOf(points, kNoCorner, 0);
    return SKPoint(box.minX, box.minY);
}

SKPoint halfExtents(const Points &points)
{
    const SKSize size = extentSize(points);
    return SKPoint(size.width / 2, size.height / 2);
}

SKSize extentSize(const Points &points)
{
    const Box box = boxOf(points, 1, 0);
    // With no points the box keeps its seeds, and abs turns 0 - 1 into a size of 1.
    return {std::abs(box.maxX - box.minX), std::abs(box.maxY - box.minY)};
}

SKPoint boundsCentre(const Points &points)
{
    const Box box = boxOf(points, 0, 0);
    return SKPoint((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2);
}

Vec3 cross3(const Vec3 &u, const Vec3 &v)
{
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

Vec3 lineThroughPoints(const SKPoint &p, const SKPoint &q)
{
    return cross3({p.x, p.y, 1}, {q.x, q.y, 1});
}

Vec3 lineThroughPointWithDirection(const SKPoint &d, const SKPoint &p)
{
    // The normal (d.y, -d.x) is perpendicular to d, and the third part makes p satisfy the
    // equation: d = (1, 0) through (2, 3) gives (0, -1, 3), the line y = 3.
    return {d.y, -d.x, d.x * p.y - d.y * p.x};
}

Vec3 lineFromSlope(double k, const SKPoint &p)
{
    // A vertical line has no finite slope and needs one of the other builders.
    return {k, -1, p.y - k * p.x};
}

SKPoint intersectLines(const Vec3 &l, const Vec3 &m)
{
    const Vec3 meet = cross3(l, m);
    return SKPoint(meet[0] / meet[2], meet[1] / meet[2]);
}

SKPoint intersectPointLines(const SKPoint &p1, const SKPoint &q1, const SKPoint &p2, const SKPoint &q2)
{
    return intersectLines(lineThroughPoints(p1, q1), lineThroughPoints(p2, q2));
}

SKPoint intersectDirectionLines(const SKPoint &d1, const SKPoint &p1, const SKPoint &d2, const SKPoint &p2)
{
    return intersectLines(lineThroughPointWithDirection(d1, p1), lineThroughPointWithDirection(d2, p2));
}

SKPoint intersectSlopeLines(double k1, const SKPoint &p1, double k2, const SKPoint &p2)
{
    return intersectLines(lineFromSlope(k1, p1), lineFromSlope(k2, p2));
}

// The cast drops the fraction towards zero, so -0.7 gives 0: a point this close to the line reads
// as lying on it when a caller tests the sign.
int lineSideValue(const SKPoint &p, const Vec3 &line)
{
    const double value = line[0] * p.x + line[1] * p.y + line[2];
    // Out of range the cast would be undefined: the nearest whole number.
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

Vec3 footOnLine3(const Vec3 &line, const SKPoint &p)
{
    // The line's (a, b) is its normal, so the second line runs through p at a right angle. The
    // third part of the result is -(a * a + b * b), zero only when the line has no direction.
    return cross3(line, lineThroughPointWithDirection(SKPoint(line[0], line[1]), p));
}

Vec3 directionVector3(const SKPoint &p, const SKPoint &q)
{
    // The third part 0 marks a direction: a matrix's translation row then has no effect on it.
    return {q.x - p.x, q.y - p.y, 0};
}

} // namespace SKGeometry
