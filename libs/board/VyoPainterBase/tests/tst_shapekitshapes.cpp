#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/model/itemData/ContourPoint.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataCircleArc.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/shapekit/SKBaseShape.h"
#include "VyoPainterBase/shapekit/SKShapeEngine.h"
#include "VyoPainterBase/shapekit/SKShapeLine.h"

#include <QtTest>

#include <cmath>

using namespace VyoPainterBase;

namespace {

using Points = QVector<QPointF>;

// The group's key points on the board (scene units).
Points keyPointsOf(const ItemDataShapeGroup &group)
{
    Points points;
    for (const ContourPoint &key : group.getKeyPoints())
        points.append(QPointF(key.x() + group.getOffsetX(), key.y() + group.getOffsetY()));
    return points;
}

QList<int> memberTypes(const ItemDataShapeGroup &group)
{
    QList<int> types;
    for (const QPointer<BaseItemData> &member : group.getItems())
        types.append(member ? member->getItemType() : -1);
    return types;
}

bool pointsNear(const Points &actual, const Points &expected, double tolerance = 0.5)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        if (QLineF(actual[i], expected[i]).length() > tolerance)
            return false;
    }
    return true;
}

QString listed(const Points &points)
{
    QStringList parts;
    for (const QPointF &point : points)
        parts.append(QStringLiteral("(%1, %2)").arg(point.x(), 0, 'f', 2).arg(point.y(), 0, 'f', 2));
    return parts.join(QLatin1Char(' '));
}

// Moves one key point (scene units), and with it the points the list
// names, and sends the edit as a handle drag does: begin, then end.
void dragKeyPoint(TestBoard &board, ItemDataShapeGroup &group, int index, const QPointF &to,
                  const QList<QPair<int, QPointF>> &alsoMoved = {})
{
    QVector<ContourPoint> keys = group.getKeyPoints();
    const QPointF offset(group.getOffsetX(), group.getOffsetY());
    QList<QPair<int, QPointF>> moves = alsoMoved;
    moves.append({index, to});
    for (const auto &move : moves) {
        const QPointF local = move.second - offset;
        ContourPoint &key = keys[move.first];
        key = ContourPoint(key.kind(), float(local.x()), float(local.y()), key.index());
    }
    for (int stage : {0, 2})
        board.controller().sendItemToShapeKit(offset.x(), offset.y(), &group, index, keys, stage);
}

// A shape of the kit that only marks a corner.
class CornerMark : public SKBaseShape
{
public:
    void mark(SKShapeEngine &kit, const SKPoint &a, const SKPoint &vertex, const SKPoint &b, const SKData *id)
    {
        setEngine(&kit);
        kit.beginShapeCommands();
        sendAngleMark(a, vertex, b, id);
    }
};

} // namespace

// The kit's arc, ellipse and arrow line: their default figures, the rules
// for a dragged handle, and the degenerate drags that leave them as they
// were; read back from the board the commands built.
class TestShapeKitShapes : public QObject
{
    Q_OBJECT

private slots:
    void defaultFigures_data();
    void defaultFigures();
    void draggedHandles_data();
    void draggedHandles();
    void degenerateDragsChangeNothing_data();
    void degenerateDragsChangeNothing();
    void arcAnglesAroundItsCentre();
    void arrowHeadFollowsTheLineWidth_data();
    void arrowHeadFollowsTheLineWidth();
    void cornerMark_data();
    void cornerMark();
};

// Inserted at view (400, 300): a 200 x 200 box whose corner is c.
void TestShapeKitShapes::defaultFigures_data()
{
    QTest::addColumn<int>("shapeType");
    QTest::addColumn<QList<int>>("members");
    // Relative to the box's upper-left corner.
    QTest::addColumn<Points>("keyPoints");
    const double half = 100 * 0.6180339887498949;
    QTest::newRow("arc") << 2316 << QList<int>{ItemTypePolyline, ItemTypeCircleArc}
                         << Points{{0, 0}, {0, 200}, {200, 200}};
    QTest::newRow("ellipse") << 2317 << QList<int>{ItemTypeEllipse}
                             << Points{{100, half}, {100, 0}, {200, half}};
    QTest::newRow("arrow") << 1003 << QList<int>{ItemTypePolyline, ItemTypePolyline} << Points{{0, 0}, {200, 0}};
}

void TestShapeKitShapes::defaultFigures()
{
    QFETCH(int, shapeType);
    QFETCH(QList<int>, members);
    QFETCH(Points, keyPoints);
    TestBoard board;
    board.view().createShape(shapeType, 400, 300);
    const QPointF corner = board.view().mapToScene(QPoint(400, 300)) - QPointF(100, 100);
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    QCOMPARE(int(group->getShapeType()), shapeType);
    QCOMPARE(memberTypes(*group), members);
    Points expected;
    for (const QPointF &point : keyPoints)
        expected.append(point + corner);
    QVERIFY2(pointsNear(keyPointsOf(*group), expected), qPrintable(listed(keyPointsOf(*group))));
}

