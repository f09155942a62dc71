/*
 * Checks the pen stroke from raw samples to its stored record, first in the curve generator alone
 * and then in the stroke item that is drawn, erased and written. The helpers build strokes from
 * plain points, passing the first to startPoint() and the rest to a single addPoints() call, with
 * updateGeometry() closing the stroke unless a test wants it still open. That split matters,
 * because the generator treats samples that arrive together differently from samples that arrive
 * one by one. Painting is judged by counting or comparing pixels, and the record by reading its
 * bytes back.
 */
#include "BoardFixture.h"
#include "BoardRecordReader.h"
#include "BoardSceneFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/utils/BezierCurveMPGenerator.h"
#include "VyoPainterBase/view/itemView/ItemViewTraceline.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <limits>
#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

// Needs at least one point, since first() is called unchecked. The caller owns the stroke. Passing
// finish as false leaves it open, for tests that go on adding samples or filter them.
std::unique_ptr<Vpb::ItemDataTraceline> strokeThrough(const QVector<QPointF> &points, const QVector<qreal> &dashes = {},
                                                      bool finish = true)
{
    auto stroke = std::make_unique<Vpb::ItemDataTraceline>(Vpb::ItemTypeTraceLine, Vpb::VyoXUuid(1, 0, 0, 5), 1, 4,
                                                           Qt::black, dashes);
    stroke->startPoint(TestBoard::sample(points.first()));
    QVector<Vpb::VyoXTabletPoint> rest;
    for (int index = 1; index < points.size(); ++index)
        rest.append(TestBoard::sample(points.at(index)));
    stroke->addPoints(rest);
    if (finish)
        stroke->updateGeometry();
    return stroke;
}

// The end is included. The small allowance keeps rounding in the repeated additions from dropping
// the last point: 0 to 200 in steps of 10 gives 21 points. The step must be positive or the loop
// does not end.
QVector<QPointF> along(double fromX, double toX, double y, double step)
{
    QVector<QPointF> points;
    for (double x = fromX; x <= toX + 1e-9; x += step)
        points.append(QPointF(x, y));
    return points;
}

QPainterPath rectangleEraser(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

} // namespace

// The pen stroke: smoothing while it is drawn, the finished path, the
// straight segment of Shift, freezing on a bad sample, erasing and its
// record.
class TestTraceline : public QObject
{
    Q_OBJECT

private slots:
    void generatorSequences();
    void settingsBelongToEachGenerator();
    void coincidingSamplesMakeADot();
    void shiftSegmentSamples();
    void badSampleFreezes_data();
    void badSampleFreezes();
    void paintsItsCurve();
    void exposedPartPaintsTheSame();
    void erase_data();
    void erase();
    void recordStoresTheMove();
};

// One sample is a dot; two in one call keep both as control points, in two
// calls only the first; a slow stroke holds no tip back, a fast one holds at
// most 8 control points and commits up to the midpoint before them.
void TestTraceline::generatorSequences()
{
    Vpb::BezierCurveMPGenerator dot;
    QRectF changed;
    dot.addPoint({5, 5}, changed);
    // The changed area is an output argument. For a single sample it is a unit square at the
    // sample, not an empty rectangle, so there is something to repaint.
    QCOMPARE(changed, QRectF(5, 5, 1, 1));
    QVERIFY(dot.smoothedPoints().isEmpty());
    QCOMPARE(dot.currentPath().elementCount(), 3);

    Vpb::BezierCurveMPGenerator oneCall;
    oneCall.addPoints({{0, 0}, {10, 0}}, changed);
    QCOMPARE(oneCall.controlPoints().size(), 2);
    Vpb::BezierCurveMPGenerator twoCalls;
    twoCalls.addPoint({0, 0}, changed);
    twoCalls.addPoint({10, 0}, changed);
    QCOMPARE(twoCalls.controlPoints().size(), 1);

    Vpb::BezierCurveMPGenerator slow;
    slow.setPenWidth(4);
    // Samples 1 unit apart count as slow, so nothing is held back as a tip.
    slow.addPoints(along(0, 10, 0, 1), changed);
    QVERIFY(slow.pathFor(4).isEmpty());

    Vpb::BezierCurveMPGenerator fast;
    fast.addPoints(along(0, 200, 0, 10), changed);
    const QPainterPath tip = fast.pathFor(4);
    QVERIFY(!tip.isEmpty());
    // The bound works out at 130. With samples every 10 units the last eight are 130 to 200, so a
    // path committed up to the midpoint before them ends near 125.
    QVERIFY(fast.currentPath().currentPosition().x() < 200 - 8 * 10 + 10);
    // Switching the tip off takes effect at once on samples already added.
    fast.setTipEnabled(false);
    QVERIFY(fast.pathFor(4).isEmpty());

    // A finish before any sample draws a dot there.
    Vpb::BezierCurveMPGenerator empty;
    QRectF dotChanged;
    empty.finish({7, 8}, dotChanged);
    QCOMPARE(dotChanged, QRectF(7, 8, 1, 1));
    // The position given to finish() is also kept as a raw point, so the dot can be built again
    // from the raw points.
    QCOMPARE(empty.rawPoints(), QVector<QPointF>{QPointF(7, 8)});
}

