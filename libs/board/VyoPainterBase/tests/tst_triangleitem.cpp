/*
 * Checks the triangle item, whose corners are the first three samples it is given. Most tests
 * build one directly from points and then look at its polygon, its hit shape, its erasing or the
 * length of its record. The last one draws it through the board's begin, move and end calls, to
 * show that a gesture gives the same kind of item.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/model/itemData/ItemDataTriangle.h"

#include <QBuffer>
#include <QDataStream>
#include <QGraphicsItem>
#include <QtTest>

#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

// Needs at least one point. It does not call updateGeometry(), so a test that wants that step does
// it itself.
std::unique_ptr<Vpb::ItemDataTriangle> triangleThrough(const QVector<QPointF> &points)
{
    auto triangle = std::make_unique<Vpb::ItemDataTriangle>(Vpb::ItemTypeTriangle, Vpb::VyoXUuid(1, 0, 0, 21), 2, 4,
                                                            Qt::red, QVector<qreal>());
    triangle->startPoint(TestBoard::sample(points.first()));
    QVector<Vpb::VyoXTabletPoint> rest;
    for (const QPointF &point : points.mid(1))
        rest.append(TestBoard::sample(point));
    triangle->addPoints(rest);
    return triangle;
}

QByteArray record(Vpb::ItemDataTriangle &triangle)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    triangle.writeData(out, 0, 1280, 720);
    return bytes;
}

} // namespace

class TestTriangleItem : public QObject
{
    Q_OBJECT

private slots:
    void verticesAndDegenerateForms_data();
    void verticesAndDegenerateForms();
    void widthChangeKeepsItsPlace();
    void hitShapes();
    void erasedWholeAndRecorded();
    void drawnOnTheBoard();
};

void TestTriangleItem::verticesAndDegenerateForms_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QPolygonF>("polygon");
    // A lone point is given a second corner 1 unit away in x and y and then returns to the start,
    // so the polygon is not empty.
    QTest::newRow("one point") << QVector<QPointF>{{10, 10}} << QPolygonF({{10, 10}, {11, 11}, {10, 10}});
    QTest::newRow("two points") << QVector<QPointF>{{10, 10}, {50, 20}} << QPolygonF({{10, 10}, {50, 20}, {10, 10}});
    // From the fourth point on, samples are ignored. With three real corners the first is not
    // repeated at the end.
    QTest::newRow("five points") << QVector<QPointF>{{10, 10}, {50, 20}, {30, 60}, {70, 70}, {90, 90}}
                                 << QPolygonF({{10, 10}, {50, 20}, {30, 60}});
}

void TestTriangleItem::verticesAndDegenerateForms()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QPolygonF, polygon);
    auto triangle = triangleThrough(points);
    QCOMPARE(triangle->trianglePolygon(), polygon);
    QVERIFY(triangle->vertices().size() <= 3);
    QCOMPARE(triangle->getPoints().size(), qMin(points.size(), 3));
}

void TestTriangleItem::widthChangeKeepsItsPlace()
{
    auto triangle = triangleThrough({{10, 10}, {50, 20}, {30, 60}});
    triangle->updateGeometry();
    QGraphicsItem *view = triangle->getGraphicsItem();
    QVERIFY(view);
    // Placed away from the origin, so that a position reset while the width changes would be
    // noticed.
    view->setPos(30, 40);
    const QRectF before = view->boundingRect();
    triangle->setLineWidth(12);
    QCOMPARE(view->pos(), QPointF(30, 40));
    QVERIFY(view->boundingRect().width() > before.width());
}

void TestTriangleItem::hitShapes()
{
    auto triangle = triangleThrough({{0, 0}, {200, 0}, {100, 180}});
    QGraphicsItem *view = triangle->getGraphicsItem();
    // At y 70 the triangle spans about x 39 to 161, so this point is far from every edge and can
    // only be hit through the fill.
    const QPointF inside(100, 70);
    QVERIFY(view->shape().contains(QPointF(100, 0)));
    QVERIFY(!view->shape().contains(inside));
    triangle->setFillColor(Vpb::RgbaColor(QColor(0, 200, 0)).packed());
    QVERIFY(view->shape().contains(inside));
    // The fill adds the inside to the hit shape and the outline stays part of it.
    QVERIFY(view->shape().contains(QPointF(100, 0)));
}

void TestTriangleItem::erasedWholeAndRecorded()
{
    auto triangle = triangleThrough({{10, 10}, {50, 20}, {30, 60}});
    QPainterPath eraser;
    // A circle of radius 3 inside the unfilled triangle, more than 10 from the nearest edge. It
    // still erases the whole item, and no pieces come back, unlike with a pen stroke.
    eraser.addEllipse(QPointF(30, 30), 3, 3);
    bool erased = false;
    QVERIFY(triangle->eraseByPath(nullptr, eraser, erased).isEmpty());
    QVERIFY(erased);
    // Its record holds its points: 8 bytes each after a count.
    auto dot = triangleThrough({{10, 10}});
    // Three points against one: comparing two records cancels whatever they share and leaves 2 * 8
    // = 16 bytes.
    QCOMPARE(record(*triangle).size() - record(*dot).size(), 2 * 8);
}

void TestTriangleItem::drawnOnTheBoard()
{
    TestBoard board;
    const int gesture = 3;
    board.begin(gesture, Vpb::ItemTypeTriangle, {100, 100});
    // The two moves supply the second and third corners, after the first from begin().
    board.move(gesture, {200, 120});
    board.move(gesture, {150, 220});
    board.end(gesture);
    auto *triangle = qobject_cast<Vpb::ItemDataTriangle *>(board.item(Vpb::VyoXUuid(1, 0, 0, 77)));
    QVERIFY(triangle);
    QVERIFY(triangle->isModified());
    QCOMPARE(triangle->trianglePolygon().first(), QPointF(100, 100));
}

OCUVI_TEST_CLASS(TestTriangleItem)
#include "tst_triangleitem.moc"
