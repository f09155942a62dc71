/*
 * Feeds zigzag samples to the straight-line stroke generator and checks its control points,
 * segments and tip, partly side by side with the Bezier generator. One helper builds the points
 * and another sets up either generator with the same settings and pen width, so differences in the
 * result come from the generator or the mode. The last slot goes through a pen stroke item
 * instead, which is told to use straight segments before it gets its first point.
 */
#include "TestSuite.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/utils/BezierCurveMPGenerator.h"
#include "VyoPainterBase/model/utils/LineCurveMPGenerator.h"

#include <QtTest>

#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

const Vpb::SmoothingSettings kPenSettings(0, 6, 8, 0.25, 0.35, 1.5, 4);

// A fast zigzag: every step longer than the slow length.
QVector<QPointF> zigzag(int count, double step)
{
    // zigzag(3, 10) gives (0, 0), (10, 10), (20, 0). Neighbours lie step times the root of 2
    // apart, about 14.1 for step 10 and 1.41 for step 1.
    QVector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(QPointF(i * step, (i % 2) * step));
    return points;
}

template<typename Generator>
std::unique_ptr<Generator> generator(int mode)
{
    auto made = std::make_unique<Generator>();
    // Works on a copy, so the mode set here does not leak into the shared constant.
    Vpb::SmoothingSettings settings = kPenSettings;
    settings.mode = mode;
    made->setSmoothingSettings(settings);
    made->setPenWidth(4);
    return made;
}

} // namespace

class TestLineCurve : public QObject
{
    Q_OBJECT

private slots:
    void controlPointsByMode_data();
    void controlPointsByMode();
    void holdsBackLikeTheBezierGenerator();
    void tipAfterFinish();
    void twoSamples();
    void penStrokeTakesStraightSegments();
};

void TestLineCurve::controlPointsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("step");
    QTest::addColumn<QPointF>("secondControl");
    // Samples (0, 0), (s, s), (2s, 0): control point of the middle one.
    QTest::newRow("raw, fast") << 1 << 10.0 << QPointF(10, 10);
    // The mean of three samples: y is (0 + 10 + 0) / 3, and x is (0 + 10 + 20) / 3 = 10.
    QTest::newRow("mean, fast") << 0 << 10.0 << QPointF(10, 10.0 / 3);
    // Matches weights of 0.1, 0.8 and 0.1: y is 0.8 * 10 = 8, and x is 0.8 * 10 + 0.1 * 20 = 10.
    QTest::newRow("weighted, fast") << 2 << 10.0 << QPointF(10, 8);
    // With short steps the weighted mode gives the plain mean, (0 + 1 + 0) / 3.
    QTest::newRow("weighted, slow") << 2 << 1.0 << QPointF(1, 1.0 / 3);
    QTest::newRow("raw, slow") << 1 << 1.0 << QPointF(1, 1);
}

void TestLineCurve::controlPointsByMode()
{
    QFETCH(int, mode);
    QFETCH(double, step);
    QFETCH(QPointF, secondControl);
    auto line = generator<Vpb::LineCurveMPGenerator>(mode);
    QRectF changed;
    line->addPoints(zigzag(5, step), changed);
    // The first sample is taken as it is in every mode, so the stroke begins where the pen went
    // down.
    QCOMPARE(line->controlPoints().first(), QPointF(0, 0));
    QVERIFY(QLineF(line->controlPoints().at(1), secondControl).length() < 1e-9);
    // The committed path runs through the control points with straight lines.
    const QPainterPath path = line->currentPath();
    // QPainterPath stores quadratic curves as cubic ones too, so a single curve of either kind
    // would show up here.
    for (int i = 0; i < path.elementCount(); ++i)
        QVERIFY(!path.elementAt(i).isCurveTo());
    // A quadratic segment whose control point sits on its start is a straight line to its end.
    for (const Vpb::QuadSegment &segment : line->smoothedPoints())
        QCOMPARE(segment.control, segment.start);
}