// A stroke kind with its own settings (a highlighter holds no tip back)
// changes neither the process default nor a generator made after it.
void TestTraceline::settingsBelongToEachGenerator()
{
    // A copy taken first, so that a later change to the process default would show up in the
    // comparisons.
    const Vpb::SmoothingSettings before = Vpb::smoothingSettings();
    Vpb::BezierCurveMPGenerator highlighter;
    // The third value, 0, is the one read back as maxTipPoints at the end of the test.
    highlighter.setSmoothingSettings(Vpb::SmoothingSettings(1, 6, 0, 0.25, 0.5, 2.0, 4));
    const auto stroke = strokeThrough(along(0, 100, 0, 10));
    QCOMPARE(Vpb::smoothingSettings().maxTipPoints, before.maxTipPoints);
    QCOMPARE(Vpb::smoothingSettings().slowSegmentLength, before.slowSegmentLength);

    QRectF changed;
    highlighter.addPoints(along(0, 200, 0, 10), changed);
    // The pen below gets the same fast samples and does hold a tip, so the settings alone make the
    // difference.
    QVERIFY(highlighter.pathFor(4).isEmpty());
    Vpb::BezierCurveMPGenerator pen;
    QCOMPARE(pen.settings().maxTipPoints, before.maxTipPoints);
    pen.addPoints(along(0, 200, 0, 10), changed);
    QVERIFY(!pen.pathFor(4).isEmpty());
    // A copy keeps its source's settings.
    std::unique_ptr<Vpb::ICurveGenerator> copy(highlighter.clone());
    QCOMPARE(static_cast<Vpb::BezierCurveMPGenerator *>(copy.get())->settings().maxTipPoints, 0);
}

void TestTraceline::coincidingSamplesMakeADot()
{
    for (const QVector<qreal> &dashes : {QVector<qreal>{}, QVector<qreal>{8, 4}}) {
        auto stroke = strokeThrough({{30, 30}, {30, 30}, {30, 30}}, dashes);
        // Three samples on one spot do not count as coinciding here, while a first sample on its
        // own does, further down. This call therefore cannot be used to find every stroke that
        // looks like a dot.
        QVERIFY(stroke->allPointsCoincide() == false);
        QVERIFY(!stroke->getTracePath().isEmpty());
        auto *view = dynamic_cast<Vpb::ItemViewTraceline *>(stroke->getItemView());
        // Even with a dash pattern the mode is 0, since a dot has no length to divide into dashes.
        QCOMPARE(view->getDashedMode(), 0);
    }
    // A stroke of its first sample alone is the tiny triangle.
    auto single = std::make_unique<Vpb::ItemDataTraceline>(0, Vpb::VyoXUuid(1, 0, 0, 6), 1, 4, Qt::black,
                                                           QVector<qreal>{8, 4});
    single->startPoint(TestBoard::sample({7, 7}));
    single->updateGeometry();
    QCOMPARE(single->getTracePath().elementCount(), 3);
    QVERIFY(single->allPointsCoincide());
}