void TestShapeKitShapes::draggedHandles_data()
{
    QTest::addColumn<int>("shapeType");
    QTest::addColumn<int>("index");
    // Relative to the first key point of the arc, to the centre of the
    // ellipse, to the start of the line.
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<Points>("keyPoints");
    // The arc's centre is 200 below its first end.
    QTest::newRow("arc first end twice as far") << 2316 << 0 << QPointF(0, -200)
                                                << Points{{0, -200}, {0, 200}, {400, 200}};
    QTest::newRow("arc second end nearer") << 2316 << 2 << QPointF(0, 300) << Points{{0, 100}, {0, 200}, {0, 300}};
    QTest::newRow("ellipse minor beyond the centre") << 2317 << 1 << QPointF(10, 80)
                                                     << Points{{0, 0}, {0, 80}, {100, 0}};
    QTest::newRow("ellipse major off its axis") << 2317 << 2 << QPointF(150, 30)
                                                << Points{{0, 0}, {0, -61.8034}, {150, 0}};
    QTest::newRow("arrow end") << 1003 << 1 << QPointF(100, 100) << Points{{0, 0}, {100, 100}};
}

void TestShapeKitShapes::draggedHandles()
{
    QFETCH(int, shapeType);
    QFETCH(int, index);
    QFETCH(QPointF, to);
    QFETCH(Points, keyPoints);
    TestBoard board;
    board.view().createShape(shapeType, 400, 300);
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    const QPointF origin = keyPointsOf(*group).first();
    dragKeyPoint(board, *group, index, origin + to);
    group = board.shapeGroup();
    QVERIFY(group);
    Points expected;
    for (const QPointF &point : keyPoints)
        expected.append(point + origin);
    QVERIFY2(pointsNear(keyPointsOf(*group), expected), qPrintable(listed(keyPointsOf(*group))));
    QCOMPARE(group->getItems().size(), shapeType == 2317 ? 1 : 2);
}

void TestShapeKitShapes::degenerateDragsChangeNothing_data()
{
    QTest::addColumn<int>("shapeType");
    QTest::addColumn<int>("index");
    // The key point the dragged one is put on, or -1 for a short drag, with
    // the fixed handle (unless -1) on the key point of fixedOnto.
    QTest::addColumn<int>("onto");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<int>("fixedOnto");
    QTest::newRow("arc centre") << 2316 << 1 << -1 << -1 << -1;
    QTest::newRow("arc end onto the centre") << 2316 << 0 << 1 << -1 << -1;
    QTest::newRow("arc's other end on the centre") << 2316 << 0 << -1 << 2 << 1;
    QTest::newRow("ellipse minor handle onto the centre") << 2317 << 1 << 0 << -1 << -1;
    QTest::newRow("ellipse major handle onto the centre") << 2317 << 2 << 0 << -1 << -1;
    QTest::newRow("ellipse's fixed handle on the centre") << 2317 << 1 << -1 << 2 << 0;
    QTest::newRow("arrow of no length") << 1003 << 1 << 0 << -1 << -1;
}

void TestShapeKitShapes::degenerateDragsChangeNothing()
{
    QFETCH(int, shapeType);
    QFETCH(int, index);
    QFETCH(int, onto);
    QFETCH(int, fixed);
    QFETCH(int, fixedOnto);
    TestBoard board;
    board.view().createShape(shapeType, 400, 300);
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    const Points before = keyPointsOf(*group);
    SentCommands sent(board);
    if (onto >= 0)
        dragKeyPoint(board, *group, index, before[onto]);
    else
        dragKeyPoint(board, *group, index, before[index] + QPointF(-20, -20),
                     fixed < 0 ? QList<QPair<int, QPointF>>{} : QList<QPair<int, QPointF>>{{fixed, before[fixedOnto]}});
    QVERIFY(sent.commands().isEmpty());
    QCOMPARE(board.shapeGroup(), group);
    QVERIFY2(pointsNear(keyPointsOf(*group), before, 1e-3), qPrintable(listed(keyPointsOf(*group))));
}

// The arc's angles are taken around its centre, clockwise on screen from
// the x axis: the default arc runs from straight above (3 pi / 2) to the
// right (0); its second end dragged straight below gives pi / 2.
void TestShapeKitShapes::arcAnglesAroundItsCentre()
{
    TestBoard board;
    board.view().createShape(2316, 400, 300);
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    auto *arc = qobject_cast<ItemDataCircleArc *>(group->getItems().value(1).data());
    QVERIFY(arc);
    const QPointF centre = keyPointsOf(*group).at(1);
    QVERIFY(QLineF(arc->getCenter(), centre).length() < 0.5);
    QVERIFY(std::abs(arc->getRadius() - 200) < 0.5);
    QVERIFY(std::abs(arc->getStartAngle() - 3 * M_PI / 2) < 1e-6);
    QVERIFY(std::abs(arc->getEndAngle()) < 1e-6);
    QVERIFY(arc->isShowArc() && arc->isShowRadii() && arc->isClockwise());
    // The radii are drawn invisibly.
    QCOMPARE(group->getItems().first()->getLineColor().alpha(), 0);

    dragKeyPoint(board, *group, 2, centre + QPointF(0, 120));
    group = board.shapeGroup();
    arc = qobject_cast<ItemDataCircleArc *>(group->getItems().value(1).data());
    QVERIFY(arc);
    QVERIFY(std::abs(arc->getRadius() - 120) < 0.5);
    QVERIFY(std::abs(arc->getEndAngle() - M_PI / 2) < 1e-6);
}

