/*
 * Builds the filled outline of a tapering stroke end. The two tip functions cut the way from start
 * through the tip points to end into pieces; taperedPieces samples them, gives each sample a width
 * by its place along the whole, and segmentedOutlinePath turns the samples into an outline. A
 * single tip point takes a shorter way with one curve or one bent line. Nothing to draw gives an
 * empty path.
 */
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
    // A length of 12.3 gives 14, while 0 gives 1 and is refused. An accepted count is therefore at
    // least 2, which the samplers need to return points at all.
    const double count = std::ceil(measure) + 1.0;
    if (!std::isfinite(count) || count <= 1.0 || count >= kMaxPieceSamples)
        return 0;
    return uint(count);
}

// One piece of a tip: a quadratic through its control point, or straight.
struct TipPiece
{
    QPointF start;
    // Read for curved pieces only; straight ones carry a default point.
    QPointF control;
    QPointF end;
    bool curved;
};

// Returns count + 1 points, both ends included.
QList<QPointF> pieceSamples(const TipPiece &piece, uint count)
{
    return piece.curved ? UBGeometryUtils::quadCurvePoints(piece.start, piece.control, piece.end, count)
                        : sampleLinePoints(piece.start, piece.end, count);
}

// The samples with widths falling from w0 to exactly w1.
void appendWidths(const QList<QPointF> &samples, double w0, double w1, QList<WidthPoint> *out)
{
    const int total = samples.size();
    // The first sample is already one step below w0: four samples from 8 to 4 get 7, 6, 5 and 4.
    // The next piece starts at this piece's w1, so the shared join point appears twice, with a
    // slightly smaller width the second time.
    for (int index = 0; index < total; ++index)
        out->append({samples.at(index), w0 - (double(index + 1) / total) * (w0 - w1)});
}

// Neighbouring quadratics that meet at the midpoint of their control points share the tangent
// there, so the tip has no kink.
QPointF pieceJoin(const QPointF &a, const QPointF &b)
{
    return (a + b) / 2.0;
}

QList<QPointF> samplesAlong(QPainterPath path, uint n)
{
    QList<QPointF> points;
    if (n <= 1)
        return points;
    points.reserve(int(n) + 1);
    // Runs to n inclusive so that the end point itself is a sample.
    for (uint index = 0; index <= n; ++index)
        points.append(path.pointAtPercent(double(index) / n));
    return points;
}

// The width falls evenly with the measure along the pieces, from the start
// width to exactly the end width at the end of the last one.
QPainterPath taperedPieces(const QVector<TipPiece> &pieces, double startWidth, double endWidth)
{
    const int count = pieces.size();
    const double drop = startWidth - endWidth;
    QVector<double> before(count + 1, 0.0);
    // Running distance at each piece's start, measured straight from start to end even for a
    // curved piece; sampling and widths both use this measure.
    for (int index = 0; index < count; ++index)
        before[index + 1] = before.at(index) + QLineF(pieces.at(index).start, pieces.at(index).end).length();
    const double total = before.last();
    // Written as a negation so that a NaN total also gives an empty path, and the divisions below
    // have a real divisor.
    if (!(total > 0.1))
        return QPainterPath();
    QList<WidthPoint> points;
    for (int index = 0; index < count; ++index) {
        // A skipped piece still counts in the distances, so the pieces after it keep their widths
        // and the outline bridges the gap with a straight stretch.
        const uint samples = pieceSampleCount(before.at(index + 1) - before.at(index));
        if (samples == 0)
            continue;
        // From width 8 to 4 over pieces of 30 and 10, the first runs from 8 to 5 and the second
        // from 5 to 4.
        const double w0 = startWidth - (before.at(index) / total) * drop;
        // The last piece takes endWidth itself, so rounding in the ratio cannot shift the final
        // width.
        const double w1 = index == count - 1 ? endWidth : startWidth - (before.at(index + 1) / total) * drop;
        appendWidths(pieceSamples(pieces.at(index), samples), w0, w1, &points);
    }
    return segmentedOutlinePath(points);
}

} // namespace

QList<QPointF> sampleLinePoints(const QPointF &a, const QPointF &b, uint n)
{
    QPainterPath path(a);
    path.lineTo(b);
    return samplesAlong(path, n);
}

// The samples are even along the whole bent line, so the corner b is hit only if a sample happens
// to fall on it.
QList<QPointF> samplePolylinePoints(const QPointF &a, const QPointF &b, const QPointF &c, uint n)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    return samplesAlong(path, n);
}

