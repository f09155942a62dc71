/*
 * Checks the cubic segment's geometry against values known by other means: a near-exact quarter
 * circle, straight lines whose results can be worked out by hand, and a fine polyline as a
 * reference for lengths. Evaluation at a parameter is checked first, and the later tests of
 * splitting, sub-ranges and offsets lean on pointAt() as their measure. The last test feeds in
 * NaN, infinite and huge control points and asks mainly that each call returns and stays within
 * its output limit.
 */
#include "TestSuite.h"
#include "VyoPainterBase/datatype/BezierSegment.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace Vpb = VyoPainterBase;

namespace {

Vpb::BezierSegment segment(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return Vpb::BezierSegment::fromPoints(a, b, c, d);
}

// A quarter circle of radius 100 about the origin.
Vpb::BezierSegment quarterCircle()
{
    // The usual control leg for a quarter circle, 4/3 * (sqrt(2) - 1) of the radius. The cubic
    // strays from the true circle by less than 0.03 at radius 100, which the tolerances below have
    // to allow for.
    const double k = 0.5522847498 * 100;
    return segment({100, 0}, {100, k}, {k, 100}, {0, 100});
}

// Adds up the chords between evenly spaced parameters. The sum approaches the arc length from
// below and does not use the class's own length().
double polylineLength(const Vpb::BezierSegment &curve, int steps)
{
    double length = 0.0;
    for (int i = 1; i <= steps; ++i)
        length += QLineF(curve.pointAt(double(i - 1) / steps), curve.pointAt(double(i) / steps)).length();
    return length;
}

// Compares control points, not shapes. QPointF's == already forgives tiny rounding differences.
bool sameControlPoints(const Vpb::BezierSegment &a, const Vpb::BezierSegment &b)
{
    return a.point1() == b.point1() && a.point2() == b.point2() && a.point3() == b.point3()
           && a.point4() == b.point4();
}

} // namespace

class TestBezierSegment : public QObject
{
    Q_OBJECT

private slots:
    void evaluationAndSplitting();
    void flattening();
    void lengths();
    void extrema();
    void tangentsAndRanges();
    void offsets();
    void damagedControlPointsStayBounded_data();
    void damagedControlPointsStayBounded();
};

void TestBezierSegment::evaluationAndSplitting()
{
    const Vpb::BezierSegment curve = quarterCircle();
    QCOMPARE(curve.pointAt(0.0), QPointF(100, 0));
    QCOMPARE(curve.pointAt(1.0), QPointF(0, 100));
    QVERIFY(std::abs(QLineF(QPointF(), curve.pointAt(0.5)).length() - 100.0) < 0.05);
    QVERIFY(QLineF(curve.midPoint(), curve.pointAt(0.5)).length() < 1e-9);
    Vpb::BezierSegment first;
    Vpb::BezierSegment second;
    curve.splitHalves(&first, &second);
    QVERIFY(QLineF(first.point4(), curve.pointAt(0.5)).length() < 1e-9);
    QCOMPARE(second.point4(), curve.point4());
    for (double t : {0.0, 0.3, 0.7}) {
        Vpb::BezierSegment right = curve;
        Vpb::BezierSegment left;
        // Cuts in place: left receives the part up to t and right keeps the rest. With t = 0.3 the
        // middle of the rest is 0.3 + 0.7 / 2 = 0.65 on the whole curve; t = 0 leaves a left part
        // that is a single point.
        right.splitLeftAt(t, &left);
        QVERIFY(QLineF(left.point4(), curve.pointAt(t)).length() < 1e-9);
        QVERIFY(QLineF(right.pointAt(0.5), curve.pointAt(t + (1 - t) / 2)).length() < 1e-9);
    }
    const Vpb::BezierSegment::Weights w = Vpb::BezierSegment::bernsteinWeights(0.5);
    // At 0.5 the weights are 1/8, 3/8, 3/8 and 1/8. A sum other than 1 would make points drift
    // when the curve is moved.
    QCOMPARE(w.a + w.b + w.c + w.d, 1.0);
    // The derivative at the start points along the first control leg.
    QCOMPARE(curve.derivativeAt(0.0), 3.0 * (curve.point2() - curve.point1()));
    QTransform shift;
    shift.translate(5, 7);
    QCOMPARE(curve.mapped(shift).point3(), curve.point3() + QPointF(5, 7));
}

