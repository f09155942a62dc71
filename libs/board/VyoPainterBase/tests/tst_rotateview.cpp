/*
 * Checks how a selection turns on a board, in two halves: the marker item alone (label, bounds,
 * scale, painting) and whole drags of the rotate button. A drag goes through startRotate,
 * moveRotate and endRotate on the anchor, in that order, and its outcome is read back from the
 * records an observer collects, the item's own rotation and the last usage event. Plain items turn
 * by rotate records, shape groups by package commands, so the groups have a test that collects
 * commands instead.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoViewAnchorTestAccess.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/operate/OperateDataRotate.h"
#include "VyoPainterBase/view/VyoViewAnchor.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/VyoViewRotateView.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace VyoPainterBase;

namespace {

// Handed in as the id when a box is drawn, so that a test can fetch the same item later with
// board.item(kTurned).
const VyoXUuid kTurned(1, 0, 0, 55);

// Drags the rotate button from above the centre around it by the degrees,
// clockwise on screen for positive ones.
void turnAbout(VyoViewAnchor &handles, const QPointF &centre, double degrees)
{
    const QPointF start(centre.x(), centre.y() - 100);
    const double radians = qDegreesToRadians(degrees);
    // Scene y grows downwards, hence the minus before the cosine: 90 degrees ends at (x + 100, y),
    // right of the centre, and -90 at (x - 100, y). The radius stays 100, so only the angle
    // changes.
    const QPointF end(centre.x() + 100 * std::sin(radians), centre.y() - 100 * std::cos(radians));
    handles.startRotate(start);
    // One move per drag gives one middle record between start and end; turnSendsSnappedAngles
    // counts on exactly three.
    handles.moveRotate(end);
    handles.endRotate(end);
}

// A rectangle from (200, 200) to (400, 300), selected, and the rotate
// records the board runs: stage, operation number and angle.
struct TurnedBox
{
    // Draws and selects before it starts to listen. The observer captures this, so a TurnedBox
    // must stay where it was built, neither copied nor moved.
    TurnedBox()
    {
        board.begin(5, ItemTypeRectangle, {200, 200}, 0, 0, kTurned);
        board.move(5, {400, 300});
        board.end(5);
        board.view().getViewControl()->setSelectedItems({board.item(kTurned)}, true);
        board.controller().setRecordObserver([this](const OperateDataBase &record) {
            if (record.getOperateType() != OperateTypeRotate)
                return;
            // The cast is unchecked; the type test just above is what makes it valid. value(0)
            // gives a default entry instead of failing when a record holds no items.
            const auto &rotate = static_cast<const OperateDataRotate &>(record);
            records.append({record.getOption(), record.getParams().number(), rotate.getItems().value(0).angle});
        });
    }
    VyoViewAnchor &handles() { return *board.view().getViewControl()->anchor(); }
    void turn(double degrees) { turnAbout(handles(), board.item(kTurned)->boundingRect().center(), degrees); }

    struct Record
    {
        int stage;
        int number;
        double angle;
    };
    TestBoard board;
    QList<Record> records;
};

} // namespace

// The marker that follows the pointer while the selection turns: its label,
// its bounds, its size at any zoom and its announced geometry changes; and
// the turn itself: the angle around the centre, snapped near the right
// angles, in rotate records of one operation.
class TestRotateView : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot once for each row of the slot with the same name plus _data, so the two
    // have to be renamed together.
    void label_data();
    void label();
    void keepsItsScreenSizeAtAnyZoom();
    void announcesItsGeometryBeforeItChanges();
    void paintsIconAndLabel();
    void snapping_data();
    void snapping();
    void turnSendsSnappedAngles_data();
    void turnSendsSnappedAngles();
    void markerFollowsTheTurn();
    void buttonStaysInTheVisibleArea();
    void shapeGroupsTurnThroughTheKit_data();
    void shapeGroupsTurnThroughTheKit();
};

void TestRotateView::label_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("bounds");
    // The origin is the icon's centre. Narrow bounds reach from x -16 to 44, wide ones to 55; both
    // run from y -32, the label's top, to 16, the icon's lower edge.
    const QRectF narrow(-16, -32, 60, 48);
    const QRectF wide(-16, -32, 71, 48);
    QTest::newRow("0") << 0.0 << QStringLiteral("0°") << narrow;
    QTest::newRow("99") << 99.0 << QStringLiteral("99°") << narrow;
    QTest::newRow("100") << 100.0 << QStringLiteral("100°") << wide;
    QTest::newRow("45.6 rounds") << 45.6 << QStringLiteral("46°") << narrow;
    // The width follows the angle itself, the text the rounded angle: 99.6 is below 100, so the
    // bounds stay 60 wide although the label reads 100°.
    QTest::newRow("99.6 stays narrow") << 99.6 << QStringLiteral("100°") << narrow;
    QTest::newRow("359") << 359.0 << QStringLiteral("359°") << wide;
}

void TestRotateView::label()
{
    QFETCH(double, angle);
    TestBoard board;
    VyoViewRotateView marker(&board.view());
    // Until the first setAngle the bounds are null, so a new marker covers nothing.
    QVERIFY(marker.boundingRect().isNull());
    marker.setAngle(angle);
    QTEST(marker.angleText(), "text");
    QTEST(marker.boundingRect(), "bounds");
    QCOMPARE(marker.iconRect(), QRectF(-16, -16, 32, 32));
    QCOMPARE(marker.labelRect().top(), -32.0);
    QCOMPARE(marker.updateRects(), marker.boundingRect());
}

void TestRotateView::keepsItsScreenSizeAtAnyZoom()
{
    TestBoard board;
    // At zoom 2 the marker scales itself by 1 / 2 to cancel the view's zoom: the narrow bounds of
    // 60 become 30 scene units. Its position is not scaled and stays in scene units.
    board.view().scale = 2.0;
    VyoViewRotateView marker(&board.view());
    marker.setAngle(10);
    marker.moveTo(300, 200);
    QCOMPARE(marker.scale(), 0.5);
    QCOMPARE(marker.pos(), QPointF(300, 200));
    QCOMPARE(marker.sceneBoundingRect().width(), 30.0);
    QCOMPARE(marker.zValue(), VyoViewRotateView::kZValue);
}

void TestRotateView::announcesItsGeometryBeforeItChanges()
{
    QGraphicsScene scene(0, 0, 800, 600);
    TestBoard board;
    auto *marker = new VyoViewRotateView(&board.view());
    // The scene owns the marker from here on and deletes it, hence the bare new.
    scene.addItem(marker);
    marker->setAngle(50);
    marker->moveTo(400, 300);
    // This probe covers x 40 to 42 from the marker's origin, inside the narrow bounds that end at
    // 44. The later ones cover 52 to 54, which only the wide bounds, ending at 55, can reach.
    QCOMPARE(scene.items(QRectF(400 + 40, 300 - 30, 2, 2)).size(), 1);
    // From three digits on the label widens; the scene's index knows it at once.
    marker->setAngle(150);
    QCOMPARE(scene.items(QRectF(400 + 52, 300 - 30, 2, 2)).size(), 1);
    // Below 100 the strip must be free again. A label that shrank without telling the scene could
    // leave a stale entry in its index.
    marker->setAngle(20);
    QVERIFY(scene.items(QRectF(400 + 52, 300 - 30, 2, 2)).isEmpty());
}

void TestRotateView::paintsIconAndLabel()
{
    TestBoard board;
    VyoViewRotateView marker(&board.view());
    marker.setAngle(90);
    QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Puts the marker's origin on pixel (20, 40), so bounds from (-16, -32) to (44, 16) land on
    // (4, 8) to (64, 56) and fit into the image.
    painter.translate(20, 40);
    marker.paint(&painter, nullptr, nullptr);
    painter.end();
    // The label's grey and the icon's dark disc.
    QCOMPARE(image.pixelColor(20 + 16 + 2, 40 - 30), QColor(0x6D, 0x6D, 0x6D));
    QVERIFY(image.pixelColor(20 - 10, 40).lightness() < 100);
}

// Angles are folded into one turn and pulled to a multiple of 90 when less than 5 away from it.
// 364 is 4 and gives 0, 359 is 1 short of a full turn and also gives 0, while 5 and 275 are
// exactly 5 away and stay.
void TestRotateView::snapping_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("snapped");
    QTest::newRow("88") << 88.0 << 90;
    QTest::newRow("359") << 359.0 << 0;
    QTest::newRow("350 + 20") << 370.0 << 10;
    QTest::newRow("350 + 14") << 364.0 << 0;
    QTest::newRow("4.9") << 4.9 << 0;
    QTest::newRow("5") << 5.0 << 5;
    QTest::newRow("176") << 176.0 << 180;
    QTest::newRow("275 stays") << 275.0 << 275;
    QTest::newRow("266") << 266.0 << 270;
    QTest::newRow("45") << 45.0 << 45;
}

void TestRotateView::snapping()
{
    QFETCH(double, degrees);
    QTEST(VyoViewAnchor::snapAngle(degrees), "snapped");
}

void TestRotateView::turnSendsSnappedAngles_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("sent");
    QTest::newRow("quarter clockwise") << 90.0 << 90.0;
    // Sent angles are not negative, so a quarter turn to the left arrives as 270.
    QTest::newRow("quarter anticlockwise") << -90.0 << 270.0;
    QTest::newRow("88 snaps") << 88.0 << 90.0;
    // A drag that ends where it began still sends all three records, with an angle of 0.
    QTest::newRow("back to the start") << 0.0 << 0.0;
    QTest::newRow("30") << 30.0 << 30.0;
}

void TestRotateView::turnSendsSnappedAngles()
{
    QFETCH(double, degrees);
    QFETCH(double, sent);
    TurnedBox box;
    QVERIFY(box.handles().isRotateButtonShown());
    box.turn(degrees);
    // Checked before the at() calls, which need a valid index; a failing QCOMPARE leaves the
    // function.
    QCOMPARE(box.records.size(), 3);
    QCOMPARE(box.records.at(0).stage, 0);
    QCOMPARE(box.records.at(0).angle, 0.0);
    QCOMPARE(box.records.at(1).stage, 1);
    QCOMPARE(box.records.at(1).angle, sent);
    // The end carries the item's rotation as the board has it.
    QCOMPARE(box.records.at(2).stage, 2);
    QCOMPARE(box.records.at(2).angle, box.board.item(kTurned)->getRotation());
    // The shared number is what ties the three stages into one operation.
    QCOMPARE(box.records.at(1).number, box.records.at(0).number);
    QCOMPARE(box.records.at(2).number, box.records.at(0).number);
    const auto events = box.board.events();
    // Only the last event is looked at, so events reported while the box was drawn do not matter.
    QCOMPARE(events.last().first, int(VyoEventRotate));
    QCOMPARE(events.last().second.value(QStringLiteral("itemType")).toInt(), int(ItemTypeRectangle));
}

void TestRotateView::markerFollowsTheTurn()
{
    TurnedBox box;
    const QPointF centre = box.board.item(kTurned)->boundingRect().center();
    box.handles().startRotate(centre - QPointF(0, 100));
    // Held weakly because the marker lives only as long as the drag: it exists after startRotate
    // and is deleted by the time endRotate returns. The handles do the reverse, hidden during the
    // turn and shown again after it.
    const QPointer<VyoViewRotateView> marker = VyoViewAnchorTestAccess::rotateView(box.handles());
    QVERIFY(marker);
    QVERIFY(!box.handles().isVisible());
    // From straight above to straight right is a quarter turn clockwise. The marker stands on the
    // pointer itself.
    box.handles().moveRotate(centre + QPointF(100, 0));
    QCOMPARE(marker->angle(), 90.0);
    QCOMPARE(marker->pos(), centre + QPointF(100, 0));
    // The pointer on the centre itself: an angle of half a turn, no failure.
    box.handles().moveRotate(centre);
    QCOMPARE(marker->angle(), 180.0);
    box.handles().endRotate(centre);
    QVERIFY(!marker);
    QVERIFY(box.handles().isVisible());
}

void TestRotateView::buttonStaysInTheVisibleArea()
{
    TestBoard board;
    const QRectF visible = board.view().getVisibleSceneRect();
    QVERIFY(!visible.isEmpty());
    // A box touching the top right corner: the button would stand above
    // and past the right edge.
    const QPointF topRight = visible.topRight();
    // The box is 28 wide and 78 high and leaves 2 units to the top and right edges, far too little
    // room for a button above it.
    board.begin(5, ItemTypeRectangle, topRight + QPointF(-30, 2), 0, 0, kTurned);
    board.move(5, topRight + QPointF(-2, 80));
    board.end(5);
    VyoViewControl &control = *board.view().getViewControl();
    control.setSelectedItems({board.item(kTurned)}, true);
    const QRectF button = control.anchor()->rotateButtonRect();
    QVERIFY(control.anchor()->isRotateButtonShown());
    QCOMPARE(button.top(), visible.top());
    // right() is the sum of x and width, so rounding can keep it from matching the edge exactly.
    QVERIFY(std::abs(button.right() - visible.right()) < 1e-3);
    // The hit test has to use the shifted rectangle too, or the button would show in one place and
    // answer in another.
    QVERIFY(control.isPointOnAnchor(button.center()));
}

void TestRotateView::shapeGroupsTurnThroughTheKit_data()
{
    QTest::addColumn<int>("shapeType");
    QTest::addColumn<bool>("turns");
    // The key points after a quarter turn, from the centre of the group's
    // bounds before it.
    QTest::addColumn<QVector<QPointF>>("keyPoints");
    // About 61.8. With y downwards a clockwise quarter turn takes (x, y) to (-y, x), so the
    // ellipse's handle expected at (half, 0) comes from (0, -half), and the one at (0, 100) from
    // (100, 0).
    const double half = 100 * 0.6180339887498949;
    // The line is the top of the box it was inserted in; it turns about its
    // middle.
    QTest::newRow("line") << 2201 << true << QVector<QPointF>{{0, -100}, {0, 100}};
    // The box sent stays unturned; the handles go round.
    QTest::newRow("ellipse") << 2317 << true << QVector<QPointF>{{0, 0}, {half, 0}, {0, 100}};
    QTest::newRow("arrow stays") << 1003 << false << QVector<QPointF>{{-100, 0}, {100, 0}};
    QTest::newRow("circle stays") << 2315 << false << QVector<QPointF>{{0, 0}, {-100, -100}, {100, 0}};
}

// A shape group turns through the shape kit, not by rotate records: one
// package for the whole drag, whose end carries the angle reached.
void TestRotateView::shapeGroupsTurnThroughTheKit()
{
    QFETCH(int, shapeType);
    QFETCH(bool, turns);
    QFETCH(QVector<QPointF>, keyPoints);
    TestBoard board;
    board.view().createShape(shapeType, 400, 300);
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    // Another shape since: the kit meets the turned one afresh.
    board.view().createShape(2315, 120, 120);
    const QPointF centre = group->boundingRect().center();
    const QSizeF size(group->getShapeWidth(), group->getShapeHeight());
    // Key points are relative to the group's offset, so that is added before the centre is taken
    // off. The centre was fixed before the turn, which makes points from before and after
    // comparable.
    const auto keyPointsNow = [&] {
        QVector<QPointF> points;
        for (const ContourPoint &key : group->getKeyPoints())
            points.append(QPointF(key.x() + group->getOffsetX(), key.y() + group->getOffsetY()) - centre);
        return points;
    };
    const QVector<QPointF> before = keyPointsNow();
    // Selecting one member is enough: the anchor takes the group as its current item.
    board.view().getViewControl()->setSelectedItems({group->getItems().first()}, true);
    VyoViewAnchor &handles = *board.view().getViewControl()->anchor();
    QCOMPARE(handles.currentItem().data(), group);
    QVERIFY(handles.isRotateButtonShown());
    int rotateRecords = 0;
    board.controller().setRecordObserver([&](const OperateDataBase &record) {
        rotateRecords += record.getOperateType() == OperateTypeRotate;
    });
    SentCommands sent(board);
    turnAbout(handles, handles.currentItem()->boundingRect().center(), 90);
    QCOMPARE(rotateRecords, 0);

    QList<int> stages;
    QSet<QString> packageIds;
    for (const std::shared_ptr<CommandBase> &command : sent.commands()) {
        // Only shape packages count here, whatever else was sent. The id set holds one entry
        // exactly when all stages belong to the same package.
        if (command && command->getCommandType() == CommandTypeShapePackage) {
            stages.append(command->getStage());
            packageIds.insert(command->getId().toString());
        }
    }
    QCOMPARE(stages, turns ? (QList<int>{0, 1, 2}) : QList<int>{});
    QCOMPARE(packageIds.size(), turns ? 1 : 0);
    QVERIFY(group);
    QCOMPARE(double(group->getRotationAngle()), turns ? 90.0 : 0.0);
    // The turn keeps the shape's box.
    QCOMPARE(QSizeF(group->getShapeWidth(), group->getShapeHeight()), size);
    // Points match when they are less than 0.5 apart, which allows for rounding in the turn. The
    // sizes are compared first, so the index is valid in both lists.
    const auto compareKeyPoints = [](const QVector<QPointF> &actual, const QVector<QPointF> &expected) {
        if (actual.size() != expected.size())
            return false;
        for (int i = 0; i < actual.size(); ++i) {
            if (QLineF(actual[i], expected[i]).length() >= 0.5)
                return false;
        }
        return true;
    };
    QVERIFY(compareKeyPoints(keyPointsNow(), keyPoints));
    // The usage event is expected from every row, even for the arrow and the circle, which do not
    // turn.
    const auto events = board.events();
    QCOMPARE(events.last().first, int(VyoEventRotate));
    QCOMPARE(events.last().second.value(QStringLiteral("shapeCode")).toInt(), shapeType);
    // Without a turn there is nothing for the undo below to take back.
    if (!turns)
        return;
    // One undo takes the whole turn back.
    board.controller().undo();
    QVERIFY(group);
    QCOMPARE(double(group->getRotationAngle()), 0.0);
    QVERIFY(compareKeyPoints(keyPointsNow(), before));
}

OCUVI_TEST_CLASS(TestRotateView)
#include "tst_rotateview.moc"
