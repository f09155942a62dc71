/*
 * Checks the outline functions of UBGeometryUtils against points worked out by hand, against each
 * other and against bounds. The tests share no state: points and widths go in, and the returned
 * points are compared. Where one function should give the same result as another, such as a
 * two-point polyline and a capsule, both outlines are built and matched. For frames and arcs,
 * where the exact points matter less, the tests check limits instead.
 */
#include "TestSuite.h"
#include "VyoPainterBase/model/utils/UBGeometryUtils.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace VyoPainterBase;

// The board's outline geometry: values the stroke and shape code rely on.
class TestGeometryUtils : public QObject
{
    Q_OBJECT

private slots:
    void angleAtVertex_data();
    void angleAtVertex();
    void quadCurveSamples();
    void polylineWidths();
    void thickLineAndSquare();
    void offsetOutline_data();
    void offsetOutline();
    void rectangleOutline();
    void arcBandStaysInItsRing();
    void smallHelpers();
};

namespace {

// Points are compared pair by pair, so the same shape with another starting point or direction
// does not match. The distance limit of 1e-6 leaves room for rounding.
bool sameOutline(const QPolygonF &a, const QPolygonF &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (QLineF(a[i], b[i]).length() > 1e-6)
            return false;
    return true;
}

// An empty polygon passes, which the data rows that expect no outline rely on.
bool allFinite(const QPolygonF &polygon)
{
    for (const QPointF &p : polygon)
        if (!UBGeometryUtils::isFinitePoint(p))
            return false;
    return true;
}

} // namespace

void TestGeometryUtils::angleAtVertex_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("vertex");
    QTest::addColumn<QPointF>("p3");
    QTest::addColumn<double>("degrees");
    // pi in the arccosine, 3.14159 in the conversion.
    QTest::newRow("right corner") << QPointF(0, 10) << QPointF(0, 0) << QPointF(10, 0) << 90.00007601981207;
    // The arccosine of -1 is pi, and pi * 180 / 3.14159 is 180.000152, not 180. Using an exact pi
    // in the conversion would fail this row.
    QTest::newRow("collinear") << QPointF(-5, 0) << QPointF(0, 0) << QPointF(7, 0) << 180.00015203962414;
    // With p1 on the vertex there is no direction to measure. The result is exactly 180, so it
    // does not pass through the conversion above.
    QTest::newRow("p1 on the vertex") << QPointF(3, 3) << QPointF(3, 3) << QPointF(10, 0) << 180.0;
}

void TestGeometryUtils::angleAtVertex()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, vertex);
    QFETCH(QPointF, p3);
    QFETCH(double, degrees);
    QCOMPARE(UBGeometryUtils::angleAtVertex(p1, vertex, p3), degrees);
}

void TestGeometryUtils::quadCurveSamples()
{
    const QPointF s(0, 0), c(5, 10), e(10, 0);
    QVERIFY(UBGeometryUtils::quadCurvePoints(s, c, e, 1).isEmpty());
    QVERIFY(UBGeometryUtils::quadCurvePoints(s, c, e, 0).isEmpty());
    // The count is of steps, not points: 10 steps give 11 points, both ends included. The counts 1
    // and 0 above give none.
    const QList<QPointF> ten = UBGeometryUtils::quadCurvePoints(s, c, e, 10);
    QCOMPARE(ten.size(), 11);
    QCOMPARE(ten.first(), s);
    QCOMPARE(ten.last(), e);
}

void TestGeometryUtils::polylineWidths()
{
    const QList<QPointF> three = {{0, 0}, {10, 0}, {20, 5}};
    // The width grows by point index, not by distance: from 2 to 4 over three points, the middle
    // one gets 3. By length it would get about 2.94, as the second segment is longer.
    const QList<WidthPoint> widths = {{three[0], 2}, {three[1], 3}, {three[2], 4}};
    QVERIFY(sameOutline(UBGeometryUtils::polylinePolygon(three, 2, 4),
                        UBGeometryUtils::widthPolylinePolygon(widths, true, true)));
    QVERIFY(sameOutline(UBGeometryUtils::polylinePolygon(three.mid(0, 2), 2, 4),
                        UBGeometryUtils::capsulePolygon(three[0], three[1], 2, 4)));
    QVERIFY(UBGeometryUtils::polylinePolygon(three.mid(0, 1), 2, 4).isEmpty());
    QVERIFY(sameOutline(UBGeometryUtils::taperedLinePolygon(QLineF(three[0], three[2]), 1, 3),
                        UBGeometryUtils::capsulePolygon(three[0], three[2], 1, 3)));
}

void TestGeometryUtils::thickLineAndSquare()
{
    const QLineF line(0, 0, 10, 0);
    const QPolygonF square = UBGeometryUtils::thickLinePolygon(line, 2, false);
    // Half the width, 1, goes to each side of the line, and the first corner is repeated to close
    // the outline. Square ends stop at the line's ends, while the round ones below reach 1
    // further, to -1 and 11.
    QVERIFY(sameOutline(square, QPolygonF(QVector<QPointF>{{0, -1}, {10, -1}, {10, 1}, {0, 1}, {0, -1}})));
    const QRectF round = UBGeometryUtils::thickLinePolygon(line, 2, true).boundingRect();
    QVERIFY(std::fabs(round.left() + 1) < 1e-6 && std::fabs(round.right() - 11) < 1e-6);

    // The square's diagonal equals the line width: a side of sqrt(2) gives a diagonal of 2. It
    // sits at the middle of the line.
    const QRectF inner = UBGeometryUtils::lineInnerSquare(line, 2);
    QCOMPARE(inner.center(), QPointF(5, 0));
    QVERIFY(std::fabs(inner.width() - std::sqrt(2.0)) < 1e-12);
}

