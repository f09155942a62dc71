#pragma once

#include "SKPoint.h"

#include <array>
#include <vector>

// A plane transform of the shape kit: 3 x 3 doubles, row by row. Points are
// row vectors (x, y, 1) multiplied from the left, so a translation lives in
// the third row; every transform multiplies on the right, and a sequence of
// them applies to a point in the order written.
class SKMatrix3
{
public:
    using Row = std::array<double, 3>;

    SKMatrix3() { setIdentity(); }
    void setIdentity();
    void translate(double tx, double ty);
    void scale(double sx, double sy);
    // A positive angle turns clockwise on screen (y grows downwards).
    void rotate(double radians);
    void multiply(const SKMatrix3 &b);

    Row mapVector(double x, double y, double z) const;
    // The first two components of (x, y, 1) times the matrix, a new vertex;
    // no division by the third.
    SKPoint mapPoint(const SKPoint &p) const;
    // Each point moved so, staying the kind of point it is.
    void mapPoints(std::vector<SKPoint> &points) const;

    double at(int row, int column) const { return m_values[3 * row + column]; }

private:
    std::array<double, 9> m_values{};
};
