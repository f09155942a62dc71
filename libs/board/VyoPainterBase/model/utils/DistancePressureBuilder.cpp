/*
 * Converts pen samples into variable-width outline pieces and passes them to the stroke item.
 * addPoint picks a width for the sample by its place in the stroke (first, head, body or tail),
 * and pushSample limits and stores it. With live outlines on, the new segment then goes from
 * centre points with widths, through left and right edge pairs, to a polygon or a painter path.
 * m_samples is shared by all these steps: a segment reads up to three samples, and the edge pair
 * it leaves in its own sample starts the next segment, so segments are built in ascending order.
 */
#include "DistancePressureBuilder.h"

#include "VyoPainterBase/datatype/BezierSegment.h"
#include "VyoPainterBase/model/itemData/ItemDataLine.h"
#include "VyoPainterBase/model/utils/UBGeometryUtils.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace VyoPainterBase {

namespace {

double squaredDistance(const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    return d.x() * d.x() + d.y() * d.y();
}

QPointF halfway(const QPointF &a, const QPointF &b)
{
    return (a + b) / 2.0;
}

// The edge offset of a centre point of width w across the chord a -> b.
QPointF edgeOffset(const QPointF &a, const QPointF &b, double width)
{
    const QPointF d = b - a;
    const QPointF normal(d.y(), -d.x());
    // Where the neighbours coincide the normal has almost no length, and dividing by it would give
    // infinite or undefined offsets. It is returned unscaled, so both edges fall onto the centre.
    if (BezierSegment::fuzzyEqual(a.x() + normal.x(), a.x()) && BezierSegment::fuzzyEqual(a.y() + normal.y(), a.y()))
        return normal;
    const double length = std::sqrt(normal.x() * normal.x() + normal.y() * normal.y());
    // The normal is scaled to half the width: for a chord (3, 4) it is (4, -3) with length 5, and
    // width 10 gives the offset (4, -3), 5 units long.
    return normal * (width / 2.0 / length);
}

double pathLength(const QPainterPath &path)
{
    double length = 0.0;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isLineTo()) {
            length += BezierSegment::lineLength(last, element);
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt stores a cubic as one curve element followed by two data elements, so the end
            // point sits two places on and the loop has to jump over both.
            const QPointF end = path.elementAt(i + 2);
            length += BezierSegment::fromPoints(last, element, path.elementAt(i + 1), end).length(0.01);
            last = end;
            i += 2;
            continue;
        }
        last = element;
    }
    return length;
}

} // namespace

std::vector<QPointF> samplePath(const QPainterPath &path, quint32 maxCount, double stepLength, double precision)
{
    Q_UNUSED(precision)
    if (path.elementCount() == 1)
        return {path.elementAt(0)};
    // Accepts exactly a move and one cubic, which is what QPainterPath makes of a single quadTo.
    // The one-element case above arises when all points of the curve coincide, since Qt then adds
    // no curve.
    if (path.elementCount() != 4 || !path.elementAt(0).isMoveTo() || !path.elementAt(1).isCurveTo())
        return {};
    const BezierSegment curve = BezierSegment::fromPoints(path.elementAt(0), path.elementAt(1), path.elementAt(2),
                                                          path.elementAt(3));
    // maxCount is both the fallback when no usable step length is set and the cap otherwise. A
    // length of 25 with step 10 gives ceil(2.5) = 3 intervals, hence 4 points at 0, 1/3, 2/3 and
    // 1.
    quint32 count = maxCount;
    // The division may yield infinity or NaN for a zero step; the check below discards such a
    // result before it is converted to an integer.
    const double steps = std::ceil(pathLength(path) / stepLength);
    if (stepLength > 0.0 && std::isfinite(steps))
        count = steps <= 0.0 ? 0 : quint32(std::min(steps, double(maxCount)));
    std::vector<QPointF> points{curve.pointAt(0.0)};
    if (count > 0) {
        const double dt = 1.0 / count;
        for (quint32 k = 1; k < count; ++k)
            points.push_back(curve.pointAt(k * dt));
    }
    // The end is evaluated at exactly 1.0 rather than as a sum of steps, and it is added even when
    // count is 0, so a curve gives at least two points.
    points.push_back(curve.pointAt(1.0));
    return points;
}