QPainterPath curvedTipPath(const QPointF &start, const QVector<QPointF> &tipPoints, const QPointF &end, int penWidth,
                           double endScale)
{
    const int tips = tipPoints.size();
    if (tips == 0)
        return QPainterPath();
    const double startWidth = penWidth;
    const double endWidth = penWidth * endScale;
    // One tip point serves as the control of a single curve. The sample count comes from the
    // straight distance, so a start equal to the end gives no tip.
    if (tips == 1) {
        const uint count = pieceSampleCount(QLineF(start, end).length());
        if (count == 0)
            return QPainterPath();
        QList<WidthPoint> points;
        appendWidths(UBGeometryUtils::quadCurvePoints(start, tipPoints.first(), end, count), startWidth, endWidth,
                     &points);
        return UBGeometryUtils::widthPolylinePath(points);
    }
    QVector<TipPiece> pieces;
    pieces.reserve(tips);
    // Tip points A, B, C give start to AB with control A, AB to BC with control B, and BC to end
    // with control C, where AB and BC are midpoints.
    for (int index = 0; index < tips; ++index) {
        const QPointF from = index == 0 ? start : pieceJoin(tipPoints.at(index - 1), tipPoints.at(index));
        const QPointF to = index == tips - 1 ? end : pieceJoin(tipPoints.at(index), tipPoints.at(index + 1));
        pieces.append({from, tipPoints.at(index), to, true});
    }
    return taperedPieces(pieces, startWidth, endWidth);
}

QPainterPath straightTipPath(const QPointF &start, const QVector<QPointF> &tipPoints, const QPointF &end,
                             int penWidth, double endScale)
{
    const int tips = tipPoints.size();
    if (tips == 0)
        return QPainterPath();
    const double startWidth = penWidth;
    const double endWidth = penWidth * endScale;
    // One tip point is a single bent line sampled as a whole, not two pieces, so the width falls
    // evenly across the bend.
    if (tips == 1) {
        const uint count = pieceSampleCount(QLineF(start, end).length());
        if (count == 0)
            return QPainterPath();
        QList<WidthPoint> points;
        appendWidths(samplePolylinePoints(start, tipPoints.first(), end, count), startWidth, endWidth, &points);
        return UBGeometryUtils::widthPolylinePath(points);
    }
    QVector<TipPiece> pieces;
    // The line runs through the tip points themselves, so there is one piece more than tip points.
    pieces.reserve(tips + 1);
    pieces.append({start, QPointF(), tipPoints.first(), false});
    for (int index = 1; index < tips; ++index)
        pieces.append({tipPoints.at(index - 1), QPointF(), tipPoints.at(index), false});
    pieces.append({tipPoints.last(), QPointF(), end, false});
    return taperedPieces(pieces, startWidth, endWidth);
}

// Offsetting both sides around a hairpin would fold the outline over itself, so the line is cut
// there and the parts are united.
QPainterPath segmentedOutlinePath(const QList<WidthPoint> &points)
{
    const int count = points.size();
    // Fewer than three points have no inner vertex to test.
    if (count < 3)
        return UBGeometryUtils::widthPolylinePath(points);
    QPainterPath result;
    QList<WidthPoint> run{points.first()};
    for (int index = 1; index <= count - 2; ++index) {
        run.append(points.at(index));
        const double angle = UBGeometryUtils::angleAtVertex(points.at(index - 1).position, points.at(index).position,
                                                            points.at(index + 1).position);
        // The angle is the one between the two legs: 180 is straight on and 0 is a full reversal,
        // so a small value means a sharp turn.
        if (std::abs(angle) < 90.0) {
            result = result.united(UBGeometryUtils::widthPolylinePath(run));
            // The leg after the turn becomes its own part, and the new run starts at the following
            // point. A turn at point 2 of 0 to 4 gives the parts 0-1-2, 2-3 and 3-4.
            result = result.united(UBGeometryUtils::widthPolylinePath({points.at(index), points.at(index + 1)}));
            run.clear();
        }
    }
    // If the last inner vertex was sharp, this run is the final point alone and becomes a round
    // dot.
    run.append(points.last());
    result = result.united(UBGeometryUtils::widthPolylinePath(run));
    // Set last, since each union above returns a new path.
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
    // The extra unit keeps a single point or a level line from giving an empty rectangle: (2,3)
    // and (5,3) give 4 by 1. The pen width is not included.
    return QRectF(left, top, right - left + 1.0, bottom - top + 1.0);
}

} // namespace VyoPainterBase
