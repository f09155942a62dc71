#pragma once

#include "SKPoint.h"

// The frame a quadrangle's corner rules work in, in content pixels: the axes
// u (along) and v (across) of the shape turned by its rotation, with
// u = (cos a, sin a) on screen. [A, B] is the point with A's along- and B's
// across-coordinate; the along-test counts whole pixels only.
class SKQuadFrame
{
public:
    explicit SKQuadFrame(float rotationDegrees);

    const SKPoint &u() const { return m_u; }
    const SKPoint &v() const { return m_v; }
    // [A, B]: where the v-line through a meets the u-line through b.
    SKPoint alongOf(const SKPoint &a, const SKPoint &b) const;
    // s(a) - s(b) cut toward zero to whole pixels.
    int alongTest(const SKPoint &a, const SKPoint &b) const;

    // 2c - a and a quarter turn of a about c, through plane transforms.
    static SKPoint mirroredThrough(const SKPoint &a, const SKPoint &c);
    static SKPoint quarterTurned(const SKPoint &a, const SKPoint &c);

private:
    SKPoint m_u;
    SKPoint m_v;
};