std::vector<QPointF> flattenedPoints(const QPainterPath &path)
{
    std::vector<QPointF> joined;
    std::vector<QPointF> polygon;
    auto flush = [&joined, &polygon]() {
        // A sub-path of a single point encloses nothing and is dropped. The others are joined
        // without a separator, so the result no longer shows where one ended.
        if (polygon.size() > 1)
            joined.insert(joined.end(), polygon.begin(), polygon.end());
        polygon.clear();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            flush();
            polygon.push_back(element);
        } else if (element.isLineTo()) {
            polygon.push_back(element);
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF start = polygon.empty() ? QPointF() : polygon.back();
            BezierSegment::fromPoints(start, element, path.elementAt(i + 1), path.elementAt(i + 2))
                .appendFlattened(polygon, 0.5);
            i += 2;
        }
    }
    flush();
    return joined;
}

DistancePressureBuilder::DistancePressureBuilder(ItemDataLine *item)
    : m_item(item)
    , m_config(defaultBezierConfig())
{
}

DistancePressureBuilder::~DistancePressureBuilder()
{
    clear();
}

void DistancePressureBuilder::setConfig(const VYOBezierConfig &config)
{
    m_config = config;
    // Whatever switches the caller passed are overwritten here. Samples already stored keep the
    // widths they were given under the old configuration.
    m_config.usePressure = config.pressureWeight > 1e-4;
    m_config.useSpeed = config.speedWeight > 1e-4;
}

void DistancePressureBuilder::reset(int n)
{
    if (n < 0)
        m_samples.clear();
    else if (size_t(n) < m_samples.size())
        m_samples.resize(size_t(n));
    // The remembered step belongs to a sample that may be gone. The value -1 means no step is
    // known, which the tests for a resting pen do not match. Outlines already handed to the item
    // are left alone.
    m_lastSquaredStep = -1.0;
}

void DistancePressureBuilder::clear()
{
    // Without the item the deliver methods and removeItemSegmentsAfter do nothing, so points added
    // later are still sampled but no longer reach an outline.
    m_item = nullptr;
    m_samples.clear();
    m_samples.shrink_to_fit();
}

void DistancePressureBuilder::removeItemSegmentsAfter(int index)
{
    if (m_item)
        m_item->truncateOutline(unsigned(index));
}

double DistancePressureBuilder::pressureScale(double pressure) const
{
    // A linear map from pressure 0 at the minimum scale to pressure 1 at the maximum: with scales
    // 0.4 and 1.2, pressure 0.5 gives 0.8. Pressure outside 0 to 1 is not clamped.
    return m_config.minPenWidthScale + pressure * (m_config.maxPenWidthScale - m_config.minPenWidthScale);
}

double DistancePressureBuilder::speedFactor(double squaredStep) const
{
    // speedMaxDistance is compared with a squared distance. A squared step of 100 against 400
    // gives 0.5, and a board width of 2560 halves that to 0.25, so the same step counts for less
    // on a wider board.
    const double factor = std::sqrt(squaredStep / m_config.speedMaxDistance) * 1280.0 / m_config.boardWidth;
    // Zero divided by zero gives NaN, which clamp would pass through unchanged, so it is caught
    // first and treated as the slowest speed.
    if (std::isnan(factor))
        return 0.01;
    return std::clamp(factor, 0.01, 1.0);
}

double DistancePressureBuilder::blendedScale(double pressure, double speed) const
{
    // Weighted mean of pressure and slowness, so faster strokes come out thinner. Pressure 0.5 and
    // speed 0.25 with equal weights of 1, range 0.8 and minimum 0.4 give 1.25 * 0.8 / 2 + 0.4 =
    // 0.9. Only the upper end is capped.
    const double scale = (pressure * m_config.pressureWeight + (1.0 - speed) * m_config.speedWeight)
                             * m_config.changeScaleRange / (m_config.pressureWeight + m_config.speedWeight)
                         + m_config.minPenWidthScale;
    return std::min(scale, m_config.maxPenWidthScale);
}

