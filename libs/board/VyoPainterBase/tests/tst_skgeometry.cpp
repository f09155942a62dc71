/*
 * Checks the shape kit's plane geometry with small figures that can be worked out by hand. Points
 * are compared within a tolerance, wider for turns because those go through single precision. The
 * later tests cover lists of points and lines held as three homogeneous numbers, whose meeting
 * point comes from dividing by the third; parallel or coincident lines therefore give a point that
 * is not finite.
 */
#include "TestSuite.h"
#include "VyoPainterBase/shapekit/SKGeometry.h"

#include <QtTest>

#include <cmath>

using namespace SKGeometry;

// Lets QtTest carry points in data columns and fetch them again.
Q_DECLARE_METATYPE(SKPoint)

namespace {

const double kHalfTurn = 3.141592653589793;
// What a turn taken in single precision may be off by.
const double kFloatTurn = 1e-6;

// The tolerance applies to x and y separately, not to the distance. A NaN coordinate fails the
// comparison.
bool samePoint(const SKPoint &a, const SKPoint &b, double within = 1e-12)
{
    return std::abs(a.x - b.x) <= within && std::abs(a.y - b.y) <= within;
}

} // namespace

// The shape kit's points and plane geometry: moves, turns, feet and mirror
// images, angles, boxes of point lists and homogeneous lines.
class TestSKGeometry : public QObject
{
    Q_OBJECT

private slots:
    void pointOperations();
    void turnsAndMirrors();
    void angles_data();
    void angles();
    void boxes();
    void lines();
    void parallelAndCoincidentLines();
};

void TestSKGeometry::pointOperations()
{
    SKPoint p(0.25, 0.5);
    // The same point is changed in place from check to check, so the order matters: (0.5, 0.25)
    // times 200 x 400 is (100, 100), and dividing brings it back.
    p.translate(0.25, -0.25);
    QVERIFY(samePoint(p, SKPoint(0.5, 0.25)));
    p.multiplyBy({200, 400});
    QVERIFY(samePoint(p, SKPoint(100, 100)));
    p.divideBy({200, 400});
    QVERIFY(samePoint(p, SKPoint(0.5, 0.25)));
    p.addScaled(SKPoint(1, 2), 0.5);
    QVERIFY(samePoint(p, SKPoint(1, 1.25)));
    QVERIFY(samePoint(SKPoint(0.5, 0.5).toContent({1280, 720}), SKPoint(640, 360)));
    QVERIFY(samePoint(SKPoint(640, 360).toNormalized({1280, 720}), SKPoint(0.5, 0.5)));
    QVERIFY(samePoint(SKPoint(1, 1).midpoint(SKPoint(3, 5)), SKPoint(2, 3)));
    QVERIFY(samePoint(SKPoint(1, 1).plus(SKPoint(3, 5)), SKPoint(4, 6)));
    // The point is made with 0 as its third argument, yet the shifted copy comes back with
    // isVertex set to 1.
    QCOMPARE(SKPoint(1, 1, 0).offsetBy(1, 1).isVertex, std::uint8_t(1));
    SKPoint out;
    // The second point is the middle: 2 * (3, 3) - (1, 2) = (5, 4).
    reflectThrough(out, SKPoint(1, 2), SKPoint(3, 3));
    QVERIFY(samePoint(out, SKPoint(5, 4)));
    // The foot of (2, 5) on the x axis, both ways.
    QVERIFY(samePoint(SKPoint(2, 5).footOnLine(SKPoint(-1, 0), SKPoint(4, 0)), SKPoint(2, 0)));
    QVERIFY(samePoint(SKPoint(2, 5).footOnLineByUnits(SKPoint(-1, 0), SKPoint(4, 0)), SKPoint(2, 0), 1e-9));
    QCOMPARE(SKPoint(0, 0).distanceTo(SKPoint(3, 4)), 5.0);
}

void TestSKGeometry::turnsAndMirrors()
{
    // A positive turn leads from the x axis to the y axis, which is clockwise where y grows
    // downwards.
    QVERIFY(samePoint(SKPoint(1, 0).rotatedAround(SKPoint(0, 0), kHalfTurn / 2), SKPoint(0, 1), kFloatTurn));
    QVERIFY(samePoint(SKPoint(3, 2).rotatedAround(SKPoint(2, 2), kHalfTurn), SKPoint(1, 2), kFloatTurn));
    QVERIFY(samePoint(SKPoint(0, 1).mirroredAcross(SKPoint(-1, 0), SKPoint(1, 0)), SKPoint(0, -1), kFloatTurn));
    QVERIFY(isRightTurn(SKPoint(1, 0), SKPoint(0, -1), SKPoint(0, 0)));
    QVERIFY(!isRightTurn(SKPoint(1, 0), SKPoint(0, 1), SKPoint(0, 0)));
}