void TestTraceline::shiftSegmentSamples()
{
    auto stroke = strokeThrough({{0, 0}, {0, 10}}, {}, false);
    // While Shift is held the segment can still change, so there is nothing to pass on yet.
    QVERIFY(stroke->filterPoint(TestBoard::sample({50, 10}), Qt::ShiftModifier).isEmpty());
    stroke->addPoint(TestBoard::sample({100, 10}));
    // The first call without Shift settles the segment, here from (0, 10) to (100, 10), and
    // returns the samples that stand for it.
    const QVector<Vpb::VyoXTabletPoint> sent = stroke->filterPoint(TestBoard::sample({100, 10}), 0);
    QCOMPARE(sent.size(), 7);
    // Two samples follow the start at 1 and 2 units, and five close the segment at 4, 3, 2, 1 and
    // 0 units before its end, which makes seven.
    const double distances[] = {1, 2, 96, 97, 98, 99, 100};
    for (int index = 0; index < 7; ++index)
        QVERIFY(std::abs(sent.at(index).x() - distances[index]) < 0.05);
    QCOMPARE(sent.first().pressure(), 1.0);
    // Shorter than 6 units the end goes alone.
    stroke->addPoints(sent);
    // The segment now starts at 100, where the sent samples ended, so it is only 4 units long.
    stroke->addPoint(TestBoard::sample({104, 10}));
    QCOMPARE(stroke->filterPoint(TestBoard::sample({104, 10}), 0).size(), 1);
}

void TestTraceline::badSampleFreezes_data()
{
    QTest::addColumn<QPointF>("bad");
    // The rows put the bad value in x or in y, so a check of one coordinate alone would not pass
    // them all.
    QTest::newRow("NaN") << QPointF(std::numeric_limits<double>::quiet_NaN(), 5);
    QTest::newRow("beyond the limit") << QPointF(20000001, 5);
    QTest::newRow("infinite") << QPointF(5, std::numeric_limits<double>::infinity());
}

void TestTraceline::badSampleFreezes()
{
    QFETCH(QPointF, bad);
    auto stroke = strokeThrough({{0, 0}, {10, 0}}, {}, false);
    stroke->addPoints({TestBoard::sample(bad)});
    // A sound sample after the bad one. It must be refused too, because the stroke stays frozen
    // and does not just skip the bad sample.
    stroke->addPoints({TestBoard::sample({20, 0})});
    stroke->updateGeometry();
    QCOMPARE(stroke->getPoints().size(), 2);
    // updateGeometry() on a frozen stroke does not mark it as modified.
    QVERIFY(!stroke->isModified());
    // A bad first sample leaves the stroke unstarted.
    auto unstarted = strokeThrough({bad, {1, 1}});
    // The sound second point is dropped as well, since there is no started stroke to add it to.
    QVERIFY(unstarted->getPoints().isEmpty());
}

void TestTraceline::paintsItsCurve()
{
    BoardSceneFixture fixture;
    const QRectF area(0, 0, 120, 60);
    for (const QVector<qreal> &dashes : {QVector<qreal>{}, QVector<qreal>{8, 8}}) {
        auto stroke = strokeThrough(along(10, 110, 30, 5), dashes);
        const QImage picture = fixture.render(stroke->getGraphicsItem(), area, Qt::white);
        QVERIFY(BoardSceneFixture::inkedPixels(picture, Qt::white) > 100);
        // The hit outline follows the finished path.
        QVERIFY(stroke->getGraphicsItem()->shape().contains(QPointF(60, 30)));
        // The line lies at y 30 and its width reaches only from 28 to 32, so a point 20 below is a
        // miss.
        QVERIFY(!stroke->getGraphicsItem()->shape().contains(QPointF(60, 50)));
    }
}

// The view paints only the pieces near the exposed area; within it the
// picture is the whole path's.
void TestTraceline::exposedPartPaintsTheSame()
{
    QVector<QPointF> loop;
    // The curve swings between x 50 and 350 and y 50 and 250 and crosses itself, so separate
    // stretches of the stroke can pass through the small area.
    for (int index = 0; index < 600; ++index)
        loop.append(QPointF(200 + 150 * std::sin(index * 0.03), 150 + 100 * std::sin(index * 0.05)));
    auto stroke = strokeThrough(loop, {}, false);
    QGraphicsItem *item = stroke->getGraphicsItem();
    const QRect area(180, 120, 60, 50);
    // Both pictures use the same clip and differ only in the exposed rectangle, so any difference
    // comes from the pieces the view chose to paint.
    auto paint = [&](const QRectF &exposed) {
        QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setClipRect(area);
        QStyleOptionGraphicsItem option;
        option.exposedRect = exposed;
        item->paint(&painter, &option, nullptr);
        return picture.copy(area);
    };
    const QImage part = paint(area);
    QCOMPARE(part, paint(item->boundingRect()));
    // Keeps two equally blank pictures from passing as a match.
    QVERIFY(BoardSceneFixture::inkedPixels(part, Qt::white) > 50);
}