int DistancePressureBuilder::tailStart(int count) const
{
    const qint64 tip = m_config.tipPointNumber;
    // The tail exists once the stroke is long enough for head and tip together; 0 stands for no
    // tail. With count 20, head 4 and tip 6 it starts at 14. The 64-bit sum cannot wrap for large
    // settings.
    if (tip > 0 && qint64(count) >= qint64(m_config.headPointNumber) + tip)
        return int(count - tip);
    return 0;
}

void DistancePressureBuilder::pushSample(const QPointF &point, double width, double speed, bool fullWidth)
{
    // A full-width sample skips the change limit. Clearing the step also keeps the following
    // sample from being taken for a resting one, so full width is not forced twice in a row.
    if (fullWidth) {
        width = m_config.penWidth;
        m_lastSquaredStep = -1.0;
    } else if (m_config.changeScaleLimit > 0.0 && !m_samples.empty()) {
        const double previous = m_samples.back().width;
        // Limits the relative change from one sample to the next: with limit 0.1 and a previous
        // width of 10, a request for 15 becomes 11 and a request for 5 becomes 9.
        if (std::abs((width - previous) / previous) > m_config.changeScaleLimit)
            width = width < previous ? previous * (1.0 - m_config.changeScaleLimit)
                                     : previous * (1.0 + m_config.changeScaleLimit);
    }
    // A weight or width that divides by zero must not reach the outline.
    if (!std::isfinite(width))
        width = std::isfinite(m_config.penWidth) ? m_config.penWidth : 0.0;
    m_samples.emplace_back(point, width, speed);
}

void DistancePressureBuilder::addFirstSample(double x, double y, double pressure)
{
    reset(0);
    removeItemSegmentsAfter(0);
    const double scale = m_config.usePressure ? pressureScale(pressure) : 1.0;
    // A positive firstPointScale takes precedence over pressure for the opening dot.
    const double width = m_config.firstPointScale > 0.0 ? m_config.penWidth * m_config.firstPointScale
                                                        : m_config.penWidth * scale;
    pushSample({x, y}, width, 0.0, false);
    if (m_config.liveOutline)
        emitDot(0, {x, y}, m_samples.back().width);
}

void DistancePressureBuilder::addSample(quint32 index, int count, double x, double y, double pressure)
{
    // Needs at least one stored sample. This reference points into m_samples, and pushSample may
    // reallocate the vector, so it must not be read after that call.
    const PressureSamplePoint &newest = m_samples.back();
    const double step = squaredDistance(newest.point, {x, y});
    // Tests the step before this one: if the pen moved less than 0.1 units then, this sample gets
    // the full pen width whatever its pressure or speed.
    const bool fullWidth = std::abs(m_lastSquaredStep) < 0.01;
    double speed = 0.0;
    double scale = 1.0;
    if (m_config.useSpeed) {
        speed = speedFactor(step);
        // Averaging with the previous sample's speed softens jumps in width when the pen
        // accelerates suddenly.
        scale = blendedScale(pressure, (newest.speed + speed) / 2.0);
    } else if (m_config.usePressure) {
        scale = pressureScale(pressure);
    }
    // Must come before pushSample, which may replace the value with -1 for a full-width sample.
    m_lastSquaredStep = step;
    pushSample({x, y}, m_config.penWidth * scale, speed, fullWidth);
    if (m_config.liveOutline)
        emitSegmentAt(index, count);
}

