/*
 * Drives the shape kit inside a TestBoard, through the view's createShape, the engine's
 * processShape or the controller's sendItemToShapeKit, and checks the commands sent and the shape
 * group built from them. SentCommands captures what is sent after its construction, so it is
 * created after any set-up that should not count. A complete shape is five commands: three draws
 * for the stroke, one description and one package.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ContourPoint.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/shapekit/SKShapeEngine.h"

#include <QtTest>

using namespace VyoPainterBase;

namespace {

// A command that did not decode appears as -1, so it fails the comparison of types instead of
// being dereferenced.
QList<int> sentTypes(const SentCommands &sent)
{
    QList<int> types;
    for (const std::shared_ptr<CommandBase> &command : sent.commands())
        types.append(command ? command->getCommandType() : -1);
    return types;
}

} // namespace

// The board's shape kit builds shapes as board commands that come back
// through the board's decoder: strokes, the shape's description, its
// package.
class TestShapeKitEngine : public QObject
{
    Q_OBJECT

private slots:
    void insertedShapesBecomeShapeGroups_data();
    void insertedShapesBecomeShapeGroups();
    void shapeWithoutAClassSendsNothing();
    void emptyContentAreaSendsNothing();
    void sameItemIdReusesTheShape();
    void draggedCircleHandleRebuildsTheShape();
};

// The areas are for a shape centred on (400, 300), 200 wide: x from 300 to 500.
void TestShapeKitEngine::insertedShapesBecomeShapeGroups_data()
{
    QTest::addColumn<int>("shapeType");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QRectF>("area");
    QTest::newRow("circle") << 2315 << int(ItemTypeCircle) << QRectF(300, 200, 200, 200);
    QTest::newRow("line") << 2201 << int(ItemTypePolyline) << QRectF(300, 200, 200, 0);
}

void TestShapeKitEngine::insertedShapesBecomeShapeGroups()
{
    QFETCH(int, shapeType);
    QFETCH(int, memberType);
    QFETCH(QRectF, area);
    TestBoard board;
    SentCommands sent(board);
    board.view().createShape(shapeType, 400, 300);
    // createShape takes view coordinates while the points are compared in the scene, so the
    // expected area is shifted by the difference between the two.
    const QPointF centre = board.view().mapToScene(QPoint(400, 300));
    QCOMPARE(sentTypes(sent), (QList<int>{CommandTypeDraw, CommandTypeDraw, CommandTypeDraw, CommandTypeShapeInfo,
                                          CommandTypeShapePackage}));
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    QCOMPARE(int(group->getShapeType()), shapeType);
    QCOMPARE(group->getItems().size(), 1);
    QCOMPARE(group->getItems().first()->getItemType(), memberType);
    const QRectF points = QPolygonF(group->getItems().first()->getScenePoints()).boundingRect();
    const QRectF expected = area.translated(centre - QPointF(400, 300));
    // Only the horizontal extent is compared, half a unit of error allowed; the failure message
    // prints the actual left and right.
    QVERIFY2(qAbs(points.left() - expected.left()) < 0.5 && qAbs(points.right() - expected.right()) < 0.5,
             qPrintable(QStringLiteral("%1 %2").arg(points.left()).arg(points.right())));
}

void TestShapeKitEngine::shapeWithoutAClassSendsNothing()
{
    TestBoard board;
    SentCommands sent(board);
    // No shape is built for type 2314, so neither commands nor a group appear.
    board.view().createShape(2314, 400, 300);
    QVERIFY(sent.commands().isEmpty());
    QVERIFY(!board.shapeGroup());
}

void TestShapeKitEngine::emptyContentAreaSendsNothing()
{
    TestBoard board;
    SentCommands sent(board);
    SKShapeEngine &kit = *board.controller().getShapeKit();
    kit.setContentSize(0, 0);
    // The expected message has to be announced before the call, and the test fails if it does not
    // arrive.
    QTest::ignoreMessage(QtDebugMsg, "error draw content size");
    kit.processShape(2315, 1, SKShapeEngine::ModeCreate, nullptr, nullptr, 0.1, 0.1, 0.2, 0.2, nullptr, 0, 0.0,
                     nullptr);
    QVERIFY(sent.commands().isEmpty());
}

void TestShapeKitEngine::sameItemIdReusesTheShape()
{
    TestBoard board;
    SKShapeEngine &kit = *board.controller().getShapeKit();
    kit.setContentSize(1280, 720);
    // The kit receives only a pointer to these bytes, so the array is kept in a variable for all
    // three calls.
    const QByteArray itemId = VyoXUuid(1, 0, 0, 71).toData();
    kit.processShape(2315, 1, SKShapeEngine::ModeCreate, itemId.constData(), nullptr, 0.1, 0.1, 0.2, 0.2, nullptr,
                     0, 0.0, nullptr);
    SentCommands sent(board);
    // The same item id without points changes nothing, so nothing is sent even though the position
    // differs.
    kit.processShape(2315, 1, SKShapeEngine::ModeEditEnd, itemId.constData(), nullptr, 0.5, 0.5, 0.2, 0.2, nullptr,
                     0, 0.0, nullptr);
    QVERIFY(sent.commands().isEmpty());
    // The moved point has index 2 and lies 0.05 of the width, 64 pixels, to the right of the
    // first. With points given, the edit sends the full five commands.
    std::vector<SKPoint> moved{{0.1, 0.1, 0}, {0, 0, 0}, {0.15, 0.1, 1}};
    kit.processShape(2315, 1, SKShapeEngine::ModeEditEnd, itemId.constData(), nullptr, 0.1, 0.1, 0.2, 0.2, &moved, 2,
                     0.0, nullptr);
    QCOMPARE(sentTypes(sent).size(), 5);
}

// The radius point dragged 50 units out: the circle grows by 50, as one
// shape edit.
void TestShapeKitEngine::draggedCircleHandleRebuildsTheShape()
{
    TestBoard board;
    board.view().createShape(2315, 400, 300);
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    QVector<ContourPoint> points = group->getKeyPoints();
    QCOMPARE(points.size(), 3);
    // Only x of the third key point changes; its kind and y are kept.
    points[2] = ContourPoint(points[2].kind(), float(points[2].x() + 50), float(points[2].y()), 2);
    SentCommands sent(board);
    // Stage 0 begins the edit and stage 2 ends it, both with the same points.
    for (int stage : {0, 2})
        board.controller().sendItemToShapeKit(group->getOffsetX(), group->getOffsetY(), group, 2, points, stage);
    QVERIFY(!sent.commands().isEmpty());
    ItemDataShapeGroup *edited = board.shapeGroup();
    QVERIFY(edited);
    QCOMPARE(edited->getItems().size(), 1);
    const QRectF circle = QPolygonF(edited->getItems().first()->getScenePoints()).boundingRect();
    // The inserted circle is 200 wide, radius 100; a radius of 150 makes it 300.
    QVERIFY2(qAbs(circle.width() - 300) < 1, qPrintable(QString::number(circle.width())));
}

OCUVI_TEST_CLASS(TestShapeKitEngine)
#include "tst_shapekitengine.moc"
