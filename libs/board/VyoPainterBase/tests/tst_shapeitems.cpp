/*
 * Checks the geometry of board items drawn from a first point: ellipses, rectangles, lines and a
 * chalk stroke, plus a page marker that writes no record. The items are built on the stack without
 * a board, fed through startPoint and addPoints, and read back as points, rectangles or paths.
 * Tests that compare bounding rectangles call updateGeometry once the samples are in. Qt Test runs
 * a slot ending in _data first, then the slot it is named after once per row.
 */
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"
#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"
#include "VyoPainterBase/model/itemData/ItemDataExtremePage.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataSimpleLine.h"

#include <QGraphicsItem>
#include <QtTest>

#include <limits>
#include <memory>

using namespace VyoPainterBase;

namespace {

// The second and third arguments are the same for every sample, so differences between results
// come from the position alone.
VyoXTabletPoint shapeSample(const QPointF &at)
{
    return VyoXTabletPoint(at, 0, QPointF());
}

QVector<VyoXTabletPoint> shapeSamples(const QVector<QPointF> &positions)
{
    QVector<VyoXTabletPoint> samples;
    for (const QPointF &position : positions)
        samples.append(shapeSample(position));
    return samples;
}

QVector<QPointF> positionsOf(const QVector<VyoXTabletPoint> &samples)
{
    QVector<QPointF> positions;
    for (const VyoXTabletPoint &sample : samples)
        positions.append(sample.pos());
    return positions;
}

// Left, top, width and height are compared separately, so the right and bottom edges may be off by
// up to twice the tolerance. A NaN in either rectangle makes the result false.
bool nearRect(const QRectF &actual, const QRectF &expected, double tolerance)
{
    return std::abs(actual.left() - expected.left()) <= tolerance
        && std::abs(actual.top() - expected.top()) <= tolerance
        && std::abs(actual.width() - expected.width()) <= tolerance
        && std::abs(actual.height() - expected.height()) <= tolerance;
}

} // namespace

// Ellipses, rectangles and straight lines dragged out from a first point.
class TestShapeItems : public QObject
{
    Q_OBJECT

private slots:
    void ellipseRectangles_data();
    void ellipseRectangles();
    void twoPointShapesNeverCollapse();
    void rectangleKeepsItsCornerOrder();
    void rectangleViewCoversItsStroke_data();
    void rectangleViewCoversItsStroke();
    void rotatedLineBounds();
    void shapesAreErasedWhole();
    void invalidSamplesChangeNothing();
    void pageMarkerHasNoRecord();
};

// Every row starts at (100, 100). The outer list of moves holds one entry per addPoints call and
// the inner list that call's samples, which lets the rows tell several moves from one batch.
void TestShapeItems::ellipseRectangles_data()
{
    QTest::addColumn<bool>("fromCenter");
    QTest::addColumn<QVector<QVector<QPointF>>>("moves");
    QTest::addColumn<QRectF>("rect");

    const QVector<QVector<QPointF>> noMoves;
    // Without a move the ellipse is 2 by 2, from the start to (102, 102).
    QTest::newRow("click only") << false << noMoves << QRectF(100, 100, 2, 2);
    QTest::newRow("corner to corner") << false << QVector<QVector<QPointF>>{{{130, 120}}} << QRectF(100, 100, 30, 20);
    // The start is the centre: 30 across and 20 down become half the size, so the rectangle begins
    // at (70, 80) and measures 60 by 40.
    QTest::newRow("from the centre") << true << QVector<QVector<QPointF>>{{{130, 120}}} << QRectF(70, 80, 60, 40);
    QTest::newRow("towards the upper left") << false << QVector<QVector<QPointF>>{{{70, 80}}}
                                            << QRectF(70, 80, 30, 20);
    // Only x is close to the start (1 away), yet both coordinates move on by 2: (101, 150) becomes
    // (103, 152), hence 3 by 52.
    QTest::newRow("one close sample moves on") << false << QVector<QVector<QPointF>>{{{101, 150}}}
                                               << QRectF(100, 100, 3, 52);
    // With two samples in the batch the last one is taken unmoved although it lies on the start,
    // so the rectangle is empty and the outline checks are skipped for this row.
    QTest::newRow("a batch is used as it is") << false << QVector<QVector<QPointF>>{{{130, 130}, {100, 100}}}
                                              << QRectF(100, 100, 0, 0);
    // The second call replaces the end that the first one set at (150, 150).
    QTest::newRow("the last move counts") << false << QVector<QVector<QPointF>>{{{150, 150}}, {{130, 120}}}
                                          << QRectF(100, 100, 30, 20);
}