bool DistancePressureBuilder::applyHeadFix(double x, double y, double pressure, int count)
{
    // Only the item's calling order puts samples 0 and 1 before index 2.
    if (m_samples.size() < 2)
        return false;
    // Copies, not references: addSample can reallocate the vector and it is cleared further down.
    const PressureSamplePoint first = m_samples.at(0);
    const PressureSamplePoint second = m_samples.at(1);
    // The third sample is first added in the normal way, because its computed width decides
    // whether the head needs evening out.
    addSample(2, count, x, y, pressure);
    if (m_samples.size() < 3)
        return true;
    const PressureSamplePoint third = m_samples.at(2);
    // Measures how much the width wavers over the three samples. With pen width 10 and minimum
    // scale 0.2 the limit is 2: widths 4, 7 and 8 waver by 4, so all three samples are rebuilt at
    // width 8.
    if (std::abs(first.width - second.width) + std::abs(second.width - third.width)
        <= m_config.minPenWidthScale * m_config.penWidth)
        return true;
    PressureSamplePoint head = first;
    head.width = third.width;
    // The pieces already delivered have the old widths, so they are removed and segments 0 to 2
    // are sent again in order. Equal widths also mean the change limit in pushSample has nothing
    // to correct.
    removeItemSegmentsAfter(0);
    m_samples.clear();
    m_samples.push_back(head);
    if (m_config.liveOutline)
        emitDot(0, head.point, head.width);
    pushSample(second.point, third.width, second.speed, false);
    if (m_config.liveOutline)
        emitSegmentAt(1, count);
    pushSample(third.point, third.width, third.speed, false);
    if (m_config.liveOutline)
        emitSegmentAt(2, count);
    return true;
}

void DistancePressureBuilder::addTailSample(quint32 index, int tail, double x, double y, double pressure)
{
    const double k = double(index) - tail;
    const double tip = m_config.tipPointNumber;
    const bool firstHalf = index < m_config.tipPointNumber / 2 + m_config.headPointNumber;
    const double step = (1.0 - (firstHalf ? m_config.tipFirstHalfScale : m_config.secondHalfSacle)) / tip;
    // The taper falls linearly with the distance from the tail start: with 10 tip points and an
    // end scale of 0.2 the step is 0.08, so the fifth tail sample is held to 0.6 of the pen width.
    const double taper = std::max(0.0, 1.0 - k * step);
    const PressureSamplePoint &newest = m_samples.back();
    const bool still = std::abs(m_lastSquaredStep) < 0.01;
    const double squaredStep = squaredDistance(newest.point, {x, y});
    double factor;
    if (m_config.fixedWidth)
        factor = taper;
    else if (m_config.useSpeed)
        factor = blendedScale(pressure, (newest.speed + speedFactor(squaredStep)) / 2.0);
    else
        factor = pressureScale(pressure);
    m_lastSquaredStep = squaredStep;
    // The taper is an upper bound, so light pressure or high speed can still make the line
    // thinner. The cap that follows keeps the tail from widening again after a thin sample.
    double width = m_config.penWidth * std::min(factor, taper);
    if (newest.width > 0.0)
        width = std::min(width, newest.width);
    // Full width is not requested here even for a resting pen, unlike in addSample, because it
    // would break the taper. A change limit may still slow the narrowing.
    pushSample({x, y}, width, still ? 1.0 : 0.0, false);
}

void DistancePressureBuilder::applyEndPointFix(double x, double y, int count)
{
    if (!m_config.enableEndPointFix || m_samples.size() < 2)
        return;
    // addPoint has just stored the last sample at this same place, so the distance is taken to the
    // one before it. Two units or less leave too little to close.
    if (squaredDistance(m_samples.at(m_samples.size() - 2).point, {x, y}) <= 4.0)
        return;
    // An ordinary segment stops halfway to the last sample. Repeating that sample moves the
    // halfway point onto it, so this extra segment reaches the true end. Its width is three
    // quarters of the last one: 8 becomes 6, unless the minimum scale or the change limit raises
    // it.
    const double scale = std::max(m_config.minPenWidthScale, m_samples.back().width * 0.75 / m_config.penWidth);
    pushSample({x, y}, m_config.penWidth * scale, 0.0, false);
    if (m_config.liveOutline)
        emitSegmentAt(quint32(count), count);
}

