/*
 * Pins the arithmetic of the resize functions with small figures that can be worked out by hand.
 * These are free of state: points, factor or pointer, and a minimum size go in, and new points
 * come out or, in one variant, replace the old ones in place. In corner drags N is the pointer, O
 * the dragged corner before the drag and F the corner that stays fixed; a factor is the distance
 * from N to F over that from O to F. Input that gives no finite factor must leave the points
 * alone.
 */
#include "TestSuite.h"
#include "VyoPainterBase/model/utils/ItemPointsResize.h"

#include <QPolygonF>
#include <QtTest>

#include <cmath>

using namespace VyoPainterBase;

// The resize geometry of shape and picture items: centre scaling with its
// width floor and corner drags about the fixed corner.
class TestItemPointsResize : public QObject
{
    Q_OBJECT

private slots:
    void uniformScaling_data();
    void uniformScaling();
    void pictureScaling_data();
    void pictureScaling();
    void anchorCheck_data();
    void anchorCheck();
    void cornerResize_data();
    void cornerResize();
    void keepCenterKeepsTheCentre();
    void uncalledVariants();
    void noFiniteFactorKeepsPoints();
};

namespace {

// A rectangle of 100 x 50, clockwise from the top left, with its centre at (50, 25). The expected
// values in this file are worked out from these numbers.
const QVector<QPointF> kRectPoints = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};

// Drops pressure and global position, so results can be compared as plain points.
QVector<QPointF> samplePositions(const QVector<VyoXTabletPoint> &samples)
{
    QVector<QPointF> out;
    for (const VyoXTabletPoint &s : samples)
        out << s.pos();
    return out;
}

// Compares point by point and in order. The tolerance is absolute, so it also works for
// coordinates that should be zero, where a relative one would allow nothing.
bool sameResizedPoints(const QVector<QPointF> &a, const QVector<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x() - b[i].x()) > 1e-9 || std::fabs(a[i].y() - b[i].y()) > 1e-9)
            return false;
    return true;
}

// Reduces points to their extent. It says nothing about their order, so tests that care about
// order check it separately.
QRectF resizedBounds(const QVector<QPointF> &points)
{
    return QPolygonF(points).boundingRect();
}

} // namespace

void TestItemPointsResize::uniformScaling_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QRectF>("bounds");
    // 100 x 50 centred at (50, 25), minimum width 16.
    QTest::newRow("0.1 floored to 0.16") << 0.1 << QRectF(42, 21, 16, 8);
    QTest::newRow("2") << 2.0 << QRectF(-50, -25, 200, 100);
    // Only the size of the factor counts, and the floor is applied after the sign is dropped, as
    // the last row shows.
    QTest::newRow("-2 as 2, no mirror") << -2.0 << QRectF(-50, -25, 200, 100);
    QTest::newRow("-0.1 floored to 0.16") << -0.1 << QRectF(42, 21, 16, 8);
}

void TestItemPointsResize::uniformScaling()
{
    QFETCH(double, factor);
    QFETCH(QRectF, bounds);
    const QVector<VyoXTabletPoint> samples = ItemPointsResize::scaleTabletPointsUniform(factor, kRectPoints, 16);
    QCOMPARE(samples.size(), kRectPoints.size());
    QCOMPARE(resizedBounds(samplePositions(samples)), bounds);
    // Order kept: the first point stays the top-left one.
    QCOMPARE(samples.first().pos(), bounds.topLeft());
    for (const VyoXTabletPoint &s : samples) {
        // The results are made-up samples rather than pen input, so they carry full pressure and
        // no global position.
        QCOMPARE(s.pressure(), 1.0);
        QCOMPARE(s.globalPos(), QPointF(0, 0));
    }
}

