#pragma once

#include "SKPoint.h"

#include <array>
#include <vector>

// The plane geometry the shape kit's engine and shapes share: point lists,
// their boxes, and straight lines in homogeneous coordinates (a, b, c), the
// line holding the points with a x + b y + c = 0.
namespace SKGeometry {

using Vec3 = std::array<double, 3>;
using Points = std::vector<SKPoint>;

void reflectThrough(SKPoint &out, const SKPoint &p, const SKPoint &m);
// The angle of p around c in [0, 2 pi), clockwise on screen from the x axis;
// 0 for a point closer than one unit.
double angleAround(const SKPoint &p, const SKPoint &c);
double degreesToRadians(double degrees);
// The cosine of the angle at c between a and b; not finite when either
// coincides with c.
double cosineAt(const SKPoint &c, const SKPoint &a, const SKPoint &b);
bool isRightTurn(const SKPoint &p, const SKPoint &q, const SKPoint &c);
void translatePoints(Points &points, double dx, double dy);
// Smallest x and y; (10000, 10000) for no points.
SKPoint minCorner(const Points &points);
// Half the box of normalised points; the searches start at 1 and 0, so an
// empty list is 1 x 1 (half: 0.5).
SKPoint halfExtents(const Points &points);
SKSize extentSize(const Points &points);
// The middle of the box, the searches starting at 0.
SKPoint boundsCentre(const Points &points);

Vec3 cross3(const Vec3 &u, const Vec3 &v);
Vec3 lineThroughPoints(const SKPoint &p, const SKPoint &q);
Vec3 lineThroughPointWithDirection(const SKPoint &d, const SKPoint &p);
Vec3 lineFromSlope(double k, const SKPoint &p);
// Not finite for parallel or coincident lines.
SKPoint intersectLines(const Vec3 &l, const Vec3 &m);
SKPoint intersectPointLines(const SKPoint &p1, const SKPoint &q1, const SKPoint &p2, const SKPoint &q2);
SKPoint intersectDirectionLines(const SKPoint &d1, const SKPoint &p1, const SKPoint &d2, const SKPoint &p2);
SKPoint intersectSlopeLines(double k1, const SKPoint &p1, double k2, const SKPoint &p2);
// a x + b y + c, cut to a whole number.
int lineSideValue(const SKPoint &p, const Vec3 &line);
// The foot of the perpendicular from p, before division by its third part.
Vec3 footOnLine3(const Vec3 &line, const SKPoint &p);
Vec3 directionVector3(const SKPoint &p, const SKPoint &q);

} // namespace SKGeometry