void TestShapeItems::ellipseRectangles()
{
    QFETCH(QVector<QVector<QPointF>>, moves);
    QFETCH(QRectF, rect);
    ItemDataEllipse ellipse(ItemTypeEllipse, VyoXUuid(1, 0, 0, 1), 1, 2, Qt::black, {});
    QFETCH(bool, fromCenter);
    ellipse.setDrawMode(fromCenter);
    ellipse.startPoint(shapeSample(QPointF(100, 100)));
    for (const QVector<QPointF> &move : moves)
        ellipse.addPoints(shapeSamples(move));
    ellipse.updateGeometry();

    QCOMPARE(ellipse.ellipseRect(), rect);
    // The scene points are the rectangle's upper left and lower right corners, not the dragged
    // points: a drag from (100, 100) to (70, 80) gives (70, 80) and (100, 100).
    QCOMPARE(ellipse.getScenePoints(), (QVector<QPointF>{rect.topLeft(), rect.bottomRight()}));
    QCOMPARE(ellipse.getOrigin(), rect.topLeft());
    QVERIFY(ellipse.isModified());
    // The stroked outline reaches half the width beyond the ellipse, and the
    // view's rectangle holds all the pen paints.
    if (!rect.isEmpty()) {
        // Width 2 adds 1 on every side, so the corner to corner row expects (99, 99) with 32 by
        // 22.
        QVERIFY(nearRect(ellipse.boundingRect(), rect.adjusted(-1, -1, 1, 1), 0.1));
        // 0.99 instead of 1 leaves a little slack, as contains fails on the smallest shortfall.
        QVERIFY(ellipse.getGraphicsItem()->boundingRect().contains(rect.adjusted(-0.99, -0.99, 0.99, 0.99)));
    }
}

// A second point that falls on the first is pushed away from it, by (1, 1) for the rectangle and
// by 0.1 in x for the line.
void TestShapeItems::twoPointShapesNeverCollapse()
{
    ItemDataRectangle rectangle(ItemTypeRectangle, VyoXUuid(1, 0, 0, 2), 1, 2, Qt::black, {});
    rectangle.startPoint(shapeSample(QPointF(10, 20)));
    QCOMPARE(positionsOf(rectangle.getPoints()), (QVector<QPointF>{{10, 20}, {11, 21}}));
    // A distance of 0.0000005 still counts as lying on the start. The offset is added to the
    // sample, not to the start, so y ends at 21.0000005.
    rectangle.addPoints(shapeSamples({{10, 20.0000005}}));
    QCOMPARE(positionsOf(rectangle.getPoints()), (QVector<QPointF>{{10, 20}, {11, 21.0000005}}));
    // updateGeometry has not run, and a click followed by a sample on the start leaves the item
    // unmodified.
    QVERIFY(!rectangle.isModified());

    ItemDataSimpleLine line(ItemTypeSimpleLine, VyoXUuid(1, 0, 0, 3), 1, 2, Qt::black, {});
    line.startPoint(shapeSample(QPointF(10, 20)));
    QCOMPARE(positionsOf(line.getPoints()), (QVector<QPointF>{{10, 20}, {10.1, 20}}));
    line.addPoints(shapeSamples({{10, 20}}));
    QCOMPARE(positionsOf(line.getPoints()), (QVector<QPointF>{{10, 20}, {10.1, 20}}));
    // A sample well away from the start is stored unchanged and replaces the pushed second point.
    line.addPoints(shapeSamples({{40, 60}}));
    QCOMPARE(positionsOf(line.getPoints()), (QVector<QPointF>{{10, 20}, {40, 60}}));
}

