/*
 * Builds marker strokes and checks which samples they keep, how wide they are to draw and to hit,
 * how they are erased and how large their record is. A helper takes a list of positions through
 * the usual order: start point, further points, then the geometry update that the path and shape
 * checks follow. Erasing needs a board for its controller, and the last slot draws a marker by a
 * whole gesture on one.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataMarkpen.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QtTest>

#include <limits>
#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

// Needs at least one position. With exactly one, addPoints() gets an empty list, which is how the
// erasing test makes a dot. The markers built here share one id.
std::unique_ptr<Vpb::ItemDataMarkpen> markerThrough(const QVector<QPointF> &points, int width = 3,
                                                    const QVector<qreal> &dashes = {})
{
    auto marker = std::make_unique<Vpb::ItemDataMarkpen>(Vpb::ItemTypeMarkpen, Vpb::VyoXUuid(1, 0, 0, 31), 4, width,
                                                         Qt::yellow, dashes);
    marker->startPoint(TestBoard::sample(points.first()));
    QVector<Vpb::VyoXTabletPoint> rest;
    for (const QPointF &point : points.mid(1))
        rest.append(TestBoard::sample(point));
    marker->addPoints(rest);
    marker->updateGeometry();
    return marker;
}

QVector<QPointF> horizontal(double fromX, double toX, double step, double y = 50)
{
    QVector<QPointF> points;
    // The small allowance keeps the last point despite rounding in the repeated addition: 10 to
    // 110 by 10 gives 11 points.
    for (double x = fromX; x <= toX + 1e-9; x += step)
        points.append(QPointF(x, y));
    return points;
}

} // namespace

class TestMarkpen : public QObject
{
    Q_OBJECT

private slots:
    void clickLeavesADot();
    void repeatedPositionsAreSkipped();
    void widthAndHitShape();
    void invalidSampleStopsTheMarker();
    void erasing();
    void recordHoldsTheInputPoints();
    void drawnOnTheBoard();
};

void TestMarkpen::clickLeavesADot()
{
    auto marker = markerThrough({{20, 20}, {20, 20}}, 3, {4, 2});
    const QVector<Vpb::VyoXTabletPoint> points = marker->getPoints();
    QCOMPARE(points.size(), 2);
    // A stroke that never moved gets a second point 0.1 to the right, so that it has a length to
    // draw.
    QCOMPARE(points.at(1).pos(), QPointF(20.1, 20));
    // The dash pattern passed in above is dropped for a dot.
    QCOMPARE(marker->isDashed(), 0);
    QVERIFY(!marker->getMarkPath().isEmpty());
}

void TestMarkpen::repeatedPositionsAreSkipped()
{
    // Kept are (0, 0), (10, 0) and (20, 0); the other three repeat the point before them, exactly
    // or within 5e-7.
    auto marker = markerThrough({{0, 0}, {0, 5e-7}, {10, 0}, {10, 0}, {10 + 5e-7, 0}, {20, 0}});
    QCOMPARE(marker->getPoints().size(), 3);
}

void TestMarkpen::widthAndHitShape()
{
    auto marker = markerThrough(horizontal(10, 110, 10), 3);
    // The marker is drawn at twice the nominal width.
    QCOMPARE(marker->markerWidth(), 6);
    QGraphicsItem *view = marker->getGraphicsItem();
    QVERIFY(view);
    const QRectF hit = view->shape().boundingRect();
    // The hit shape is three times the drawn width, 9 to each side of y 50: a point at 58 is
    // inside, one at 60 outside.
    QVERIFY(std::abs(hit.height() - 18.0) < 0.5);
    QVERIFY(view->shape().contains(QPointF(60, 58)));
    QVERIFY(!view->shape().contains(QPointF(60, 60)));
}

void TestMarkpen::invalidSampleStopsTheMarker()
{
    auto marker = std::make_unique<Vpb::ItemDataMarkpen>(Vpb::ItemTypeMarkpen, Vpb::VyoXUuid(1, 0, 0, 32), 4, 3,
                                                         Qt::yellow, QVector<qreal>());
    marker->startPoint(TestBoard::sample({0, 0}));
    // The valid (10, 0) ahead of the bad sample is not kept either, and the (20, 0) of the next
    // call comes too late: one point remains.
    marker->addPoints({TestBoard::sample({10, 0}), TestBoard::sample({std::numeric_limits<double>::quiet_NaN(), 0})});
    marker->addPoints({TestBoard::sample({20, 0})});
    QCOMPARE(marker->getPoints().size(), 1);
    marker->updateGeometry();
    QVERIFY(!marker->isModified());
}

void TestMarkpen::erasing()
{
    TestBoard board;
    QPointer<Vpb::BoardControl> controller(&board.controller());
    // Starts as true so that the first check proves the call itself writes false.
    bool erased = true;
    // A graze that contains no sample of the curve leaves the marker whole.
    auto grazed = markerThrough(horizontal(10, 110, 10));
    QPainterPath graze;
    // Begins 0.3 below the centre line at y 50, so it covers part of the 6 wide stroke but none of
    // its curve samples.
    graze.addRect(QRectF(40, 50.3, 20, 10));
    QVERIFY(grazed->eraseByPath(controller, graze, erased).isEmpty());
    QVERIFY(!erased);
    // A cut across the middle: two markers, new ids, the old layer.
    auto cut = markerThrough(horizontal(10, 110, 10));
    QPainterPath across;
    across.addRect(QRectF(55, 30, 10, 40));
    const QList<QPointer<Vpb::BaseItemData>> pieces = cut->eraseByPath(controller, across, erased);
    QVERIFY(erased);
    QCOMPARE(pieces.size(), 2);
    for (const QPointer<Vpb::BaseItemData> &piece : pieces) {
        QVERIFY(qobject_cast<Vpb::ItemDataMarkpen *>(piece.data()));
        QVERIFY(piece->getId() != cut->getId());
        QCOMPARE(piece->getZValue(), cut->getZValue());
    }
    // The cut runs from x 55 to 65; each bound leaves one unit for the spacing of the curve
    // samples.
    QVERIFY(pieces.first()->getPoints().last().pos().x() < 56);
    QVERIFY(pieces.last()->getPoints().first().pos().x() > 64);
    // The pieces belong to the caller, who has to delete them if they do not go onto a board.
    qDeleteAll(pieces);
    // A dot goes when covered and stays when beside the eraser.
    auto dot = markerThrough({{200, 200}});
    QPainterPath cover;
    cover.addEllipse(QPointF(200, 200), 8, 8);
    // An empty list has two meanings, told apart by the flag: with true the whole marker is gone,
    // with false it was not touched.
    QVERIFY(dot->eraseByPath(controller, cover, erased).isEmpty());
    QVERIFY(erased);
    QPainterPath beside;
    beside.addEllipse(QPointF(230, 200), 8, 8);
    dot->eraseByPath(controller, beside, erased);
    QVERIFY(!erased);
}

void TestMarkpen::recordHoldsTheInputPoints()
{
    auto shortMarker = markerThrough(horizontal(10, 30, 10));
    auto longMarker = markerThrough(horizontal(10, 60, 10));
    auto recordSize = [](Vpb::ItemDataMarkpen &marker) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        marker.writeData(out, 0, 1280, 720);
        return bytes.size();
    };
    // The strokes have 3 and 6 points, so the common part of the record cancels out and 8 bytes
    // per point remain. Curve samples in the record would make the difference larger.
    QCOMPARE(recordSize(*longMarker) - recordSize(*shortMarker), 3 * 8);
    QCOMPARE(longMarker->getPoints().size(), 6);
}

void TestMarkpen::drawnOnTheBoard()
{
    TestBoard board;
    const int gesture = 4;
    board.begin(gesture, Vpb::ItemTypeMarkpen, {100, 100});
    for (int i = 1; i <= 10; ++i)
        board.move(gesture, {100.0 + i * 10, 100.0}, 0, i * 20);
    board.end(gesture);
    auto *marker = qobject_cast<Vpb::ItemDataMarkpen *>(board.item(Vpb::VyoXUuid(1, 0, 0, 77)));
    QVERIFY(marker);
    QVERIFY(marker->isModified());
    // Two points would be no more than the dot of a click.
    QVERIFY(marker->getPoints().size() > 2);
    const QImage picture = paintedItem(*marker->getGraphicsItem(), {300, 200}, Qt::white);
    // The stroke runs from x 100 to 200 at y 100, so this pixel lies in its middle.
    QVERIFY(picture.pixelColor(150, 100) != QColor(Qt::white));
}

OCUVI_TEST_CLASS(TestMarkpen)
#include "tst_markpen.moc"