void TestBezierSegment::flattening()
{
    // A straight segment longer than 1 flattens to its end point alone.
    const Vpb::BezierSegment straight = segment({0, 0}, {10, 0}, {20, 0}, {30, 0});
    std::vector<QPointF> polygon;
    // appendFlattened() leaves out the start point, so appending joined segments does not double
    // their joints; flatten() puts the start in front.
    straight.appendFlattened(polygon, 0.5);
    QCOMPARE(polygon, std::vector<QPointF>{QPointF(30, 0)});
    QCOMPARE(straight.flatten(0.5).front(), QPointF(0, 0));
    // Within a Manhattan chord of 1 the control points' own distances count.
    const Vpb::BezierSegment shortBend = segment({0, 0}, {0, 0.4}, {0.5, 0.4}, {0.5, 0});
    polygon.clear();
    shortBend.appendFlattened(polygon, 0.5);
    QVERIFY(polygon.size() > 1);
    QCOMPARE(polygon.back(), QPointF(0.5, 0));
    // A curve flattens within the flatness and never beyond 512 points.
    const std::vector<QPointF> arc = quarterCircle().flatten(0.5);
    // 513 is the limit of 512 appended points plus the start point that flatten() adds.
    QVERIFY(arc.size() > 4 && arc.size() <= 513);
    for (const QPointF &point : arc)
        QVERIFY(std::abs(QLineF(QPointF(), point).length() - 100.0) < 0.6);
}

void TestBezierSegment::lengths()
{
    const Vpb::BezierSegment straight = segment({0, 0}, {10, 0}, {20, 0}, {30, 0});
    QCOMPARE(straight.length(0.01), 30.0);
    // A length past the end is held at 1. On this line the control points are evenly spaced, so
    // length and parameter grow together and 15 of 30 lies at 0.5.
    QCOMPARE(straight.parameterAtLength(31.0), 1.0);
    QVERIFY(std::abs(straight.parameterAtLength(15.0) - 0.5) < 0.01);
    const Vpb::BezierSegment arc = quarterCircle();
    // Each leaf adds its control polygon, at most the error above its arc.
    QVERIFY(std::abs(arc.length(0.01) - polylineLength(arc, 20000)) < 0.1);
    // Errors of 0.01 and above give what an unbounded recursion gives.
    QVERIFY(arc.length(1.0) >= arc.length(0.01) - 1.0);
    // A far smaller error than the system asks for still ends.
    QVERIFY(std::abs(arc.length(1e-12) - polylineLength(arc, 20000)) < 0.01);
}

void TestBezierSegment::extrema()
{
    double t0 = -1;
    double t1 = -1;
    // A straight diagonal never turns in y, so no parameter is reported.
    QCOMPARE(segment({0, 0}, {1, 1}, {2, 2}, {3, 3}).yExtremaParameters(t0, t1), 0);
    // An arch with one of its two turning points inside: the pair's upper
    // end stays 1.
    QCOMPARE(segment({0, 0}, {1, 10}, {2, 10}, {3, 5}).yExtremaParameters(t0, t1), 1);
    // The control points' y steps are 10, 0 and -5, so the derivative is zero where t*t - 4t + 2 =
    // 0. The roots are 2 - sqrt(2), about 0.586, and 2 + sqrt(2), which lies outside the segment
    // and is dropped.
    QVERIFY(std::abs(t0 - (2.0 - std::sqrt(2.0)) ) < 1e-6);
    QCOMPARE(t1, 1.0);
    // With steps 10, 0 and -10 the squared term cancels and 10 - 20t = 0 remains. A plain
    // quadratic formula would divide by zero here.
    QCOMPARE(segment({0, 0}, {1, 10}, {2, 10}, {3, 0}).yExtremaParameters(t0, t1), 1);
    QVERIFY(std::abs(t0 - 0.5) < 1e-6);
    // An S has two.
    QCOMPARE(segment({0, 0}, {1, 10}, {2, -10}, {3, 0}).yExtremaParameters(t0, t1), 2);
    QVERIFY(t0 < t1);
    // Here y is 30t, so 12 is found at 0.4. A y outside the segment yields the nearer end of the
    // searched range.
    const Vpb::BezierSegment rising = segment({0, 0}, {0, 10}, {0, 20}, {0, 30});
    QVERIFY(std::abs(rising.pointAt(rising.parameterForY(0, 1, 12)).y() - 12) < 1e-4);
    QCOMPARE(rising.parameterForY(0, 1, -5), 0.0);
    QCOMPARE(rising.parameterForY(0, 1, 50), 1.0);
}