void DistancePressureBuilder::addPoint(double x, double y, double pressure, quint32 index, int count)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(pressure))
        return;
    // The first sample is recognised by the empty list, not by its index, so a stroke whose first
    // points were ignored still starts with a dot or a centre line.
    if (m_samples.empty()) {
        if (m_config.fixedWidth) {
            pushSample({x, y}, m_config.penWidth, 0.0, false);
            if (m_config.liveOutline)
                emitCentreLine();
        } else {
            addFirstSample(x, y, pressure);
        }
        m_lastSquaredStep = -1.0;
        return;
    }
    // applyHeadFix returns false when ignored points left fewer than two samples; the point then
    // continues down the normal route. On true it has already stored the sample.
    if (!m_config.fixedWidth && m_config.fixStartWidth && index == 2 && applyHeadFix(x, y, pressure, count))
        return;
    // The sample at the tail start itself still takes the normal route, so the distance into the
    // tail counts from 1.
    const int tail = tailStart(count);
    if (tail > 0 && qint64(index) > tail) {
        addTailSample(index, tail, x, y, pressure);
        if (m_config.liveOutline)
            emitSegmentAt(index, count);
    } else if (m_config.fixedWidth) {
        pushSample({x, y}, m_config.penWidth, 0.0, false);
        if (m_config.liveOutline)
            emitCentreLine();
    } else {
        addSample(index, count, x, y, pressure);
    }
    if (qint64(index) == qint64(count) - 1)
        applyEndPointFix(x, y, count);
}

DistancePressureBuilder::CentreList DistancePressureBuilder::segmentCentre(quint32 index) const
{
    if (m_samples.empty())
        return {};
    // Ignored points can leave fewer samples than the item's index suggests, so the index is held
    // to the newest sample.
    const size_t i = std::min<size_t>(index, m_samples.size() - 1);
    if (i == 0)
        return {m_samples.front()};
    if (i == 1) {
        const PressureSamplePoint &a = m_samples.at(0);
        const PressureSamplePoint &b = m_samples.at(1);
        return {a, PressureSamplePoint(halfway(a.point, b.point), (a.width + b.width) / 2.0)};
    }
    const PressureSamplePoint &before = m_samples.at(i - 2);
    const PressureSamplePoint &corner = m_samples.at(i - 1);
    const PressureSamplePoint &after = m_samples.at(i);
    // The middle sample is the control of a curve between two midpoints: samples at x = 0, 10 and
    // 20 give a curve from 5 to 15 bent towards 10. Neighbouring segments thus meet at a shared
    // midpoint.
    const std::vector<QPointF> points = sampleQuadCurve(halfway(before.point, corner.point), corner.point,
                                                        halfway(corner.point, after.point));
    CentreList centre;
    centre.reserve(points.size());
    // Dividing by the number of points, not the gaps, stops one step short of the next width,
    // where the following segment begins. From 8 to 12 over 4 points the widths are 8, 9, 10 and
    // 11, then 12 opens the next segment.
    const double step = points.empty() ? 0.0 : (after.width - corner.width) / double(points.size());
    for (size_t k = 0; k < points.size(); ++k)
        centre.emplace_back(points[k], corner.width + double(k) * step);
    return centre;
}

std::vector<QPointF> DistancePressureBuilder::sampleQuadCurve(const QPointF &start, const QPointF &control,
                                                              const QPointF &end) const
{
    QPainterPath path(start);
    path.quadTo(control, end);
    return samplePath(path, m_config.curvePointNumber, m_config.curveStepLength, m_config.lengthPrecision);
}

DistancePressureBuilder::EdgeList DistancePressureBuilder::segmentEdges(quint32 index, const CentreList &centre)
{
    const size_t n = centre.size();
    if (n < 2)
        return {};
    EdgeList edges;
    edges.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        // The direction at a point runs from its predecessor to its successor; the first and last
        // points use themselves in place of the missing neighbour.
        const QPointF &a = centre.at(k == 0 ? 0 : k - 1).point;
        const QPointF &b = centre.at(k == n - 1 ? n - 1 : k + 1).point;
        const QPointF offset = edgeOffset(a, b, centre.at(k).width);
        edges.emplace_back(centre.at(k).point + offset, centre.at(k).point - offset);
    }
    if (index < m_samples.size()) {
        // Starting from the edge pair the previous segment ended with makes the two tubes meet
        // without a crack. The pair is taken over if its left x is above zero; the segment's own
        // end pair is then stored for its successor.
        if (index > 0 && m_samples.at(index - 1).leftEdge.x() > 0.0)
            edges.front() = {m_samples.at(index - 1).leftEdge, m_samples.at(index - 1).rightEdge};
        m_samples.at(index).leftEdge = edges.back().first;
        m_samples.at(index).rightEdge = edges.back().second;
    }
    return edges;
}

