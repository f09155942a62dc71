/*
 * Turns pen samples into outline polygons while the stroke is drawn, and once more when it is
 * complete. Each sample first has its pressure replaced by a width; those that commit extend the
 * key points and the smooth centre line. m_pieces holds the committed outline, m_livePath the
 * provisional tip that the next commit replaces. addPoint has to come first, because the later
 * steps build on its key point, and buildOutline belongs at the end, because it discards the
 * pieces and the tip.
 */
#include "UtilsPressureLine.h"

#include <QDateTime>
#include <QLineF>

#include <cmath>

namespace VyoPainterBase {

namespace {

// The quadratic piece of each new key point is outlined through this many
// steps.
const uint kStretchSteps = 10;
// Thinning drops a point whose line turns by less than this many degrees.
const double kStraightDegrees = 1.0;
// ... unless its width and its anchor's differ by this factor or more.
const double kWidthRatio = 3.0;
// The rebuilt outline is cut where it turns sharper than this, and every
// this many points.
const double kCornerDegrees = 150.0;
const int kRunLength = 20;

WidthPoint widthPoint(const VyoXTabletPoint &widened)
{
    // Expects a point that has been through widened, whose pressure field already holds a width.
    return {widened.pos(), widened.pressure()};
}

QPointF midpoint(const QPointF &a, const QPointF &b)
{
    return (a + b) / 2.0;
}

} // namespace

double UtilsPressureLine::widthForPressure(double pressure) const
{
    if (pressure < 0.6)
        return m_penWidth * (1.7 * pressure + 0.3);
    return m_penWidth * 1.32 * pressure;
}

VyoXTabletPoint UtilsPressureLine::widened(const VyoXTabletPoint &sample) const
{
    VyoXTabletPoint copy = sample;
    copy.setPressure(widthForPressure(sample.pressure()));
    return copy;
}

void UtilsPressureLine::addPoint(const VyoXTabletPoint &first, QRectF &changed)
{
    m_samples.append(first);
    const VyoXTabletPoint point = widened(first);
    m_previousInput = point;
    // Equal end points make the capsule a dot. It stays in the live path and is replaced there by
    // the first commit.
    m_livePath.addPolygon(UBGeometryUtils::capsulePolygon(point.pos(), point.pos(), point.pressure(),
                                                          point.pressure()));
    changed = m_livePath.boundingRect();
    m_rect = changed;
    m_lastKey = point;
    m_keyPoints.append(widthPoint(point));
    m_smoothPoints.append(widthPoint(point));
    m_travelled = 0.0;
}

void UtilsPressureLine::addPoints(const QVector<VyoXTabletPoint> &samples, QRectF &changed)
{
    if (samples.isEmpty())
        return;
    m_samples += samples;
    // Remembered even if this sample commits nothing, since finish draws its tip from here.
    m_previousInput = widened(samples.last());
    // The box starts with the current tip, because a commit replaces that tip and its old area has
    // to be redrawn as well.
    changed = m_livePath.boundingRect();
    for (const VyoXTabletPoint &sample : samples)
        takeSample(widened(sample), changed);
    m_rect = m_rect.united(changed);
}

void UtilsPressureLine::takeSample(const VyoXTabletPoint &sample, QRectF &changed)
{
    // Each sample adds its distance from the last key position, not from the sample before it.
    // Samples 2 and 3 away add up to 5, which exceeds the limit of about 4.72 and commits the
    // second one.
    m_travelled += QLineF(m_lastKey.pos(), sample.pos()).length();
    if (m_travelled <= commitDistance())
        return;
    m_travelled = 0.0;
    const QList<WidthPoint> stretch = interpolate(widthPoint(sample));
    // The next distances and the new tip start where the outlined stretch ends. After the first
    // stretch that is the midpoint before the sample, not the sample itself.
    m_lastKey = VyoXTabletPoint(stretch.last().position, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
    m_lastKey.setPressure(stretch.last().width);

    // Only the first stretch has two points, and it alone gets a round start. Later ones have
    // eleven and continue from the end of the smooth line, so they start with a straight join.
    const QPolygonF polygon = UBGeometryUtils::widthPolylinePolygon(stretch, stretch.size() == 2, true);
    m_pieces.append(polygon);
    changed = changed.united(polygon.boundingRect());

    m_livePath = QPainterPath();
    m_livePath.addPolygon(UBGeometryUtils::capsulePolygon(m_lastKey.pos(), sample.pos(), m_lastKey.pressure(),
                                                          sample.pressure()));
    changed = changed.united(m_livePath.boundingRect());
}

QList<WidthPoint> UtilsPressureLine::interpolate(const WidthPoint &point)
{
    // With a single key point there is no corner to curve around, so the stretch is a straight
    // line to the new point. The smooth line stops halfway, where the next curve begins.
    if (m_keyPoints.size() == 1) {
        const WidthPoint key = m_keyPoints.first();
        m_keyPoints.append(point);
        m_smoothPoints.append({midpoint(key.position, point.position), (key.width + point.width) / 2.0});
        return {key, point};
    }
    // The curve runs between the midpoints on either side of the middle key point, which serves as
    // its control point. Keys (0,0) and (10,0) with a new point (10,10) give a curve from (5,0) to
    // (10,5). Both references point into m_keyPoints, so the new point may be appended only after
    // their last use.
    const WidthPoint &a = m_keyPoints.at(m_keyPoints.size() - 2);
    const WidthPoint &b = m_keyPoints.last();
    const QList<QPointF> curve = UBGeometryUtils::quadCurvePoints(
        midpoint(a.position, b.position), b.position, midpoint(b.position, point.position), kStretchSteps);
    const double startWidth = m_smoothPoints.last().width;
    QList<WidthPoint> stretch;
    // The width changes evenly along the steps: from 4 to 6, the point at index 5 gets 5.
    for (int index = 0; index < curve.size(); ++index)
        stretch.append({curve.at(index), startWidth + (double(index) / kStretchSteps) * (point.width - startWidth)});
    // The curve normally starts on the last smooth point, which is dropped so the join is not
    // stored twice. Taking the first curve point requires kStretchSteps to be above 1, since the
    // curve is empty otherwise.
    if (curve.first() == m_smoothPoints.last().position)
        m_smoothPoints.removeLast();
    m_smoothPoints += stretch;
    m_keyPoints.append(point);
    return stretch;
}

void UtilsPressureLine::finish(const VyoXTabletPoint &last, QRectF &changed)
{
    // Taken before the path is replaced, so that the area of the old tip is redrawn too.
    changed = m_livePath.boundingRect();
    const VyoXTabletPoint point = widened(last);
    m_livePath = QPainterPath();
    m_livePath.addPolygon(UBGeometryUtils::capsulePolygon(m_previousInput.pos(), point.pos(),
                                                          m_previousInput.pressure(), point.pressure()));
    m_rect = m_livePath.boundingRect();
    changed = changed.united(m_rect);
}

void UtilsPressureLine::buildOutline(QRectF &changed)
{
    // Up to two smooth points the pieces and the tip stay as drawn, and changed is left untouched.
    if (m_smoothPoints.size() <= 2)
        return;
    changed = m_rect;
    m_rect = QRectF();
    m_pieces.clear();
    m_livePath = QPainterPath();
    // The smooth line ends at a midpoint, short of the last key point. Adding that key point lets
    // the outline reach it.
    if (m_smoothPoints.last().position != m_keyPoints.last().position)
        m_smoothPoints.append(m_keyPoints.last());
    thinSmoothPoints();

    QList<WidthPoint> run;
    for (int index = 0; index < m_smoothPoints.size(); ++index) {
        run.append(m_smoothPoints.at(index));
        // A straight line measures 180 degrees, so a cut needs a turn of more than 30. Requiring
        // two points in the run keeps index - 1 valid and stops a run from being cut again at the
        // corner where it began.
        const bool corner = run.size() > 1 && index + 1 < m_smoothPoints.size()
            && UBGeometryUtils::angleAtVertex(m_smoothPoints.at(index - 1).position,
                                              m_smoothPoints.at(index).position,
                                              m_smoothPoints.at(index + 1).position)
                < kCornerDegrees;
        if (corner || run.size() % kRunLength == 0) {
            outlineRun(run);
            // The next run starts with the point just cut at, so neighbouring runs share it. Fifty
            // points without corners give runs over indexes 0 to 19, 19 to 38 and 38 to 49.
            run = {m_smoothPoints.at(index)};
        }
    }
    if (!run.isEmpty())
        outlineRun(run);
    changed = changed.united(m_rect);
}

void UtilsPressureLine::thinSmoothPoints()
{
    int anchor = 0;
    while (anchor + 2 < m_smoothPoints.size()) {
        // The index stays fixed: each removal moves the next point into this place. Equal widths
        // at (0,0), (1,0), (2,0) and (3,0) leave only the first and the last. A point is removed
        // only if another follows it, so the end of the line survives.
        const int candidate = anchor + 1;
        const WidthPoint from = m_smoothPoints.at(anchor);
        while (candidate + 1 < m_smoothPoints.size()) {
            const WidthPoint middle = m_smoothPoints.at(candidate);
            const double turn = 180.0
                - UBGeometryUtils::angleAtVertex(from.position, middle.position,
                                                 m_smoothPoints.at(candidate + 1).position);
            // The comparison is strict: widths 2 and 5 are alike, 2 and 6 are not. Two zero widths
            // are not alike either, so such a point is kept.
            const bool alike = qMax(middle.width, from.width) < kWidthRatio * qMin(middle.width, from.width);
            if (std::abs(turn) >= kStraightDegrees || !alike)
                break;
            m_smoothPoints.removeAt(candidate);
        }
        if (candidate + 1 >= m_smoothPoints.size())
            return;
        // The first point that had to stay becomes the anchor for the points after it.
        anchor = candidate;
    }
}

void UtilsPressureLine::outlineRun(const QList<WidthPoint> &run)
{
    // Both ends are round, so runs that share a point overlap there and leave no notch at a
    // corner.
    const QPolygonF polygon = UBGeometryUtils::widthPolylinePolygon(run, true, true);
    m_pieces.append(polygon);
    m_rect = m_rect.united(polygon.boundingRect());
}

} // namespace VyoPainterBase