// The picture variant returns two samples: the first is the new top left, the second holds width
// and height, not the opposite corner.
void TestItemPointsResize::pictureScaling_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QPointF>("topLeft");
    QTest::addColumn<QPointF>("size");
    // These two corners span 20 x 10 about (20, 15). Doubled that is 40 x 20, exactly at the floor
    // of 40, with the top left at (0, 5).
    const QVector<QPointF> span = {{10, 10}, {30, 20}};
    QTest::newRow("factor 2, floor 40") << 2.0 << span << QPointF(0, 5) << QPointF(40, 20);
    QTest::newRow("mirrored, same bounds") << -1.0 << kRectPoints << QPointF(0, 0) << QPointF(100, 50);
    QTest::newRow("unmirrored") << 1.0 << kRectPoints << QPointF(0, 0) << QPointF(100, 50);
    // The floor gives 40 / 100 = 0.4, so 40 x 20 about (50, 25), which starts at (30, 15).
    QTest::newRow("tiny factor floored") << 0.01 << kRectPoints << QPointF(30, 15) << QPointF(40, 20);
}

void TestItemPointsResize::pictureScaling()
{
    QFETCH(double, factor);
    QFETCH(QVector<QPointF>, points);
    QFETCH(QPointF, topLeft);
    QFETCH(QPointF, size);
    const QVector<VyoXTabletPoint> samples = ItemPointsResize::scaleTabletPointsAboutCenter(factor, points, 40);
    QCOMPARE(samplePositions(samples), (QVector<QPointF>{topLeft, size}));
    QCOMPARE(samples.last().pressure(), 1.0);
}

void TestItemPointsResize::anchorCheck_data()
{
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<bool>("allowed");
    // F (0, 0), O (100, 50), minimum 16.
    QTest::newRow("exactly the minimum away") << QPointF(16, 16) << true;
    QTest::newRow("too close on x") << QPointF(15.9, 40) << false;
    QTest::newRow("too close on y") << QPointF(80, 15) << false;
    QTest::newRow("crossed on x") << QPointF(-20, 40) << false;
    QTest::newRow("crossed on y") << QPointF(80, -30) << false;
    // There is no upper limit; the pointer may go beyond the original corner.
    QTest::newRow("far beyond the dragged corner") << QPointF(400, 300) << true;
}

void TestItemPointsResize::anchorCheck()
{
    QFETCH(QPointF, pointer);
    QFETCH(bool, allowed);
    QCOMPARE(ItemPointsResize::canResizeFromAnchor(pointer, QPointF(100, 50), QPointF(0, 0), 16), allowed);
}

void TestItemPointsResize::cornerResize_data()
{
    QTest::addColumn<int>("routine"); // 0 larger factor, 1 average
    QTest::addColumn<double>("angle");
    QTest::addColumn<QRectF>("bounds");
    // F (0, 0), O (100, 50), N (150, 60): factors 1.5 and 1.2.
    QTest::newRow("larger factor 1.5") << 0 << 0.0 << QRectF(0, 0, 150, 75);
    QTest::newRow("average 1.35") << 1 << 0.0 << QRectF(0, 0, 135, 67.5);
    // A half turn maps the rectangle onto itself, so the result is the same.
    QTest::newRow("larger factor, 180 degrees") << 0 << 180.0 << QRectF(0, 0, 150, 75);
}

void TestItemPointsResize::cornerResize()
{
    QFETCH(int, routine);
    QFETCH(double, angle);
    QFETCH(QRectF, bounds);
    const QPointF n(150, 60), o(100, 50), f(0, 0);
    QCOMPARE(routine == 0 ? ItemPointsResize::uniformResizeFactor(n, o, f)
                          : ItemPointsResize::averageResizeFactor(n, o, f),
             routine == 0 ? 1.5 : 1.35);
    // Both routines scale about the fixed corner at (0, 0), which is why the expected bounds start
    // there.
    const QVector<QPointF> resized =
        routine == 0 ? ItemPointsResize::resizeRotatedPoints(n, o, f, angle, kRectPoints, 16)
                     : ItemPointsResize::resizeRotatedPointsAverage(n, o, f, angle, kRectPoints, 16);
    const QRectF got = resizedBounds(resized);
    QVERIFY2(std::fabs(got.x() - bounds.x()) < 1e-9 && std::fabs(got.y() - bounds.y()) < 1e-9 &&
                 std::fabs(got.width() - bounds.width()) < 1e-9 && std::fabs(got.height() - bounds.height()) < 1e-9,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));

    // A pointer that crossed the fixed corner stops the resize.
    QCOMPARE(ItemPointsResize::resizeRotatedPoints(QPointF(-5, 60), o, f, angle, kRectPoints, 16), kRectPoints);
}