// The points stay in the order they were dragged, while the origin is the smallest corner, here
// the second point.
void TestShapeItems::rectangleKeepsItsCornerOrder()
{
    ItemDataRectangle rectangle(ItemTypeRectangle, VyoXUuid(1, 0, 0, 4), 1, 2, Qt::black, {});
    rectangle.startPoint(shapeSample(QPointF(200, 150)));
    rectangle.addPoints(shapeSamples({{50, 40}}));
    rectangle.updateGeometry();
    QCOMPARE(positionsOf(rectangle.getPoints()), (QVector<QPointF>{{200, 150}, {50, 40}}));
    QCOMPARE(rectangle.getOrigin(), QPointF(50, 40));
    QVERIFY(rectangle.isModified());
    // 150 by 110 from (50, 40), widened by half the pen width of 2 on every side.
    QVERIFY(nearRect(rectangle.boundingRect(), QRectF(49, 39, 152, 112), 0.05));

    // Moving the origin from (50, 40) to (60, 40) shifts both points by 10 in x, and the bounds
    // follow without another updateGeometry.
    rectangle.setPos(QPointF(60, 40));
    QCOMPARE(rectangle.getScenePoints(), (QVector<QPointF>{{210, 150}, {60, 40}}));
    QVERIFY(nearRect(rectangle.boundingRect(), QRectF(59, 39, 152, 112), 0.05));
}

void TestShapeItems::rectangleViewCoversItsStroke_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("width");
    QTest::newRow("drawn down and right") << QPointF(10, 20) << QPointF(110, 70) << 2;
    QTest::newRow("drawn up and left") << QPointF(300, 200) << QPointF(-40.5, 12.25) << 3;
    // The rectangle has no height, so the view's height can come only from the pen.
    QTest::newRow("flat") << QPointF(10, 20) << QPointF(90, 20) << 2;
    QTest::newRow("thin pen") << QPointF(0, 0) << QPointF(7, 9) << 1;
    // The pen is twice as wide as the rectangle's 20, so the strokes of opposite edges overlap.
    QTest::newRow("wide pen") << QPointF(500, 400) << QPointF(520, 460) << 40;
}

// The view's area is its drawn stroke's, and a hit finds the stroke with a
// margin of 12 around it, after every reshape.
void TestShapeItems::rectangleViewCoversItsStroke()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, width);
    ItemDataRectangle rectangle(ItemTypeRectangle, VyoXUuid(1, 0, 0, 9), 1, width, Qt::black, {});
    rectangle.startPoint(shapeSample(from));
    // A first 5 by 5 shape gives the view an outline that would be stale after the second drag.
    rectangle.addPoints(shapeSamples({from + QPointF(5, 5)}));
    rectangle.updateGeometry();
    const QGraphicsItem *view = rectangle.getGraphicsItem();
    // Asked for once, the outline still follows the next reshape.
    QVERIFY(!view->shape().isEmpty());
    rectangle.addPoints(shapeSamples({to}));
    rectangle.updateGeometry();
    QPainterPath drawn;
    // The corners stay in drag order, so the up and left row has a width of -340.5. Comparing
    // paths compares their elements in order, which makes the starting corner and the direction
    // matter.
    drawn.addRect(QRectF(view->mapFromScene(from), view->mapFromScene(to)));
    QVERIFY(nearRect(view->boundingRect(), BaseItemData::strokePath(drawn, width).controlPointRect(), 1e-9));
    // The hit outline is stroked at the pen width plus 12: a pen of 2 gives 14, which is 7 to
    // either side of the centre line.
    QCOMPARE(view->shape(), BaseItemData::strokePath(drawn, width + 12));
}

void TestShapeItems::rotatedLineBounds()
{
    ItemDataSimpleLine line(ItemTypeSimpleLine, VyoXUuid(1, 0, 0, 5), 1, 4, Qt::black, {});
    line.startPoint(shapeSample(QPointF(0, 0)));
    line.addPoints(shapeSamples({{10, 0}}));
    line.updateGeometry();
    // Half the width of 4 is added at the ends too, so x runs from -2 to 12 and y from -2 to 2.
    QVERIFY(nearRect(line.boundingRect(), QRectF(-2, -2, 14, 4), 0.05));
    // The line turns about its middle (5, 0), which swaps the extents: x from 3 to 7, y from -7 to
    // 7.
    line.setRotation(90);
    QVERIFY2(nearRect(line.boundingRect(), QRectF(3, -7, 4, 14), 0.05),
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(line.boundingRect().x())
                            .arg(line.boundingRect().y())
                            .arg(line.boundingRect().width())
                            .arg(line.boundingRect().height())));
    const QVector<ContourPointPair> pairs = line.getContourPoints();
    QCOMPARE(pairs.size(), 4);
    // The box point leaves out the pen: the start (0, 0) turned about (5, 0) lands on (5, -5),
    // where the stroke itself reaches -7.
    QVERIFY(std::abs(pairs.at(0).boxPoint.x() - 5) < 1e-4 && std::abs(pairs.at(0).boxPoint.y() + 5) < 1e-4);
}