void TestBezierSegment::tangentsAndRanges()
{
    const Vpb::BezierSegment arc = quarterCircle();
    QVERIFY(sameControlPoints(arc.subSegment(0, 1), arc));
    QVERIFY(sameControlPoints(arc.subRange(0, 1), arc));
    const Vpb::BezierSegment middle = arc.subSegment(0.25, 0.75);
    QVERIFY(QLineF(middle.point1(), arc.pointAt(0.25)).length() < 1e-9);
    QVERIFY(QLineF(middle.point4(), arc.pointAt(0.75)).length() < 1e-9);
    const Vpb::BezierSegment range = arc.subRange(0.25, 0.75);
    QVERIFY(QLineF(range.point1(), arc.pointAt(0.25)).length() < 1e-9);
    QVERIFY(QLineF(range.point4(), arc.pointAt(0.75)).length() < 1e-9);
    // The first two points coincide, so that leg has no direction and the start tangent has to
    // reach for the third point. The end tangent runs backwards, from the last point towards the
    // third.
    const Vpb::BezierSegment coincident = segment({1, 1}, {1, 1}, {5, 1}, {9, 9});
    QCOMPARE(coincident.startTangent(), QLineF(QPointF(1, 1), QPointF(5, 1)));
    QCOMPARE(coincident.endTangent(), QLineF(QPointF(9, 9), QPointF(5, 1)));
    QCOMPARE(arc.boundingRect(), QRectF(0, 0, 100, 100));
}

void TestBezierSegment::offsets()
{
    Vpb::BezierSegment out[16];
    // Four equal points have no direction and so no normal to offset along: nothing is written.
    QCOMPARE(segment({3, 3}, {3, 3}, {3, 3}, {3, 3}).offsetSegments(out, 16, 5.0, 0.01f), 0);
    // A straight segment offsets along its normal (dy, -dx).
    const int written = segment({0, 0}, {10, 0}, {20, 0}, {30, 0}).offsetSegments(out, 16, 5.0, 0.01f);
    QCOMPARE(written, 1);
    QCOMPARE(out[0].point1(), QPointF(0, -5));
    QCOMPARE(out[0].point4(), QPointF(30, -5));
    // The arc's offset (outwards, on its normal side) stays on radius 110.
    const int pieces = quarterCircle().offsetSegments(out, 16, 10.0, 0.01f);
    QVERIFY(pieces >= 1 && pieces <= 16);
    for (int i = 0; i < pieces; ++i)
        QVERIFY(std::abs(QLineF(QPointF(), out[i].pointAt(0.5)).length() - 110.0) < 1.0);
    QCOMPARE(quarterCircle().offsetSegments(out, 0, 10.0, 0.01f), 0);
}

void TestBezierSegment::damagedControlPointsStayBounded_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("value");
    QTest::newRow("nan") << nan;
    QTest::newRow("infinite") << inf;
    // Finite, yet its square passes the largest double, so intermediate results can overflow where
    // the input check for finite values would let it through.
    QTest::newRow("huge") << 1e300;
}

// A damaged stored board must not exhaust the stack or hang.
void TestBezierSegment::damagedControlPointsStayBounded()
{
    QFETCH(double, value);
    const Vpb::BezierSegment damaged = segment({0, 0}, {value, 5}, {10, -value}, {20, 0});
    const double length = damaged.length(0.01);
    if (!std::isfinite(value))
        QCOMPARE(length, 0.0);
    std::vector<QPointF> polygon;
    damaged.appendFlattened(polygon, 0.5);
    // The limit is 512 here, not 513, because appendFlattened() adds no start point.
    QVERIFY(polygon.size() <= 512);
    Vpb::BezierSegment out[8];
    QVERIFY(damaged.offsetSegments(out, 8, 4.0, 0.01f) <= 8);
    double t0 = 0;
    double t1 = 0;
    QVERIFY(damaged.yExtremaParameters(t0, t1) <= 2);
    // Q_UNUSED still evaluates its argument, so both searches run; the test asks only that they
    // return.
    Q_UNUSED(damaged.parameterAtLength(5.0))
    Q_UNUSED(damaged.parameterForY(0, 1, 3.0))
}

OCUVI_TEST_CLASS(TestBezierSegment)
#include "tst_beziersegment.moc"
