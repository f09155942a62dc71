#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <vector>

namespace VyoPainterBase {

// One cubic Bezier segment of the board's stroke outlines: evaluation,
// length, flattening, cutting and offsetting. Plain value type; any thread.
class BezierSegment
{
public:
    enum class OffsetResult
    {
        Accept = 0,
        Drop = 1,
        Subdivide = 2,
        Arc = 3
    };

    struct Weights
    {
        double a;
        double b;
        double c;
        double d;
    };

    double x1, y1, x2, y2, x3, y3, x4, y4;

    static BezierSegment fromPoints(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4);
    static Weights bernsteinWeights(double t);
    // Distance with the root taken in single precision, as the outline
    // measures every line.
    static double lineLength(const QPointF &a, const QPointF &b);
    // Equal within 1e-12 relative to the smaller magnitude.
    static bool fuzzyEqual(double a, double b);

    QPointF point1() const { return {x1, y1}; }
    QPointF point2() const { return {x2, y2}; }
    QPointF point3() const { return {x3, y3}; }
    QPointF point4() const { return {x4, y4}; }
    bool isFinite() const;

    QPointF pointAt(double t) const;
    // Normal direction, not normalised.
    QPointF normalAt(double t) const;
    QPointF derivativeAt(double t) const;
    QPointF secondDerivativeAt(double t) const;
    QPointF midPoint() const;
    QLineF startTangent() const;
    QLineF endTangent() const;
    QLineF midTangent() const;

    void splitHalves(BezierSegment *first, BezierSegment *second) const;
    // This segment becomes the part from t to 1.
    void splitLeftAt(double t, BezierSegment *left);
    std::vector<QPointF> flatten(double flatness) const;
    // Appends the end points of the flattened pieces, not the start point;
    // at most 512 points.
    void appendFlattened(std::vector<QPointF> &polygon, double flatness) const;
    QRectF boundingRect() const;

    // A segment with a non-finite control point measures 0.
    double length(double error) const;
    void accumulateLength(double &length, double error) const;
    double parameterAtLength(double length) const;
    int yExtremaParameters(double &t0, double &t1) const;
    double parameterForY(double t0, double t1, double y) const;
    BezierSegment mapped(const QTransform &transform) const;
    // Callers keep t0 below 1.
    BezierSegment subSegment(double t0, double t1) const;
    BezierSegment subRange(double t0, double t1) const;
    // The curve at the signed distance along the normal (dy, -dx) as at most
    // maxSegments segments; returns how many were written.
    int offsetSegments(BezierSegment *out, int maxSegments, double offset, float threshold) const;

private:
    void accumulateLength(double &length, double error, int depth) const;
    static OffsetResult offsetPiece(const BezierSegment &segment, BezierSegment *out, double offset, float threshold);
    static OffsetResult offsetIsClose(const BezierSegment &base, const BezierSegment &shifted, double offset,
                                      float threshold);
    static bool appendOffsetArc(const BezierSegment &segment, double offset, BezierSegment *out);
};

} // namespace VyoPainterBase
