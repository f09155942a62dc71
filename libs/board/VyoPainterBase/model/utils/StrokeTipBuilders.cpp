#include "StrokeTipBuilders.h"

#include <QLineF>

#include <cmath>

namespace VyoPainterBase {

namespace {

// A piece whose sample count would reach this is left out, so a jump between
// two tip points cannot make a huge outline.
const double kMaxPieceSamples = 4000.0;

// ceil(L) + 1 when it lies in (1, 4000), else 0. The test runs on the double,
// so a NaN or huge measure never reaches the integer conversion.
uint pieceSampleCount(double measure)
{
    const double count = std::ceil(measure) + 1.0;
    if (!std::isfinite(count) || count <= 1.0 || count >= kMaxPieceSamples)
        return 0;
    return uint(count);
}

struct QuadPiece
{
    QPointF start;
    QPointF control;
    QPointF end;
};

// The piece's samples with widths falling from w0 to exactly w1.
void appendPieceWidths(const QuadPiece &piece, uint count, double w0, double w1, QList<WidthPoint> *out)
{
    const QList<QPointF> samples = UBGeometryUtils::quadCurvePoints(piece.start, piece.control, piece.end, count);
    const int total = samples.size();
    for (int index = 0; index < total; ++index)
        out->append({samples.at(index), w0 - (double(index + 1) / total) * (w0 - w1)});
}

QPointF pieceJoin(const QPointF &a, const QPointF &b)
{
    return (a + b) / 2.0;
}

} // namespace

QPainterPath curvedTipPath(const QPointF &start, const QVector<QPointF> &tipPoints, const QPointF &end, int penWidth,
                           double endScale)
{
    const int tips = tipPoints.size();
    if (tips == 0)
        return QPainterPath();
    const double startWidth = penWidth;
    const double endWidth = penWidth * endScale;
    const double drop = startWidth - endWidth;
    if (tips == 1) {
        const uint count = pieceSampleCount(QLineF(start, end).length());
        if (count == 0)
            return QPainterPath();
        QList<WidthPoint> points;
        appendPieceWidths({start, tipPoints.first(), end}, count, startWidth, endWidth, &points);
        return UBGeometryUtils::widthPolylinePath(points);
    }
    QVector<QuadPiece> pieces;
    pieces.reserve(tips);
    for (int index = 0; index < tips; ++index) {
        const QPointF from = index == 0 ? start : pieceJoin(tipPoints.at(index - 1), tipPoints.at(index));
        const QPointF to = index == tips - 1 ? end : pieceJoin(tipPoints.at(index), tipPoints.at(index + 1));
        pieces.append({from, tipPoints.at(index), to});
    }
    QVector<double> before(tips + 1, 0.0);
    for (int index = 0; index < tips; ++index)
        before[index + 1] = before.at(index) + QLineF(pieces.at(index).start, pieces.at(index).end).length();
    const double total = before.last();
    if (!(total > 0.1))
        return QPainterPath();
    QList<WidthPoint> points;
    for (int index = 0; index < tips; ++index) {
        const uint count = pieceSampleCount(before.at(index + 1) - before.at(index));
        if (count == 0)
            continue;
        const double w0 = startWidth - (before.at(index) / total) * drop;
        const double w1 = index == tips - 1 ? endWidth : startWidth - (before.at(index + 1) / total) * drop;
        appendPieceWidths(pieces.at(index), count, w0, w1, &points);
    }
    return segmentedOutlinePath(points);
}

QPainterPath segmentedOutlinePath(const QList<WidthPoint> &points)
{
    const int count = points.size();
    if (count < 3)
        return UBGeometryUtils::widthPolylinePath(points);
    QPainterPath result;
    QList<WidthPoint> run{points.first()};
    for (int index = 1; index <= count - 2; ++index) {
        run.append(points.at(index));
        const double angle = UBGeometryUtils::angleAtVertex(points.at(index - 1).position, points.at(index).position,
                                                            points.at(index + 1).position);
        if (std::abs(angle) < 90.0) {
            result = result.united(UBGeometryUtils::widthPolylinePath(run));
            result = result.united(UBGeometryUtils::widthPolylinePath({points.at(index), points.at(index + 1)}));
            run.clear();
        }
    }
    run.append(points.last());
    result = result.united(UBGeometryUtils::widthPolylinePath(run));
    result.setFillRule(Qt::WindingFill);
    return result;
}

QRectF pointsBoundingRect(const QVector<QPointF> &points)
{
    if (points.isEmpty())
        return QRectF();
    double left = points.first().x();
    double right = left;
    double top = points.first().y();
    double bottom = top;
    for (const QPointF &point : points) {
        left = qMin(left, point.x());
        right = qMax(right, point.x());
        top = qMin(top, point.y());
        bottom = qMax(bottom, point.y());
    }
    return QRectF(left, top, right - left + 1.0, bottom - top + 1.0);
}

} // namespace VyoPainterBase
