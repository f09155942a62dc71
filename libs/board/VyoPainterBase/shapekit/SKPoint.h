#pragma once

#include <cstdint>

struct SKSize
{
    double width = 0.0;
    double height = 0.0;
};

// The shape kit's point, normalised to the content area (x a fraction of its
// width, y of its height, y growing downwards). isVertex is 1 for a point the
// user may drag, 0 for a centre; it reaches the board as the contour point's
// kind. Operations that return a point return a new vertex.
struct SKPoint
{
    std::uint8_t isVertex = 1;
    double x = 0.0;
    double y = 0.0;

    SKPoint() = default;
    SKPoint(double px, double py, std::uint8_t vertex = 1)
        : isVertex(vertex)
        , x(px)
        , y(py)
    {
    }

    void translate(double dx, double dy);
    // Takes the other point's place, staying the kind of point it is.
    void moveTo(const SKPoint &other);
    void divideBy(const SKSize &size);
    void multiplyBy(const SKSize &size);
    void addScaled(const SKPoint &v, double t);

    SKPoint offsetBy(double dx, double dy) const;
    SKPoint plus(const SKPoint &other) const;
    SKPoint toContent(const SKSize &size) const;
    SKPoint toNormalized(const SKSize &size) const;
    SKPoint midpoint(const SKPoint &other) const;
    // Turned about the centre; a positive angle turns clockwise on screen.
    // The sine and cosine are taken in single precision.
    SKPoint rotatedAround(const SKPoint &centre, double radians) const;
    SKPoint footOnLine(const SKPoint &a, const SKPoint &b) const;
    SKPoint footOnLineByUnits(const SKPoint &a, const SKPoint &b) const;
    SKPoint mirroredAcross(const SKPoint &a, const SKPoint &b) const;

    double distanceTo(const SKPoint &q) const;
    // The angle at the vertex between this point and q; pi when either
    // coincides with the vertex.
    double angleBetween(const SKPoint &vertex, const SKPoint &q) const;
    double directionTo(const SKPoint &q) const;
    // (pi + direction) in degrees, single precision: 0 to 360.
    double degreesTo(const SKPoint &q) const;
};
