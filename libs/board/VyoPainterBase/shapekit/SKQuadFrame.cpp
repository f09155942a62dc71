/*
 * Turns a rotation in degrees into two axes and answers point questions against them, with the
 * turns done by SKMatrix3 and the line questions by SKGeometry.
 */
#include "SKQuadFrame.h"

#include "SKGeometry.h"
#include "SKMatrix3.h"

#include <cmath>

namespace {

constexpr double kFrameHalfTurn = 3.141592653589793;

SKPoint frameTurnedAbout(const SKPoint &a, const SKPoint &c, double radians)
{
    // Bringing c to the origin first makes it the fixed point of the turn: (3, 1) half-turned
    // about (1, 1) gives (-1, 1).
    SKMatrix3 turn;
    turn.translate(-c.x, -c.y);
    turn.rotate(radians);
    turn.translate(c.x, c.y);
    return turn.mapPoint(a);
}

} // namespace

SKQuadFrame::SKQuadFrame(float rotationDegrees)
{
    // fmod keeps the sign, so 30 degrees gives a matrix turn of 330 and -30 one of 390.
    const float remainder = std::fmod(rotationDegrees, 360.0f);
    SKMatrix3 turn;
    turn.rotate((360.0 - remainder) * kFrameHalfTurn / 180.0);
    const SKMatrix3::Row u = turn.mapVector(1, 0, 0);
    const SKMatrix3::Row v = turn.mapVector(0, 1, 0);
    m_u = SKPoint(u[0], u[1]);
    m_v = SKPoint(v[0], v[1]);
}

SKPoint SKQuadFrame::alongOf(const SKPoint &a, const SKPoint &b) const
{
    return SKGeometry::intersectDirectionLines(m_v, a, m_u, b);
}

int SKQuadFrame::alongTest(const SKPoint &a, const SKPoint &b) const
{
    return SKGeometry::lineSideValue(a, SKGeometry::lineThroughPointWithDirection(m_v, b));
}

SKPoint SKQuadFrame::mirroredThrough(const SKPoint &a, const SKPoint &c)
{
    return frameTurnedAbout(a, c, kFrameHalfTurn);
}

SKPoint SKQuadFrame::quarterTurned(const SKPoint &a, const SKPoint &c)
{
    return frameTurnedAbout(a, c, kFrameHalfTurn / 2);
}