void TestTraceline::erase_data()
{
    QTest::addColumn<QRectF>("eraser");
    QTest::addColumn<bool>("erased");
    QTest::addColumn<int>("pieces");
    QTest::newRow("covers") << QRectF(-20, -20, 200, 100) << true << 0;
    // The stroke runs from x 10 to 110 at y 30. Taking out 55 to 65 leaves a piece on either side.
    QTest::newRow("cuts the middle") << QRectF(55, 0, 10, 60) << true << 2;
    // The eraser begins at 95 and reaches past the end at 110, so only the left part remains.
    QTest::newRow("touches an end") << QRectF(95, 20, 40, 20) << true << 1;
    QTest::newRow("misses") << QRectF(0, 45, 120, 10) << false << 0;
}

void TestTraceline::erase()
{
    QFETCH(QRectF, eraser);
    QFETCH(bool, erased);
    QFETCH(int, pieces);
    TestBoard board;
    auto stroke = strokeThrough(along(10, 110, 30, 5));
    // Starts as the opposite of the expected answer, so the test fails if eraseByPath() does not
    // write the flag.
    bool wasErased = !erased;
    const QList<QPointer<Vpb::BaseItemData>> made =
        stroke->eraseByPath(&board.controller(), rectangleEraser(eraser), wasErased);
    QCOMPARE(wasErased, erased);
    QCOMPARE(made.size(), pieces);
    // Each piece is an item of its own with a new id, but keeps the stroke's place in the stacking
    // order. The test deletes the pieces itself.
    for (const QPointer<Vpb::BaseItemData> &piece : made) {
        QVERIFY(piece);
        QCOMPARE(piece->getItemType(), int(Vpb::ItemTypeTraceLine));
        QVERIFY(piece->getId() != stroke->getId());
        QCOMPARE(piece->getZValue(), stroke->getZValue());
        // QRectF::contains() counts the edge as inside, so for the middle cut a sample left at
        // exactly x 55 or 65 would fail.
        for (const Vpb::VyoXTabletPoint &point : piece->getPoints())
            QVERIFY(!eraser.contains(point.pos()));
        delete piece.data();
    }
    // A stroke of one place goes only under an eraser that covers it.
    auto dot = strokeThrough({{40, 40}});
    QVERIFY(dot->allPointsCoincide());
    // The dot is 4 wide, from 38 to 42 in both directions, and this square from 30 to 50 covers
    // all of it.
    dot->eraseByPath(&board.controller(), rectangleEraser(QRectF(30, 30, 20, 20)), wasErased);
    QVERIFY(wasErased);
    // This eraser starts at x 40 and covers only the right half of the dot, so it stays.
    dot->eraseByPath(&board.controller(), rectangleEraser(QRectF(40, 30, 20, 20)), wasErased);
    QVERIFY(!wasErased);
}

void TestTraceline::recordStoresTheMove()
{
    auto stroke = strokeThrough({{0, 0}, {640, 0}});
    // Returns the whole point list, or an empty one unless exactly one record was written. Index
    // and order start from 0 each time, so the records before and after the move can be compared.
    auto writeFirstX = [&]() {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        quint16 index = 0;
        int order = 0;
        stroke->writeCommon(out, index, order, 0, 1280.0, 720.0, false);
        const QVector<BoardRecord> records = BoardRecordReader::records(bytes);
        return records.size() == 1 ? BoardRecordReader::pointList(records.first().body, false) : PointListBody();
    };
    const PointListBody before = writeFirstX();
    QVERIFY(before.complete);
    QCOMPARE(before.width, quint8(4));
    QCOMPARE(before.points.size(), 2);
    // Coordinates are stored as fractions of the size passed in: 640 / 1280 is 0.5.
    QCOMPARE(before.points.at(1).x(), 0.5);
    stroke->setPos(stroke->pos() + QPointF(10, 0));
    const PointListBody after = writeFirstX();
    // The samples themselves are unchanged, so the record must add the item's position: 10 / 1280
    // is 0.0078125 more in x. The tolerance allows for rounding in the stored numbers.
    QVERIFY(std::abs(after.points.at(0).x() - (before.points.at(0).x() + 10.0 / 1280.0)) < 1e-6);
}

OCUVI_TEST_CLASS(TestTraceline)
#include "tst_traceline.moc"