void DistancePressureBuilder::emitSegmentAt(quint32 index, int count)
{
    const CentreList centre = segmentCentre(index);
    // Segment 0, or samples that all coincide, give a single centre point. emitSegment reads the
    // first two and last two entries, so such a centre must not reach it.
    if (centre.size() > 1)
        emitSegment(int(index), count, centre);
}

void DistancePressureBuilder::emitSegment(int index, int count, const CentreList &centre)
{
    const EdgeList edges = segmentEdges(quint32(index), centre);
    if (m_config.usePainterPath) {
        QPainterPath path = createPath();
        appendSegmentOutline(path, quint32(index), count, centre, edges);
        deliverPath(index, widthScale(), true, path);
        return;
    }
    const size_t n = edges.size();
    QPainterPath path;
    // The outline runs forward along the left edge, around the end, back along the right edge and
    // around the start.
    path.moveTo(edges.front().first);
    for (size_t k = 1; k < n; ++k)
        path.lineTo(edges.at(k).first);
    const double endAngle = QLineF(centre.at(n - 2).point, centre.at(n - 1).point).angle();
    // The arc begins on the left edge, 90 degrees from the direction of travel, and sweeps
    // clockwise through the front to the right edge. For a stroke going right it runs from 90
    // through 0 to -90 degrees; the start arc closes the back in the same way.
    path.arcTo(UBGeometryUtils::squareAround(centre.back().point, centre.back().width), endAngle + 90.0, -180.0);
    for (size_t k = n; k-- > 0;)
        path.lineTo(edges.at(k).second);
    const double startAngle = QLineF(centre.at(0).point, centre.at(1).point).angle();
    path.arcTo(UBGeometryUtils::squareAround(centre.front().point, centre.front().width), startAngle - 90.0, -180.0);
    deliverPolygon(index, flattenedPoints(path), widthScale());
}

void DistancePressureBuilder::appendSegmentOutline(QPainterPath &path, quint32 index, int count,
                                                   const CentreList &centre, const EdgeList &edges) const
{
    Q_UNUSED(centre)
    const size_t pairs = edges.size();
    if (pairs < 2)
        return;
    auto left = [&edges](size_t k) { return edges.at(k).first; };
    auto right = [&edges](size_t k) { return edges.at(k).second; };
    const bool first = index == 0;
    // The extra sample of applyEndPointFix has an index equal to count, so it counts as last too
    // and receives the round cap.
    const bool last = qint64(index) >= qint64(count) - 1;
    // The raw form draws the two edges as separate open lines, with no caps and nothing joining
    // them.
    if (m_config.rawOutline) {
        path.moveTo(left(0));
        for (size_t k = 1; k < pairs; ++k)
            path.lineTo(left(k));
        path.moveTo(right(pairs - 1));
        for (size_t k = pairs - 1; k-- > 0;)
            path.lineTo(right(k));
        return;
    }
    path.moveTo(left(0));
    if (m_config.smoothOutline) {
        for (size_t k = 1; k < pairs; ++k)
            path.quadTo(left(k - 1), halfway(left(k - 1), left(k)));
    }
    // The smoothed curves stop at the midpoint of the last two edge points, so one line still
    // leads to the edge's end. Without smoothing the same loop draws the whole edge.
    for (size_t k = m_config.smoothOutline ? pairs - 1 : 1; k < pairs; ++k)
        path.lineTo(left(k));
    // The cap opens a new sub-path at the point already reached. Filling closes both sub-paths
    // along the same chord, so together they still cover the tube.
    if (last)
        appendRoundCap(path, left(pairs - 1), right(pairs - 1));
    else
        path.lineTo(right(pairs - 1));
    for (size_t k = pairs - 1; k-- > 0;) {
        if (m_config.smoothOutline)
            path.quadTo(right(k + 1), halfway(right(k + 1), right(k)));
        else
            path.lineTo(right(k));
    }
    if (first)
        appendRoundCap(path, right(0), left(0));
    else
        path.lineTo(left(0));
}