// An empty list means that no remainder is left, and the flag tells whether the path hit. The
// shapes have been given no points, so the touch at the origin meets their initial geometry.
void TestShapeItems::shapesAreErasedWhole()
{
    QPainterPath touch;
    touch.addRect(QRectF(0, 0, 3, 3));
    ItemDataEllipse ellipse(ItemTypeEllipse, VyoXUuid(1, 0, 0, 6), 1, 2, Qt::black, {});
    ItemDataRectangle rectangle(ItemTypeRectangle, VyoXUuid(1, 0, 0, 7), 1, 2, Qt::black, {});
    ItemDataSimpleLine line(ItemTypeSimpleLine, VyoXUuid(1, 0, 0, 8), 1, 2, Qt::black, {});
    for (BaseItemData *shape : QList<BaseItemData *>{&ellipse, &rectangle, &line}) {
        bool erased = false;
        QVERIFY(shape->eraseByPath(nullptr, touch, erased).isEmpty());
        QVERIFY(erased);
        // The flag is still true from the call before, so eraseByPath has to reset it itself when
        // the path is empty.
        QVERIFY(shape->eraseByPath(nullptr, QPainterPath(), erased).isEmpty());
        QVERIFY(!erased);
    }
}

// Samples with a NaN or infinite coordinate, or one just beyond 20000000 in either direction, are
// dropped.
void TestShapeItems::invalidSamplesChangeNothing()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ItemDataEllipse ellipse(ItemTypeEllipse, VyoXUuid(1, 0, 0, 9), 1, 2, Qt::black, {});
    ellipse.startPoint(shapeSample(QPointF(10, 10)));
    // One bad coordinate discards the whole sample; the valid y of 40 is not used.
    ellipse.addPoints(shapeSamples({{nan, 40}}));
    ellipse.addPoints(shapeSamples({{40, 20000001}}));
    // A refused start does not restart the ellipse, which keeps the 2 by 2 of its first click.
    ellipse.startPoint(shapeSample(QPointF(std::numeric_limits<double>::infinity(), 0)));
    QCOMPARE(ellipse.ellipseRect(), QRectF(10, 10, 2, 2));

    ItemDataSimpleLine line(ItemTypeSimpleLine, VyoXUuid(1, 0, 0, 10), 1, 2, Qt::black, {});
    line.startPoint(shapeSample(QPointF(nan, nan)));
    // Both points stay at the origin, without the 0.1 that an accepted start adds.
    QCOMPARE(positionsOf(line.getPoints()), (QVector<QPointF>{{0, 0}, {0, 0}}));

    // A chalk stroke keeps the good samples of a batch and drops the others;
    // a batch of bad ones alone changes nothing, its path included.
    ItemDataChalk chalk(ItemTypeChalk, VyoXUuid(1, 0, 0, 12), 1, 2, Qt::white, {});
    chalk.startPoint(shapeSample(QPointF(nan, 0)));
    QVERIFY(chalk.getPoints().isEmpty());
    chalk.startPoint(shapeSample(QPointF(10, 10)));
    chalk.addPoints(shapeSamples({{20, 10}, {nan, 10}, {30, std::numeric_limits<double>::infinity()},
                                  {-20000000.5, 0}, {40, 10}}));
    // The path is copied before the bad batch, so a rebuilt or extended path would show up in the
    // comparison.
    const QPainterPath before = chalk.getScenePath();
    chalk.addPoints(shapeSamples({{nan, nan}, {0, 20000001}}));
    QCOMPARE(positionsOf(chalk.getPoints()), (QVector<QPointF>{{10, 10}, {20, 10}, {40, 10}}));
    QCOMPARE(chalk.getScenePath(), before);
}

void TestShapeItems::pageMarkerHasNoRecord()
{
    ItemDataExtremePage marker(VyoXUuid(1, 0, 0, 11));
    QCOMPARE(marker.getItemType(), int(ItemTypeExtremePage));
    QByteArray bytes;
    // The stream writes straight into the array, so an empty array afterwards shows that
    // writeCommon wrote nothing.
    QDataStream out(&bytes, QIODevice::WriteOnly);
    quint16 index = 0;
    int order = 0;
    marker.writeCommon(out, index, order, 0, 1280, 720, true);
    QVERIFY(bytes.isEmpty());
}

// The moc file included after this line holds the meta-object code for the Q_OBJECT class defined
// in this source; without it the test would not link.
OCUVI_TEST_CLASS(TestShapeItems)

#include "tst_shapeitems.moc"