// Same samples, same hold-back and changed rectangles; only the joins
// differ.
void TestLineCurve::holdsBackLikeTheBezierGenerator()
{
    auto line = generator<Vpb::LineCurveMPGenerator>(0);
    auto bezier = generator<Vpb::BezierCurveMPGenerator>(0);
    const QVector<QPointF> points = zigzag(20, 10);
    // Twenty points make six batches of three and a last one of two, as mid() stops at the end of
    // the list.
    for (int i = 0; i < points.size(); i += 3) {
        const QVector<QPointF> batch = points.mid(i, 3);
        QRectF lineChanged;
        QRectF bezierChanged;
        line->addPoints(batch, lineChanged);
        bezier->addPoints(batch, bezierChanged);
        QCOMPARE(lineChanged, bezierChanged);
        // Both generators must begin to show a tip at the same batch, not merely end up with one.
        QCOMPARE(line->pathFor(4).isEmpty(), bezier->pathFor(4).isEmpty());
    }
    QVERIFY(!line->pathFor(4).isEmpty());
    QCOMPARE(line->controlPoints().size(), bezier->controlPoints().size());
    QRectF lineChanged;
    QRectF bezierChanged;
    line->finish({300, 0}, lineChanged);
    bezier->finish({300, 0}, bezierChanged);
    QCOMPARE(lineChanged, bezierChanged);
    // Smoothing must not pull the end of the stroke away from the point given to finish().
    QCOMPARE(line->currentPath().currentPosition(), QPointF(300, 0));
    // clone() hands over a plain pointer that the caller owns.
    std::unique_ptr<Vpb::ICurveGenerator> copy(line->clone());
    QCOMPARE(copy->rawPoints(), line->rawPoints());
}

// The two generators part ways here: given more samples after finish(), the line generator still
// offers a tip path, while the Bezier generator returns an empty one.
void TestLineCurve::tipAfterFinish()
{
    auto line = generator<Vpb::LineCurveMPGenerator>(0);
    auto bezier = generator<Vpb::BezierCurveMPGenerator>(0);
    QRectF changed;
    line->addPoints(zigzag(10, 10), changed);
    bezier->addPoints(zigzag(10, 10), changed);
    line->finish({200, 0}, changed);
    bezier->finish({200, 0}, changed);
    const QVector<QPointF> more{{110, 0}, {120, 10}};
    line->addPoints(more, changed);
    bezier->addPoints(more, changed);
    QVERIFY(!line->pathFor(4).isEmpty());
    QVERIFY(bezier->pathFor(4).isEmpty());
}

// The number of segments depends on how the samples arrive. One by one, two samples give a single
// segment ending at (5, 5); in one batch they give two, the second of zero length at (5, 5).
void TestLineCurve::twoSamples()
{
    Vpb::LineCurveMPGenerator apart;
    QRectF changed;
    apart.addPoint({0, 0}, changed);
    apart.addPoint({5, 5}, changed);
    QCOMPARE(apart.smoothedPoints().size(), 1);
    QCOMPARE(apart.smoothedPoints().first().end, QPointF(5, 5));
    Vpb::LineCurveMPGenerator together;
    together.addPoints({{0, 0}, {5, 5}}, changed);
    const QVector<Vpb::QuadSegment> segments = together.smoothedPoints();
    QCOMPARE(segments.size(), 2);
    QCOMPARE(segments.at(1).start, QPointF(5, 5));
    QCOMPARE(segments.at(1).end, QPointF(5, 5));
}

void TestLineCurve::penStrokeTakesStraightSegments()
{
    Vpb::ItemDataTraceline stroke(Vpb::ItemTypeTraceLine, Vpb::VyoXUuid(1, 0, 0, 4), 1, 3, Qt::black, {});
    stroke.setStraightSegments(true);
    QVERIFY(stroke.hasStraightSegments());
    stroke.startPoint(Vpb::VyoXTabletPoint({0, 0}, 0, {}));
    QVector<Vpb::VyoXTabletPoint> samples;
    // The first zigzag point, (0, 0), was already passed to startPoint(), so it is left out here;
    // 1 + 11 gives the 12 points expected below.
    for (const QPointF &point : zigzag(12, 10).mid(1))
        samples.append(Vpb::VyoXTabletPoint(point, 0, {}));
    stroke.addPoints(samples);
    stroke.updateGeometry();
    QCOMPARE(stroke.getPoints().size(), 12);
    const QPainterPath path = stroke.getTracePath();
    QVERIFY(!path.isEmpty());
    // A restarted stroke keeps the kind of segments it was set up with.
    stroke.restartPoints();
    QVERIFY(stroke.hasStraightSegments());
}

OCUVI_TEST_CLASS(TestLineCurve)
#include "tst_linecurve.moc"