void DistancePressureBuilder::appendRoundCap(QPainterPath &path, const QPointF &from, const QPointF &to)
{
    const double distance = BezierSegment::lineLength(from, to);
    const QPointF middle = halfway(from, to);
    const QPointF d = to - middle;
    const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    // The bulge lies to one side of from -> to, so swapping the ends turns the cap around. From
    // (0, 0) to (0, 10) the control is (10, 5) and the curve peaks at (5, 5), half the width from
    // the middle. Coinciding ends would divide by zero and use the middle itself.
    const QPointF control = length > 0.0 ? middle + QPointF(d.y(), -d.x()) * (distance / length) : middle;
    path.moveTo(from);
    path.quadTo(control, to);
}

void DistancePressureBuilder::emitDot(int index, const QPointF &centre, double width)
{
    QPainterPath path = createPath();
    path.moveTo(centre);
    // arcTo first draws a line from the centre to the rim, which encloses no area of its own.
    path.arcTo(UBGeometryUtils::squareAround(centre, width), 0.0, 360.0);
    if (m_config.usePainterPath) {
        path.closeSubpath();
        deliverPath(index, widthScale(), true, path);
        return;
    }
    deliverPolygon(index, flattenedPoints(path), widthScale());
}

void DistancePressureBuilder::emitCentreLine()
{
    // The centre line is one path over all samples, delivered as segment 0, so the previous
    // version has to go first and the work grows with the stroke.
    removeItemSegmentsAfter(0);
    if (m_samples.empty())
        return;
    if (!m_config.usePainterPath) {
        std::vector<QPointF> points;
        points.reserve(m_samples.size());
        for (const PressureSamplePoint &sample : m_samples)
            points.push_back(sample.point);
        deliverPolygon(0, points, 1.0);
        return;
    }
    QPainterPath path = createPath();
    path.moveTo(m_samples.front().point);
    if (m_samples.size() == 1)
        path.lineTo(m_samples.front().point);
    // The pieces run between midpoints with the samples as controls, so the line ends halfway
    // between the last two samples.
    for (size_t k = 1; k < m_samples.size(); ++k)
        path.quadTo(m_samples.at(k - 1).point, halfway(m_samples.at(k - 1).point, m_samples.at(k).point));
    deliverPath(0, 1.0, false, path);
}

void DistancePressureBuilder::rebuildOutline()
{
    if (m_samples.empty())
        return;
    QPainterPath path = createPath();
    const PressureSamplePoint &first = m_samples.front();
    path.moveTo(first.point);
    path.arcTo(UBGeometryUtils::squareAround(first.point, first.width), 0.0, 360.0);
    const int count = int(m_samples.size());
    // Ascending order lets each segment pick up the edge pair its predecessor has just stored.
    // Using the number of samples as count puts the round cap on the final one.
    for (quint32 i = 1; i < m_samples.size(); ++i) {
        const CentreList centre = segmentCentre(i);
        appendSegmentOutline(path, i, count, centre, segmentEdges(i, centre));
    }
    removeItemSegmentsAfter(0);
    deliverPath(0, widthScale(), true, path);
}

QPainterPath DistancePressureBuilder::createPath()
{
    // The pieces of one outline overlap.
    QPainterPath path;
    // With Qt's default odd-even rule, areas covered twice would show as holes.
    path.setFillRule(Qt::WindingFill);
    return path;
}

double DistancePressureBuilder::widthScale() const
{
    // Written as a negation so that a NaN pen width also falls back to 1.
    if (m_samples.empty() || !(m_config.penWidth > 0.0))
        return 1.0;
    return m_samples.back().width / m_config.penWidth;
}

void DistancePressureBuilder::deliverPolygon(int index, const std::vector<QPointF> &points, double scale)
{
    if (!m_item)
        return;
    m_item->addOutlinePolygon(index, QVector<QPointF>(points.begin(), points.end()), scale);
}

void DistancePressureBuilder::deliverPath(int index, double scale, bool outline, const QPainterPath &path)
{
    if (!m_item || path.isEmpty())
        return;
    m_item->addOutlinePath(index, scale, outline, path);
}

} // namespace VyoPainterBase
