/*
 * Does the arithmetic of a single point: moving, scaling, turning, projecting and measuring. The
 * non-const operations change the coordinates in place and leave isVertex alone, while the others
 * build a new point or a number. Divisors are not checked, so sizes must be nonzero and a line's
 * two points distinct, or the result is not finite.
 */
#include "SKPoint.h"

#include <cmath>

namespace {

const double kHalfTurnRadians = 3.141592653589793;

} // namespace

void SKPoint::translate(double dx, double dy)
{
    x += dx;
    y += dy;
}

void SKPoint::moveTo(const SKPoint &other)
{
    x = other.x;
    y = other.y;
}

void SKPoint::divideBy(const SKSize &size)
{
    x /= size.width;
    y /= size.height;
}

void SKPoint::multiplyBy(const SKSize &size)
{
    x *= size.width;
    y *= size.height;
}

void SKPoint::addScaled(const SKPoint &v, double t)
{
    x += t * v.x;
    y += t * v.y;
}

SKPoint SKPoint::offsetBy(double dx, double dy) const
{
    return SKPoint(x + dx, y + dy);
}

SKPoint SKPoint::plus(const SKPoint &other) const
{
    return SKPoint(x + other.x, y + other.y);
}

SKPoint SKPoint::toContent(const SKSize &size) const
{
    return SKPoint(x * size.width, y * size.height);
}

SKPoint SKPoint::toNormalized(const SKSize &size) const
{
    return SKPoint(x / size.width, y / size.height);
}

SKPoint SKPoint::midpoint(const SKPoint &other) const
{
    return SKPoint((x + other.x) / 2, (y + other.y) / 2);
}

SKPoint SKPoint::rotatedAround(const SKPoint &centre, double radians) const
{
    const double cosine = std::cos(float(radians));
    const double sine = std::sin(float(radians));
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    // A quarter turn takes (1, 0) about the origin to roughly (0, 1), which is below it on screen.
    return SKPoint(dx * cosine - dy * sine + centre.x, dy * cosine + dx * sine + centre.y);
}

SKPoint SKPoint::footOnLine(const SKPoint &a, const SKPoint &b) const
{
    const double ux = b.x - a.x;
    const double uy = b.y - a.y;
    // The share of the way from a to b: for a = (0, 0), b = (4, 0) and the point (1, 3) it is 4 /
    // 16 = 0.25, so the foot is (1, 0). It is not limited to 0 to 1, so the foot may lie beyond
    // either end.
    const double t = (ux * (x - a.x) + uy * (y - a.y)) / (ux * ux + uy * uy);
    return SKPoint(a.x + t * ux, a.y + t * uy);
}

SKPoint SKPoint::footOnLineByUnits(const SKPoint &a, const SKPoint &b) const
{
    const double lineLength = a.distanceTo(b);
    // The point must differ from a, or the divisions below are 0 / 0; footOnLine simply returns a
    // in that case.
    const double pointLength = a.distanceTo(*this);
    const double ux = (b.x - a.x) / lineLength;
    const double uy = (b.y - a.y) / lineLength;
    const double vx = (x - a.x) / pointLength;
    const double vy = (y - a.y) / pointLength;
    const double along = pointLength * (ux * vx + uy * vy);
    return SKPoint(a.x + along * ux, a.y + along * uy);
}

SKPoint SKPoint::mirroredAcross(const SKPoint &a, const SKPoint &b) const
{
    // The foot lies midway between a point and its mirror image, so half a turn about it is the
    // reflection.
    return rotatedAround(footOnLine(a, b), kHalfTurnRadians);
}

double SKPoint::distanceTo(const SKPoint &q) const
{
    return std::hypot(q.x - x, q.y - y);
}

double SKPoint::angleBetween(const SKPoint &vertex, const SKPoint &q) const
{
    const double first = distanceTo(vertex);
    const double second = q.distanceTo(vertex);
    if (first == 0 || second == 0)
        return kHalfTurnRadians;
    const double dot = (x - vertex.x) * (q.x - vertex.x) + (y - vertex.y) * (q.y - vertex.y);
    // Rounding can push the ratio just past 1 or -1, where acos would give NaN.
    return std::acos(std::fmax(-1.0, std::fmin(1.0, dot / (first * second))));
}

double SKPoint::directionTo(const SKPoint &q) const
{
    return std::atan2(q.y - y, q.x - x);
}

double SKPoint::degreesTo(const SKPoint &q) const
{
    // A point straight to the right has direction 0 and gives 180; one straight above has -pi / 2
    // and gives 90.
    return float((kHalfTurnRadians + directionTo(q)) / kHalfTurnRadians * 180.0);
}