void TestShapeKitShapes::arrowHeadFollowsTheLineWidth_data()
{
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("halfWidth");
    QTest::newRow("1") << 1 << 3.0 << 2.5;
    QTest::newRow("8") << 8 << 12.0 << 10.0;
    QTest::newRow("16") << 16 << 14.0 << 18.0;
    QTest::newRow("3 as 4") << 3 << 6.0 << 5.0;
}

// The head's table is for a content 1280 wide; on a wider page it grows in
// proportion (width 8 on 2560 pixels: 24 long, 40 wide).
void TestShapeKitShapes::arrowHeadFollowsTheLineWidth()
{
    QFETCH(int, lineWidth);
    QFETCH(double, length);
    QFETCH(double, halfWidth);
    const SKShapeLine::HeadSize size = SKShapeLine::headSize(lineWidth);
    QCOMPARE(size.length, length);
    QCOMPARE(size.halfWidth, halfWidth);

    TestBoard board;
    LineParam pen = board.view().getLineParam();
    pen.setLineWidth(lineWidth);
    board.view().setLineParam(pen, false);
    board.view().createShape(1003, 400, 300);
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    QCOMPARE(group->getItems().size(), 2);
    const Points line = keyPointsOf(*group);
    const double scale = board.view().getPageWidth() / 1280.0;
    const Points head = group->getItems().at(1)->getScenePoints();
    const QPointF end = line.at(1);
    const Points expected{end, end + QPointF(-length * scale, -halfWidth * scale),
                          end + QPointF(-length * scale, halfWidth * scale), end};
    QVERIFY2(pointsNear(head, expected), qPrintable(listed(head)));
    // Filled with the line's colour.
    QCOMPARE(group->getItems().at(1)->getFillColor(), group->getItems().at(1)->getLineColor());
}

void TestShapeKitShapes::cornerMark_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    // The mark's points from the vertex; none when it does not fit.
    QTest::addColumn<Points>("mark");
    QTest::newRow("long sides") << QPointF(100, 0) << QPointF(0, 60) << Points{{10, 0}, {10, 10}, {0, 10}};
    QTest::newRow("short side") << QPointF(15, 0) << QPointF(0, 60) << Points{{5, 0}, {5, 5}, {0, 5}};
    QTest::newRow("too short") << QPointF(12, 0) << QPointF(0, 60) << Points{};
    QTest::newRow("no length") << QPointF(0, 0) << QPointF(0, 60) << Points{};
}

// The square mark of a right angle, at most 10 pixels a side and a third of
// the shorter side.
void TestShapeKitShapes::cornerMark()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(Points, mark);
    TestBoard board;
    SKShapeEngine &kit = *board.controller().getShapeKit();
    // Content pixels are scene units, as the board tells its kit.
    const double width = board.view().getPageWidth();
    const double height = double(board.view().getPageHeight()) * board.view().getPageNum();
    kit.setContentSize(width, height);
    kit.setDrawStyle(2, 0, "\xff\x00\x00\xff", "\xff\x00\xff\x00");
    const QPointF vertex(300, 200);
    const auto normalised = [&](const QPointF &p) { return SKPoint(p.x() / width, p.y() / height); };
    SentCommands sent(board);
    const VyoXUuid markId(1, 0, 0, 91);
    const std::unique_ptr<SKData> id(markId.toSKData());
    CornerMark().mark(kit, normalised(vertex + a), normalised(vertex), normalised(vertex + b), id.get());
    if (mark.isEmpty()) {
        QVERIFY(sent.commands().isEmpty());
        return;
    }
    // One stroke: its begin with the first point, its further points, its
    // end.
    Points drawn;
    const auto commands = sent.commands();
    QCOMPARE(commands.size(), 3);
    for (const std::shared_ptr<CommandBase> &command : commands) {
        const auto draw = std::dynamic_pointer_cast<CommandDraw>(command);
        QVERIFY(draw);
        if (draw->getStage() == 0) {
            QCOMPARE(draw->getItemId(), markId);
            QCOMPARE(draw->getItemType(), int(ItemTypePolyline));
        }
        for (const VyoXTabletPoint &point : draw->getPoints())
            drawn.append(point.pos() - vertex);
    }
    QVERIFY2(pointsNear(drawn, mark, 0.01), qPrintable(listed(drawn)));
}

OCUVI_TEST_CLASS(TestShapeKitShapes)
#include "tst_shapekitshapes.moc"