void TestGeometryUtils::offsetOutline_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QPolygonF>("outline");
    // Offset by 1, each input point yields two outline points. The corner at (10, 0) gives (9, 1)
    // on the inside and (11, -1) on the outside. The outline starts at the inner corner and is not
    // closed by a repeated point.
    const QPolygonF corner(QVector<QPointF>{{9, 1}, {0, 1}, {0, -1}, {11, -1}, {11, 10}, {9, 10}});
    QTest::newRow("right-angle corner") << QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}} << corner;
    QTest::newRow("two points") << QVector<QPointF>{{0, 0}, {10, 0}} << QPolygonF();
    // Repeated points are dropped first, instead of dividing by zero.
    QTest::newRow("repeated points") << QVector<QPointF>{{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}} << corner;
    QTest::newRow("repeats leave two") << QVector<QPointF>{{0, 0}, {0, 0}, {10, 0}} << QPolygonF();
}

void TestGeometryUtils::offsetOutline()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QPolygonF, outline);
    const QPolygonF got = UBGeometryUtils::offsetOutlinePolygon(points, 1);
    // Checked before the comparison, because a NaN distance is not greater than the limit in
    // sameOutline and would count as a match.
    QVERIFY(allFinite(got));
    QVERIFY2(sameOutline(got, outline), qPrintable(QString::number(got.size())));
}

void TestGeometryUtils::rectangleOutline()
{
    // Thinner than half the width: a thick line with round ends.
    const QLineF thin(0, 0, 3, 40);
    // The line is 3 wide, and half of the width 10 is 5, so no frame fits and the thick line is
    // expected.
    QVERIFY(sameOutline(UBGeometryUtils::rectangleOutlinePolygon(thin, 10),
                        UBGeometryUtils::thickLinePolygon(thin, 10, true)));
    const QPolygonF frame = UBGeometryUtils::rectangleOutlinePolygon(QLineF(0, 0, 40, 30), 4);
    QVERIFY(frame.size() > 8);
    QVERIFY(allFinite(frame));
    const QRectF bounds = frame.boundingRect();
    // The frame's bounds may fall short of the 40 by 30 rectangle by at most 3 on each side, and
    // the next check lets them pass it by at most 4.
    QVERIFY(bounds.adjusted(-3, -3, 3, 3).contains(QRectF(0, 0, 40, 30)));
    QVERIFY(QRectF(-4, -4, 48, 38).contains(bounds));
}

void TestGeometryUtils::arcBandStaysInItsRing()
{
    // The radii are the line's components, 20 on both axes here, plus and
    // minus half the width 4; a span this close to a full turn becomes one.
    const QLineF radius(50, 50, 70, 70);
    // The negative span covers the other turning direction. Each point's distance from the centre
    // (50, 50) must lie between 18 and 22, with 0.1 to spare for curve approximation.
    for (double span : {90.0, -180.0, 359.0}) {
        const QPolygonF band = UBGeometryUtils::arcBandPolygon(radius, span, 4);
        QVERIFY(band.size() > 4);
        for (const QPointF &p : band) {
            const double d = QLineF(radius.p1(), p).length();
            QVERIFY2(d > 17.9 && d < 22.1, qPrintable(QString::number(d)));
        }
    }
}

void TestGeometryUtils::smallHelpers()
{
    const QPointF a(1, 1), b(2, 5);
    QVector<QPointF> points = {a, a, a, b};
    QCOMPARE(UBGeometryUtils::removeRepeatedPoints(points), 2);
    QCOMPARE(points, (QVector<QPointF>{a, b}));
    // Only neighbouring repeats are dropped, so the second a stays. The returned 3 is the number
    // of points left; the first case could not show this, as it removes two and keeps two.
    points = {a, b, a};
    QCOMPARE(UBGeometryUtils::removeRepeatedPoints(points), 3);

    QCOMPARE(UBGeometryUtils::clampPointToRect(QPointF(-5, 50), QRectF(0, 0, 10, 20)), QPointF(0, 20));
    // QRect's right() would be 9 here, one less than x plus width. The expected 10 shows that the
    // integer version clamps to the same edge as the floating-point one.
    QCOMPARE(UBGeometryUtils::clampPointToRect(QPoint(15, 3), QRect(0, 0, 10, 20)), QPoint(10, 3));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QVERIFY(UBGeometryUtils::isFinitePoint(a));
    QVERIFY(!UBGeometryUtils::isFinitePoint(QPointF(nan, 0)));
    QVERIFY(!UBGeometryUtils::isFinitePoint(QPointF(0, -inf)));
}

OCUVI_TEST_CLASS(TestGeometryUtils)
#include "tst_geometryutils.moc"
