#pragma once

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QVector>

namespace VyoPainterBase {

// A position and the full outline width there.
struct WidthPoint
{
    QPointF position;
    double width = 0.0;
};

// The outline points on the two sides of one width point.
struct EdgePair
{
    QPointF first;
    QPointF second;
};

// Plane geometry that turns pen lines into filled outlines. All static.
class UBGeometryUtils
{
public:
    UBGeometryUtils() = default;
    virtual ~UBGeometryUtils() = default;

    // A band of the width along the line, with half-circle ends or square.
    static QPolygonF thickLinePolygon(const QLineF &line, double width, bool arcEnds);
    // capsulePolygon of the line's two points.
    static QPolygonF taperedLinePolygon(const QLineF &line, double startWidth, double endWidth);
    // The square of side sqrt(width^2 / 2) centred on the line's midpoint.
    static QRectF lineInnerSquare(const QLineF &line, double width);
    // The frame of the rectangle with this diagonal, drawn with the width; a
    // thick round-ended line when the rectangle is thinner than half of it.
    static QPolygonF rectangleOutlinePolygon(const QLineF &diagonal, double width);
    // The closed outline of the point sequence at offset on both sides;
    // empty below three distinct points.
    static QPolygonF offsetOutlinePolygon(const QVector<QPointF> &points, double offset);
    // A band of the width along the arc from the line's end about its start.
    static QPolygonF arcBandPolygon(const QLineF &line, double spanAngle, double width);
    // Round-capped outline with the width changing evenly from start to end.
    static QPolygonF polylinePolygon(const QList<QPointF> &points, double startWidth, double endWidth);
    static QPointF clampPointToRect(const QPointF &point, const QRectF &rect);
    static QPoint clampPointToRect(const QPoint &point, const QRect &rect);
    // Drops points equal to their predecessor; the new size.
    static int removeRepeatedPoints(QVector<QPointF> &points);
    static bool isFinitePoint(const QPointF &point);
    // The square of the side centred on the point: the box of a round end.
    static QRectF squareAround(const QPointF &centre, double side);

    // A line from start to end with half-circle ends of the two widths; a
    // circular dot when the points coincide.
    static QPolygonF capsulePolygon(const QPointF &start, const QPointF &end, double startWidth, double endWidth);
    // The round-capped outline through width points (winding fill).
    static QPainterPath widthPolylinePath(const QList<WidthPoint> &points);
    // The same outline as a polygon; a cap left off ends in a straight join
    // across the point.
    static QPolygonF widthPolylinePolygon(const QList<WidthPoint> &points, bool arcStart, bool arcEnd);
    // Degrees at the vertex between the legs to p1 and p3; 180 for a
    // degenerate corner.
    static double angleAtVertex(const QPointF &p1, const QPointF &vertex, const QPointF &p3);
    // n + 1 points along the quadratic curve; none for n of 0 or 1.
    static QList<QPointF> quadCurvePoints(const QPointF &start, const QPointF &control, const QPointF &end, uint n);

private:
    static QPainterPath widthOutline(const QList<WidthPoint> &points, bool arcStart, bool arcEnd);
};

} // namespace VyoPainterBase
