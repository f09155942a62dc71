/*
 * Does the geometry of one cubic Bezier segment: points, tangents, length, flattening, cutting and
 * parallel offsetting. Most of it rests on subdivision. Flattening, length and offsetting halve a
 * piece until it passes a tolerance test, while the cutting methods and the search for a length
 * split at a chosen parameter. That split turns the segment it is called on into the remainder, so
 * the const methods work on copies. Flattening and offsetting use a fixed stack with the first
 * half on top, which makes their output run from the start of the curve to its end.
 */
#include "BezierSegment.h"

#include <algorithm>
#include <cmath>

namespace VyoPainterBase {

namespace {

// Deep enough that an error of 0.01 is reached on any segment within the
// board's coordinate range; only far smaller errors ever stop here.
const int kMaxLengthDepth = 40;
// parameterForY and parameterAtLength have run out of precision long before.
const int kMaxBisections = 200;
// In flattening this also bounds the split depth: the whole segment starts at level 9 and each
// split lowers the level by one, so the stack index never passes 9.
const int kStackSize = 10;

bool fuzzyZero(double value)
{
    return std::abs(value) <= 1e-12;
}

bool isNullLine(const QPointF &a, const QPointF &b)
{
    return BezierSegment::fuzzyEqual(a.x(), b.x()) && BezierSegment::fuzzyEqual(a.y(), b.y());
}

// The direction turned by a quarter: going along (1, 0) gives (0, -1). Coinciding points have no
// direction and give a null vector instead of a division by zero.
QPointF unitNormal(const QPointF &from, const QPointF &to)
{
    const QPointF d = to - from;
    const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    if (length == 0.0)
        return {};
    return QPointF(d.y(), -d.x()) / length;
}

double dot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// The root is taken in single precision, so lengths carry only about seven significant digits even
// though they are returned as double.
double singleLength(double x, double y)
{
    return double(std::sqrt(float(x * x + y * y)));
}

} // namespace

// The tolerance is relative to the smaller magnitude, so near zero it vanishes: 0 equals only 0
// here, and 0 against 1e-20 is unequal. Use fuzzyZero for a test against zero.
bool BezierSegment::fuzzyEqual(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::min(std::abs(a), std::abs(b));
}

BezierSegment BezierSegment::fromPoints(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4)
{
    return {p1.x(), p1.y(), p2.x(), p2.y(), p3.x(), p3.y(), p4.x(), p4.y()};
}

BezierSegment::Weights BezierSegment::bernsteinWeights(double t)
{
    const double s = 1.0 - t;
    return {s * s * s, 3.0 * t * s * s, 3.0 * t * t * s, t * t * t};
}

double BezierSegment::lineLength(const QPointF &a, const QPointF &b)
{
    return singleLength(b.x() - a.x(), b.y() - a.y());
}

bool BezierSegment::isFinite() const
{
    for (double value : {x1, y1, x2, y2, x3, y3, x4, y4}) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// Evaluates by repeated interpolation between neighbouring control points, three values shrinking
// to two and then to one, for each coordinate separately.
QPointF BezierSegment::pointAt(double t) const
{
    const double s = 1.0 - t;
    auto coordinate = [s, t](double c1, double c2, double c3, double c4) {
        double a = c1 * s + c2 * t;
        double b = c2 * s + c3 * t;
        const double c = c3 * s + c4 * t;
        a = a * s + b * t;
        b = b * s + c * t;
        return a * s + b * t;
    };
    return {coordinate(x1, x2, x3, x4), coordinate(y1, y2, y3, y4)};
}

QPointF BezierSegment::normalAt(double t) const
{
    const double s = 1.0 - t;
    const double x = (y2 - y1) * s * s + (y3 - y2) * t * s + (y4 - y3) * t * t;
    const double y = -((x2 - x1) * s * s + (x3 - x2) * t * s + (x4 - x3) * t * t);
    return {x, y};
}

// The four weights are the derivatives of the Bernstein weights with the common factor 3 taken
// out. At t = 0 they are -1, 1, 0, 0, which leaves three times the step from the first to the
// second control point.
QPointF BezierSegment::derivativeAt(double t) const
{
    const double s = 1.0 - t;
    const double a = -s * s;
    const double b = 1.0 - 4.0 * t + 3.0 * t * t;
    const double c = 2.0 * t - 3.0 * t * t;
    const double d = t * t;
    return 3.0 * QPointF(a * x1 + b * x2 + c * x3 + d * x4, a * y1 + b * y2 + c * y3 + d * y4);
}

QPointF BezierSegment::secondDerivativeAt(double t) const
{
    const double a = 2.0 - 2.0 * t;
    const double b = 6.0 * t - 4.0;
    const double c = 2.0 - 6.0 * t;
    const double d = 2.0 * t;
    return 3.0 * QPointF(a * x1 + b * x2 + c * x3 + d * x4, a * y1 + b * y2 + c * y3 + d * y4);
}

// The curve point at t = 0.5, where the Bernstein weights are 1/8, 3/8, 3/8 and 1/8.
QPointF BezierSegment::midPoint() const
{
    return {(x1 + x4 + 3.0 * (x2 + x3)) / 8.0, (y1 + y4 + 3.0 * (y2 + y3)) / 8.0};
}

// A control point lying on the start gives no direction, so the next one that differs is taken. If
// all four coincide, the line returned has no length.
QLineF BezierSegment::startTangent() const
{
    if (!isNullLine(point1(), point2()))
        return {point1(), point2()};
    if (!isNullLine(point1(), point3()))
        return {point1(), point3()};
    return {point1(), point4()};
}

// Runs from the end point back into the curve, against the direction of travel.
QLineF BezierSegment::endTangent() const
{
    if (!isNullLine(point4(), point3()))
        return {point4(), point3()};
    if (!isNullLine(point4(), point2()))
        return {point4(), point2()};
    return {point4(), point1()};
}

QLineF BezierSegment::midTangent() const
{
    const QPointF middle = midPoint();
    const QPointF direction = (point3() + point4()) / 2.0 - (point1() + point2()) / 2.0;
    return {middle - direction, middle + direction};
}

void BezierSegment::splitHalves(BezierSegment *first, BezierSegment *second) const
{
    // Both results may overwrite this segment, so read everything first.
    const BezierSegment b = *this;
    // Averages neighbours level by level. The coordinates 0, 1, 2, 3 become 0, 0.5, 1, 1.5 and
    // 1.5, 2, 2.5, 3; the joint is assigned to both halves from one value, so they meet without a
    // gap.
    auto split = [](double c1, double c2, double c3, double c4, double &f1, double &f2, double &f3, double &f4,
                    double &s1, double &s2, double &s3, double &s4) {
        const double c = (c2 + c3) / 2.0;
        f1 = c1;
        f2 = (c1 + c2) / 2.0;
        s3 = (c3 + c4) / 2.0;
        s4 = c4;
        f3 = (f2 + c) / 2.0;
        s2 = (s3 + c) / 2.0;
        f4 = s1 = (f3 + s2) / 2.0;
    };
    BezierSegment f{};
    BezierSegment s{};
    split(b.x1, b.x2, b.x3, b.x4, f.x1, f.x2, f.x3, f.x4, s.x1, s.x2, s.x3, s.x4);
    split(b.y1, b.y2, b.y3, b.y4, f.y1, f.y2, f.y3, f.y4, s.y1, s.y2, s.y3, s.y4);
    *first = f;
    *second = s;
}

// Puts the part from 0 to t into left and keeps the rest in this segment, whose end point does not
// move. Left must be a different object, as both are written in turn.
void BezierSegment::splitLeftAt(double t, BezierSegment *left)
{
    // The order of the steps matters: c2 and c3 are overwritten with the remainder's points while
    // l3 first holds the interpolation between the old c2 and c3, which both sides still need.
    auto split = [t](double &c1, double &c2, double &c3, double c4, double &l1, double &l2, double &l3, double &l4) {
        l1 = c1;
        l2 = c1 + t * (c2 - c1);
        l3 = c2 + t * (c3 - c2);
        c3 = c3 + t * (c4 - c3);
        c2 = l3 + t * (c3 - l3);
        l3 = l2 + t * (l3 - l2);
        l4 = c1 = l3 + t * (c2 - l3);
    };
    split(x1, x2, x3, x4, left->x1, left->x2, left->x3, left->x4);
    split(y1, y2, y3, y4, left->y1, left->y2, left->y3, left->y4);
}

std::vector<QPointF> BezierSegment::flatten(double flatness) const
{
    std::vector<QPointF> polygon{point1()};
    appendFlattened(polygon, flatness);
    return polygon;
}

// Appends only the end point of each accepted piece, so the polygon must already hold the start
// point, as flatten arranges.
void BezierSegment::appendFlattened(std::vector<QPointF> &polygon, double flatness) const
{
    BezierSegment stack[kStackSize];
    int levels[kStackSize];
    int top = 0;
    stack[0] = *this;
    levels[0] = kStackSize - 1;
    while (top >= 0) {
        const BezierSegment &b = stack[top];
        const double dx = b.x4 - b.x1;
        const double dy = b.y4 - b.y1;
        double l = std::abs(dx) + std::abs(dy);
        double d;
        if (l > 1.0) {
            // Both cross products are a control point's distance from the chord times the chord's
            // length. For a chord from (0, 0) to (10, 0) with control points (3, 1) and (7, 1), d
            // is 20 and l is 10; at a flatness of 0.5, 20 is not below 5 and the piece is split.
            d = std::abs(dx * (b.y1 - b.y2) - dy * (b.x1 - b.x2)) + std::abs(dx * (b.y1 - b.y3) - dy * (b.x1 - b.x3));
        } else {
            // On a very short chord the cross products say little, and on a closed loop they are
            // zero, so the control points' distances from the start are summed instead.
            d = std::abs(b.x1 - b.x2) + std::abs(b.y1 - b.y2) + std::abs(b.x1 - b.x3) + std::abs(b.y1 - b.y3);
            l = 1.0;
        }
        if (d < flatness * l || levels[top] == 0) {
            polygon.emplace_back(b.x4, b.y4);
            --top;
            continue;
        }
        const int level = levels[top] - 1;
        // The second half replaces the piece and the first goes above it, so the first is finished
        // before the second and the points come out in curve order.
        stack[top].splitHalves(&stack[top + 1], &stack[top]);
        levels[top] = level;
        levels[top + 1] = level;
        ++top;
    }
}

// The box of the control points, which contains the curve but can be larger: y values 0, 10, 10, 0
// give a height of 10, though the curve rises only to 7.5.
QRectF BezierSegment::boundingRect() const
{
    const double xmin = std::min({x1, x2, x3, x4});
    const double xmax = std::max({x1, x2, x3, x4});
    const double ymin = std::min({y1, y2, y3, y4});
    const double ymax = std::max({y1, y2, y3, y4});
    return {xmin, ymin, xmax - xmin, ymax - ymin};
}

double BezierSegment::length(double error) const
{
    double total = 0.0;
    accumulateLength(total, error);
    return total;
}

void BezierSegment::accumulateLength(double &length, double error) const
{
    // A damaged stored board can hold control points that never converge.
    if (!isFinite())
        return;
    accumulateLength(length, error, 0);
}

// The curve is no shorter than its chord and no longer than its control polygon, so their
// difference bounds the error of one piece. The error applies to each piece, not to the sum, and
// the sum tends to the long side because the polygon's length is what is added.
void BezierSegment::accumulateLength(double &length, double error, int depth) const
{
    const double polyline = lineLength(point1(), point2()) + lineLength(point2(), point3())
                            + lineLength(point3(), point4());
    const double chord = lineLength(point1(), point4());
    if (polyline - chord > error && depth < kMaxLengthDepth) {
        BezierSegment first;
        BezierSegment second;
        splitHalves(&first, &second);
        first.accumulateLength(length, error, depth + 1);
        second.accumulateLength(length, error, depth + 1);
        return;
    }
    length += polyline;
}

// Searches for the parameter whose left part measures within 0.01 of the target. On a straight
// segment of length 100 with evenly spaced control points, a target of 25 first measures 50 at t =
// 0.5, then 25 at t = 0.25 and stops. A target at or beyond the whole length gives 1.
double BezierSegment::parameterAtLength(double target) const
{
    const double total = length(0.01);
    if (target > total || fuzzyEqual(target, total))
        return 1.0;
    double t = 0.5;
    double upper = 1.0;
    for (int step = 0; step < kMaxBisections; ++step) {
        BezierSegment right = *this;
        BezierSegment left;
        right.splitLeftAt(t, &left);
        const double measured = left.length(0.01);
        if (std::abs(measured - target) < 0.01)
            return t;
        if (measured < target) {
            t += (upper - t) / 2.0;
        } else {
            upper = t;
            t /= 2.0;
        }
    }
    return t;
}

// Solves for the zeros of the y derivative, divided by 3, as a * t * t + b * t + c. Only roots
// strictly between 0 and 1 count, and the return value says how many of t0 and t1, in ascending
// order, are extrema; anything beyond that count must not be read as one.
int BezierSegment::yExtremaParameters(double &t0, double &t1) const
{
    const double a = -y1 + 3.0 * y2 - 3.0 * y3 + y4;
    const double b = 2.0 * y1 - 4.0 * y2 + 2.0 * y3;
    const double c = -y1 + y2;
    // Without a square term the equation is linear, and the general formula would divide by zero.
    if (fuzzyZero(a)) {
        if (fuzzyZero(b))
            return 0;
        t0 = -c / b;
        return t0 > 0.0 && t0 < 1.0 ? 1 : 0;
    }
    const double discriminant = b * b - 4.0 * a * c;
    if (fuzzyZero(discriminant)) {
        t0 = -b / (2.0 * a);
        return t0 > 0.0 && t0 < 1.0 ? 1 : 0;
    }
    if (discriminant < 0.0)
        return 0;
    const double root = double(std::sqrt(float(discriminant)));
    double r0 = (-b - root) / (2.0 * a);
    double r1 = (-b + root) / (2.0 * a);
    if (r0 > r1)
        std::swap(r0, r1);
    double pair[2] = {0.0, 1.0};
    int count = 0;
    for (double r : {r0, r1}) {
        if (r > 0.0 && r < 1.0)
            pair[count++] = r;
    }
    t0 = pair[0];
    t1 = pair[1];
    return count;
}

// Bisects for the parameter at height y, which needs y to be monotonic between t0 and t1; cutting
// at the extrema first ensures that. A y outside the range gives the parameter of the nearer end.
double BezierSegment::parameterForY(double t0, double t1, double y) const
{
    double yLow = pointAt(t0).y();
    double yHigh = pointAt(t1).y();
    // After this swap t0 is the lower end in y, though it may be the larger parameter; the halving
    // below works either way.
    if (yHigh < yLow) {
        std::swap(yLow, yHigh);
        std::swap(t0, t1);
    }
    if (yLow >= y)
        return t0;
    if (yHigh <= y)
        return t1;
    double previous = t0;
    for (int step = 0; step < kMaxBisections; ++step) {
        const double t = (t0 + t1) / 2.0;
        const Weights w = bernsteinWeights(t);
        const double yt = w.a * y1 + w.b * y2 + w.c * y3 + w.d * y4;
        if (yt < y)
            t0 = t;
        else
            t1 = t;
        if (std::abs(t - previous) <= 1e-7)
            break;
        previous = t;
    }
    return t0;
}

// Moving the control points moves the curve exactly under an affine transform, but not under a
// perspective one.
BezierSegment BezierSegment::mapped(const QTransform &transform) const
{
    return fromPoints(transform.map(point1()), transform.map(point2()), transform.map(point3()),
                      transform.map(point4()));
}

// The second cut is rescaled to what the first left over: for 0.25 to 0.75 it falls at 0.5 / 0.75,
// two thirds of the remainder. A t0 of 1 would divide by zero.
BezierSegment BezierSegment::subSegment(double t0, double t1) const
{
    if (t0 == 0.0 && t1 == 1.0)
        return *this;
    BezierSegment result = *this;
    BezierSegment left;
    result.splitLeftAt(t0, &left);
    result.splitLeftAt((t1 - t0) / (1.0 - t0), &left);
    return left;
}

// Cuts the end off first, so t0 is rescaled by t1: for 0.25 to 0.5 the second cut falls at 0.5.
// The answer is then what remains in result, not left.
BezierSegment BezierSegment::subRange(double t0, double t1) const
{
    BezierSegment result = *this;
    if (!fuzzyZero(t1 - 1.0)) {
        BezierSegment left;
        result.splitLeftAt(t1, &left);
        result = left;
    }
    if (!fuzzyZero(t0)) {
        BezierSegment left;
        result.splitLeftAt(t0 / t1, &left);
    }
    return result;
}

// Writes a chain of segments running beside this one at the given offset and returns their number,
// 0 when all control points coincide. The tolerances scale with the offset, so it has to be
// positive.
int BezierSegment::offsetSegments(BezierSegment *out, int maxSegments, double offset, float threshold) const
{
    if (maxSegments < 1)
        return 0;
    if (fuzzyEqual(x2, x1) && fuzzyEqual(x3, x1) && fuzzyEqual(x4, x1) && fuzzyEqual(y2, y1) && fuzzyEqual(y3, y1)
        && fuzzyEqual(y4, y1))
        return 0;
    const int budget = maxSegments - 1;
    BezierSegment stack[kStackSize];
    int depth = 0;
    int written = 0;
    bool restart = true;
    while (true) {
        if (restart) {
            stack[0] = *this;
            depth = 1;
            written = 0;
            restart = false;
        }
        if (depth == 0)
            return written;
        // When the stack or the output room for waiting pieces runs out, everything written is
        // discarded and the whole segment is tried again with a looser threshold. From 0.5 it goes
        // to 0.75, 1.125 and 1.6875; the next step exceeds 2 and ends the attempts.
        if (depth == kStackSize || written == budget - depth) {
            threshold *= 1.5f;
            if (threshold > 2.0f)
                break;
            restart = true;
            continue;
        }
        BezierSegment &top = stack[depth - 1];
        const OffsetResult result = offsetPiece(top, &out[written], offset, threshold);
        if (result == OffsetResult::Drop) {
            --depth;
        } else if (result == OffsetResult::Accept) {
            ++written;
            --depth;
        } else if (result == OffsetResult::Arc && budget - written >= 2) {
            if (appendOffsetArc(top, offset, &out[written]))
                written += 2;
            --depth;
        } else {
            top.splitHalves(&stack[depth], &top);
            ++depth;
        }
    }
    // Give up refining: keep what each piece left on the stack offers.
    for (int index = depth - 1; index >= 0 && written < maxSegments; --index) {
        // For Accept and Subdivide alike offsetPiece has already filled the output slot, so a
        // piece that is merely too coarse is still usable here. Drop and Arc return before
        // writing.
        const OffsetResult result = offsetPiece(stack[index], &out[written], offset, threshold);
        if (result == OffsetResult::Accept || result == OffsetResult::Subdivide)
            ++written;
    }
    return written;
}

BezierSegment::OffsetResult BezierSegment::offsetPiece(const BezierSegment &segment, BezierSegment *out,
                                                       double offset, float threshold)
{
    // Consecutive equal control points are merged, since an edge without length has no normal, and
    // indexOf maps each control point to its merged one. If the first two coincide, indexOf is 0,
    // 0, 1, 2, and they coincide in the offset segment too.
    const QPointF control[4] = {segment.point1(), segment.point2(), segment.point3(), segment.point4()};
    QPointF points[4];
    int indexOf[4];
    int count = 0;
    points[count++] = control[0];
    indexOf[0] = 0;
    for (int i = 1; i < 4; ++i) {
        const bool same = control[i].x() == control[i - 1].x() && control[i].y() == control[i - 1].y();
        if (!same)
            points[count++] = control[i];
        indexOf[i] = count - 1;
    }
    if (count == 1)
        return OffsetResult::Drop;

    if (count == 4) {
        const QRectF box = segment.boundingRect();
        if (box.width() < 0.1 * offset && box.height() < 0.1 * offset) {
            const BezierSegment &s = segment;
            const double l = (s.x1 - s.x2) * (s.x1 - s.x2) + (s.y1 - s.y2) * (s.y1 - s.y2) * (s.x3 - s.x4) * (s.x3 - s.x4)
                             + (s.y3 - s.y4) * (s.y3 - s.y4);
            const double d = (s.x1 - s.x2) * (s.x3 - s.x4) + (s.y1 - s.y2) * (s.y3 - s.y4);
            if (d < 0.0 && d * d < 0.8 * l)
                return OffsetResult::Arc;
        }
    }

    QPointF shifted[4];
    QPointF normal = unitNormal(points[0], points[1]);
    shifted[0] = points[0] + offset * normal;
    for (int i = 1; i < count - 1; ++i) {
        const QPointF next = unitNormal(points[i], points[i + 1]);
        // An inner point moves to where its two shifted edges meet. For normals (1, 0) and (0, 1),
        // r is 1 and the point moves by offset in both x and y. If the edges double back, r is
        // zero and the first normal alone is used.
        const double r = 1.0 + dot(normal, next);
        shifted[i] = fuzzyZero(r) ? points[i] + offset * normal : points[i] + (offset / r) * (normal + next);
        normal = next;
    }
    shifted[count - 1] = points[count - 1] + offset * normal;
    *out = fromPoints(shifted[indexOf[0]], shifted[indexOf[1]], shifted[indexOf[2]], shifted[indexOf[3]]);
    return offsetIsClose(segment, *out, offset, threshold);
}

// Samples t = 0.25, 0.5 and 0.75. With offset 10 and threshold 0.5, the squared distance must lie
// between 50 and 150; the second test limits how far the shifted point strays sideways from the
// normal.
BezierSegment::OffsetResult BezierSegment::offsetIsClose(const BezierSegment &base, const BezierSegment &shifted,
                                                         double offset, float threshold)
{
    const double squaredOffset = offset * offset;
    for (double t = 0.25; t < 0.99; t += 0.25) {
        const QPointF p = base.pointAt(t);
        const QPointF q = shifted.pointAt(t);
        if (std::abs(dot(p - q, p - q) - squaredOffset) > threshold * squaredOffset)
            return OffsetResult::Subdivide;
        const QPointF n = base.normalAt(t);
        const double l = std::abs(n.x()) + std::abs(n.y());
        if (l != 0.0 && std::abs(n.x() * (p.y() - q.y()) - n.y() * (p.x() - q.x())) / l > threshold * offset)
            return OffsetResult::Subdivide;
    }
    return OffsetResult::Accept;
}

// Replaces a small, sharply turning piece by two segments bending around it, meeting over the
// middle of its chord. When a normal has no length it returns false with nothing written, and the
// caller drops the piece.
bool BezierSegment::appendOffsetArc(const BezierSegment &segment, double offset, BezierSegment *out)
{
    const BezierSegment &s = segment;
    QPointF normals[3] = {QPointF(s.y2 - s.y1, s.x1 - s.x2), QPointF(s.x1 - s.x2 - s.x3 + s.x4, s.y1 - s.y2 - s.y3 + s.y4),
                          QPointF(s.y4 - s.y3, s.x3 - s.x4)};
    const double lengths[3] = {singleLength(normals[0].x(), normals[0].y()),
                               singleLength(normals[1].x(), normals[1].y()),
                               singleLength(normals[2].x(), normals[2].y())};
    for (double l : lengths) {
        if (fuzzyZero(l))
            return false;
    }
    normals[0] /= lengths[0];
    normals[1] /= -lengths[1];
    normals[2] /= lengths[2];
    double angles[2];
    for (int i = 0; i < 2; ++i) {
        // Rounding can push the product of two unit vectors just past 1, where acos gives no
        // number, hence the clamp. Angles are kept as fractions of a half turn.
        const double c = std::clamp(dot(normals[i], normals[i + 1]), -1.0, 1.0);
        angles[i] = double(std::acos(float(c))) / M_PI;
    }
    double sign = 1.0;
    // More than a half turn in total means the middle normal points to the other side. Flipping it
    // turns angles of 0.7 and 0.8 into 0.3 and 0.2, and the sign reverses the handles to match.
    if (angles[0] + angles[1] > 1.0) {
        normals[1] = -normals[1];
        angles[0] = 1.0 - angles[0];
        angles[1] = 1.0 - angles[1];
        sign = -1.0;
    }
    const QPointF arc[3] = {s.point1() + normals[0] * offset, (s.point1() + s.point4()) / 2.0 + normals[1] * offset,
                            s.point4() + normals[2] * offset};
    for (int i = 0; i < 2; ++i) {
        const double k = 1.1045694996 * sign * offset * angles[i];
        out[i] = fromPoints(arc[i], arc[i] + k * QPointF(-normals[i].y(), normals[i].x()),
                            arc[i + 1] + k * QPointF(normals[i + 1].y(), -normals[i + 1].x()), arc[i + 1]);
    }
    return true;
}

} // namespace VyoPainterBase
