/*
 * Checks the arithmetic between logical, device and scene coordinates, and what the sampler does
 * with a pending start point. The start point set by a caller stays pending until points are
 * collected, and collecting uses it up even when nothing is found. Only the last test needs a real
 * view; the others do without one.
 */
#include "TestSuite.h"
#include "VyoPainterBase/model/utils/MouseMovePointSampler.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QtTest>

using namespace VyoPainterBase;

// The start of a straight segment in device pixels, the view's scene step,
// and the fetch of recorded positions, which X11 does not keep.
class TestMoveSampler : public QObject
{
    Q_OBJECT

private slots:
    void devicePoints_data();
    void devicePoints();
    void fetchFindsNoRecordedPoints();
    void sceneStepOfTheView();
};

void TestMoveSampler::devicePoints_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("logical");
    QTest::addColumn<QPoint>("device");
    // Coordinates round to the nearest pixel after scaling: at 2.0, 10.4 becomes 20.8 and 10.6
    // becomes 21.2, and both end at 21.
    QTest::newRow("ratio 1") << 1.0 << QPointF(10.4, 10.6) << QPoint(10, 11);
    QTest::newRow("ratio 2") << 2.0 << QPointF(10.4, 10.6) << QPoint(21, 21);
    QTest::newRow("ratio 1.5") << 1.5 << QPointF(10.4, 10.6) << QPoint(16, 16);
    QTest::newRow("left of the screen") << 2.0 << QPointF(-10, 5) << QPoint(-20, 10);
}

void TestMoveSampler::devicePoints()
{
    QFETCH(double, scale);
    QFETCH(QPointF, logical);
    QFETCH(QPoint, device);
    MouseMovePointSampler sampler;
    sampler.attachView(nullptr, scale);
    QCOMPARE(sampler.toDevicePoint(logical), device);
    sampler.setStartPoint(sampler.toDevicePoint(logical));
    QCOMPARE(sampler.startPoint(), device);
    QVERIFY(sampler.isStartPending());
    const QVector<TimedLogicalPoint> back = sampler.toLogicalPoints({{device, 7}});
    // The way back only divides, so the rounding stays: 21 / 2 gives 10.5 and not the 10.4 put in.
    QCOMPARE(back.first().position, QPointF(device) / scale);
    QCOMPARE(back.first().time, 7u);
}

void TestMoveSampler::fetchFindsNoRecordedPoints()
{
    MouseMovePointSampler sampler;
    sampler.setStartPoint(QPoint(3, 4));
    // The list starts with an entry so that an empty result proves it was cleared.
    QVector<TimedDevicePoint> out{{QPoint(1, 1), 1}};
    sampler.collectMovePoints({QPoint(30, 40), 5}, out);
    QVERIFY(out.isEmpty());
    QVERIFY(!sampler.isStartPending());
}

void TestMoveSampler::sceneStepOfTheView()
{
    QGraphicsScene scene(0, 0, 2000, 2000);
    QGraphicsView view(&scene);
    view.resize(400, 300);
    // At a zoom of 2, one view pixel spans half a scene unit.
    view.scale(2, 2);
    MouseMovePointSampler sampler;
    sampler.attachView(&view, 1.0);
    QCOMPARE(sampler.sceneStep(), QPointF(0.5, 0.5));
}

OCUVI_TEST_CLASS(TestMoveSampler)
#include "tst_movesampler.moc"
