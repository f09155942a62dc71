#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

namespace VyoPainterBase {

// A position and the full outline width there.
struct WidthPoint
{
    QPointF position;
    double width = 0.0;
};

// Plane geometry that turns pen lines into filled outlines. All static.
class UBGeometryUtils
{
public:
    UBGeometryUtils() = default;
    virtual ~UBGeometryUtils() = default;

    // A line from start to end with half-circle ends of the two widths; a
    // circular dot when the points coincide.
    static QPolygonF capsulePolygon(const QPointF &start, const QPointF &end, double startWidth, double endWidth);
    // The round-capped outline through width points (winding fill).
    static QPainterPath widthPolylinePath(const QList<WidthPoint> &points);
    // Degrees at the vertex between the legs to p1 and p3; 180 for a
    // degenerate corner.
    static double angleAtVertex(const QPointF &p1, const QPointF &vertex, const QPointF &p3);
    // n + 1 points along the quadratic curve; none for n of 0 or 1.
    static QList<QPointF> quadCurvePoints(const QPointF &start, const QPointF &control, const QPointF &end, uint n);
};

} // namespace VyoPainterBase