void TestItemPointsResize::keepCenterKeepsTheCentre()
{
    for (double angle : {0.0, 30.0, 90.0}) {
        // Here the rectangle grows on all sides, so its centre has to stay at (50, 25) for each
        // angle. The new width is only required to exceed the old 100.
        const QVector<QPointF> resized = ItemPointsResize::resizeRotatedPointsKeepCenter(
            QPointF(150, 60), QPointF(100, 50), QPointF(0, 0), angle, kRectPoints, 16);
        const QPointF centre = resizedBounds(resized).center();
        QVERIFY(std::fabs(centre.x() - 50) < 1e-9 && std::fabs(centre.y() - 25) < 1e-9);
        QVERIFY(resizedBounds(resized).width() > 100);
    }
}

void TestItemPointsResize::uncalledVariants()
{
    // In place: x by 1.5, y by the same magnitude with ry's sign, no rotation.
    QVector<QPointF> points = kRectPoints;
    ItemPointsResize::resizePointsInPlace(QPointF(150, 60), QPointF(100, 50), QPointF(0, 0), 0, points, 16);
    QCOMPARE(resizedBounds(points), QRectF(0, 0, 150, 75));
    // Scaled below the minimum: the points stay as they were.
    points = kRectPoints;
    // The pointer is just 10 from the fixed corner on x, which is less than the minimum of 16.
    ItemPointsResize::resizePointsInPlace(QPointF(10, 5), QPointF(100, 50), QPointF(0, 0), 0, points, 16);
    QCOMPARE(points, kRectPoints);

    // From the first point: the smaller ratio, floored at half the minimum.
    const QVector<QPointF> fromFirst = ItemPointsResize::scalePointsFromFirst(
        QPointF(150, 60), QPointF(100, 50), QPointF(0, 0), 45, kRectPoints, 16);
    QCOMPARE(resizedBounds(fromFirst), QRectF(0, 0, 120, 60));
}

void TestItemPointsResize::noFiniteFactorKeepsPoints()
{
    // A vertical line has width 0, so neither the minimum width nor a scale can be expressed as a
    // factor of it.
    const QVector<QPointF> line = {{5, 0}, {5, 40}};
    QCOMPARE(samplePositions(ItemPointsResize::scaleTabletPointsUniform(3, line, 16)), line);
    QCOMPARE(samplePositions(ItemPointsResize::scaleTabletPointsAboutCenter(3, line, 16)),
             (QVector<QPointF>{{5, 0}, {0, 40}}));
    // The factor itself can be NaN as well, and it must not spread into the points.
    QCOMPARE(samplePositions(ItemPointsResize::scaleTabletPointsUniform(std::nan(""), kRectPoints, 16)), kRectPoints);
    // Dragged corner level with the fixed one on x: no finite factor.
    const QPointF n(150, 60), o(0, 50), f(0, 0);
    for (const QVector<QPointF> &out :
         {ItemPointsResize::resizeRotatedPoints(n, o, f, 0, kRectPoints, 16),
          ItemPointsResize::resizeRotatedPointsAverage(n, o, f, 0, kRectPoints, 16),
          ItemPointsResize::resizeRotatedPointsKeepCenter(n, o, f, 0, kRectPoints, 16),
          ItemPointsResize::scalePointsFromFirst(n, o, f, 0, kRectPoints, 16)})
        QVERIFY(sameResizedPoints(out, kRectPoints));
    QVector<QPointF> inPlace = kRectPoints;
    // The in-place variant has no result to return, so it works on a copy that must come out
    // unchanged.
    ItemPointsResize::resizePointsInPlace(n, o, f, 0, inPlace, 16);
    QCOMPARE(inPlace, kRectPoints);
}

OCUVI_TEST_CLASS(TestItemPointsResize)
#include "tst_itempointsresize.moc"
