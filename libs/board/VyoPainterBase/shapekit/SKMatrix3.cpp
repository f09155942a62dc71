/*
 * Builds up a plane transform step by step and applies it to points. Each step prepares a matrix
 * from the identity and passes it to multiply, which puts it to the right of what is already
 * there, so the order of calls matters: translate(1, 0) then scale(2, 2) takes the origin to (2,
 * 0), the reverse order to (1, 0).
 */
#include "SKMatrix3.h"

#include <cmath>

void SKMatrix3::setIdentity()
{
    m_values = {1, 0, 0, 0, 1, 0, 0, 0, 1};
}

void SKMatrix3::translate(double tx, double ty)
{
    SKMatrix3 t;
    t.m_values[6] = tx;
    t.m_values[7] = ty;
    multiply(t);
}

void SKMatrix3::scale(double sx, double sy)
{
    SKMatrix3 s;
    s.m_values[0] = sx;
    s.m_values[4] = sy;
    multiply(s);
}

void SKMatrix3::rotate(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    SKMatrix3 r;
    r.m_values = {c, -s, 0, s, c, 0, 0, 0, 1};
    multiply(r);
}

void SKMatrix3::multiply(const SKMatrix3 &b)
{
    // Collected apart because the old values are read until the last cell is done, and b may be
    // this same matrix.
    std::array<double, 9> product{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += at(row, k) * b.at(k, column);
            product[3 * row + column] = sum;
        }
    }
    m_values = product;
}

SKMatrix3::Row SKMatrix3::mapVector(double x, double y, double z) const
{
    Row out{};
    for (int column = 0; column < 3; ++column)
        out[column] = x * at(0, column) + y * at(1, column) + z * at(2, column);
    return out;
}

SKPoint SKMatrix3::mapPoint(const SKPoint &p) const
{
    const Row mapped = mapVector(p.x, p.y, 1);
    return SKPoint(mapped[0], mapped[1]);
}

void SKMatrix3::mapPoints(std::vector<SKPoint> &points) const
{
    for (SKPoint &point : points) {
        // Both results are computed before either is stored, since the new y depends on the old x.
        const Row mapped = mapVector(point.x, point.y, 1);
        point.x = mapped[0];
        point.y = mapped[1];
    }
}