// Angles around (10, 10) start at the right and grow through below, left and above, staying
// positive: above is 3 pi / 2, not -pi / 2.
void TestSKGeometry::angles_data()
{
    QTest::addColumn<SKPoint>("p");
    QTest::addColumn<double>("around");
    QTest::newRow("closer than a unit") << SKPoint(10.5, 10) << 0.0;
    QTest::newRow("right") << SKPoint(20, 10) << 0.0;
    QTest::newRow("below") << SKPoint(10, 30) << kHalfTurn / 2;
    QTest::newRow("left") << SKPoint(0, 10) << kHalfTurn;
    QTest::newRow("above") << SKPoint(10, -5) << 3 * kHalfTurn / 2;
}

void TestSKGeometry::angles()
{
    QFETCH(SKPoint, p);
    QFETCH(double, around);
    QVERIFY(std::abs(angleAround(p, SKPoint(10, 10)) - around) < 1e-9);
    // A side of no length gives a half turn instead of NaN.
    QCOMPARE(SKPoint(1, 0).angleBetween(SKPoint(0, 0), SKPoint(0, 0)), kHalfTurn);
    QVERIFY(std::abs(SKPoint(1, 0).angleBetween(SKPoint(0, 0), SKPoint(0, 2)) - kHalfTurn / 2) < 1e-12);
    QVERIFY(std::abs(SKPoint(0, 0).directionTo(SKPoint(0, 1)) - kHalfTurn / 2) < 1e-12);
    // This one counts from the opposite side: a point straight to the right is at 180 degrees, not
    // 0.
    QCOMPARE(SKPoint(0, 0).degreesTo(SKPoint(1, 0)), 180.0);
    QCOMPARE(degreesToRadians(180), 3.141592653589793);
}

void TestSKGeometry::boxes()
{
    const Points pair{SKPoint(0.25, 0.5), SKPoint(0.75, 0.5)};
    const SKSize size = extentSize(pair);
    QCOMPARE(size.width, 0.5);
    QCOMPARE(size.height, 0.0);
    QVERIFY(samePoint(halfExtents(pair), SKPoint(0.25, 0)));
    QVERIFY(samePoint(minCorner(pair), SKPoint(0.25, 0.5)));
    QVERIFY(samePoint(boundsCentre(pair), SKPoint(0.375, 0.25)));
    // An empty list has no corner to find and yields (10000, 10000), while its size is 1 x 1. The
    // flat pair above keeps its height of 0.
    QVERIFY(samePoint(minCorner({}), SKPoint(10000, 10000)));
    QCOMPARE(extentSize({}).width, 1.0);
    QCOMPARE(extentSize({}).height, 1.0);
    Points moved = pair;
    translatePoints(moved, 0.1, 0.2);
    QVERIFY(samePoint(moved.at(1), SKPoint(0.85, 0.7)));
}

void TestSKGeometry::lines()
{
    // y = x and y = -x + 2 meet at (1, 1), whichever way they are built.
    QVERIFY(samePoint(intersectPointLines(SKPoint(0, 0), SKPoint(2, 2), SKPoint(0, 2), SKPoint(2, 0)), SKPoint(1, 1)));
    // The direction comes first and the point on the line second; the slope form takes them in the
    // same order.
    QVERIFY(samePoint(intersectDirectionLines(SKPoint(1, 1), SKPoint(0, 0), SKPoint(1, -1), SKPoint(0, 2)), SKPoint(1, 1)));
    QVERIFY(samePoint(intersectSlopeLines(1, SKPoint(0, 0), -1, SKPoint(0, 2)), SKPoint(1, 1)));
    // With the line {1, 0, 0} the value is x itself, cut to a whole number: 0.4 gives 0 and 3.7
    // gives 3. Values too large for an int stop at its maximum.
    QCOMPARE(lineSideValue(SKPoint(0.4, 0), {1, 0, 0}), 0);
    QCOMPARE(lineSideValue(SKPoint(3.7, 0), {1, 0, 0}), 3);
    QCOMPARE(lineSideValue(SKPoint(1e300, 0), {1, 0, 0}), std::numeric_limits<int>::max());
    // {0, 1, 0} is the x axis. The foot is homogeneous, so its first two numbers mean nothing
    // until divided by the third.
    const Vec3 foot = footOnLine3({0, 1, 0}, SKPoint(2, 5));
    QVERIFY(samePoint(SKPoint(foot[0] / foot[2], foot[1] / foot[2]), SKPoint(2, 0)));
    QCOMPARE(directionVector3(SKPoint(1, 2), SKPoint(4, 6)), (Vec3{3, 4, 0}));
    QCOMPARE(cross3({1, 0, 0}, {0, 1, 0}), (Vec3{0, 0, 1}));
}

void TestSKGeometry::parallelAndCoincidentLines()
{
    // y = x and y = x + 1 never meet. No error is reported, so a caller has to test the
    // coordinates for being finite.
    const SKPoint parallel = intersectLines(lineFromSlope(1, SKPoint(0, 0)), lineFromSlope(1, SKPoint(0, 1)));
    QVERIFY(!std::isfinite(parallel.x) || !std::isfinite(parallel.y));
    const SKPoint same = intersectPointLines(SKPoint(0, 0), SKPoint(1, 1), SKPoint(2, 2), SKPoint(3, 3));
    QVERIFY(!std::isfinite(same.x) || !std::isfinite(same.y));
}

OCUVI_TEST_CLASS(TestSKGeometry)
#include "tst_skgeometry.moc"
