/*
 * Checks how rough pen input ends as a clean shape on the board. A recognition result is drawn as
 * a new item, swapped for the stroke and wrapped in a package, after which the shape answers to
 * the stroke's id. Arc tests look at the sampled points directly and then run start, move and end
 * records through the controller. In the drag tests the pen stays down after recognition, and
 * later moves of the same gesture turn into drag records, which an observer on the controller
 * collects. Such a test must first hold the stroke until it is recognised.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/command/CommandReplaceItem.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataDrawArc.h"
#include "VyoPainterBase/model/operate/OperateDataRecoDragScal.h"
#include "VyoPainterBase/model/operate/OperateDataShapeRecognizer.h"
#include "VyoPainterBase/controller/operate/OperateDrawArc.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace VyoPainterBase;

namespace {

// This id outlives the stroke: after recognition the shape is found under it.
const VyoXUuid kRecoStroke(1, 0, 0, 77);
// The id the shape is drawn with. Once the swap is done, looking it up finds nothing.
const VyoXUuid kRecoShape(1, 0, 0, 78);
// Given to the arc at its start and kept even when a circle takes the arc's place.
const VyoXUuid kArc(1, 0, 0, 90);
// Below the numbers the controller hands out, so records it numbers never
// reach the running gesture.
const int kRecoGesture = 5;
// Spoils a key point in the recognition cases and a radius or start angle in the arc cases.
const double kArcNaN = std::numeric_limits<double>::quiet_NaN();

// A finished pen stroke under kRecoStroke through the points.
void drawFinishedStroke(TestBoard &board, const QList<QPointF> &points)
{
    // The list needs at least one point, since first() has no valid result on an empty list. With
    // a single point the loop is skipped and the stroke begins and ends there.
    board.begin(kRecoGesture, ItemTypeTraceLine, points.first(), 0, 0, kRecoStroke);
    for (int i = 1; i < points.size(); ++i)
        board.move(kRecoGesture, points.at(i), 0, 20 * i);
    board.end(kRecoGesture);
}

// Puts a ready-made recognition result through the controller, so these tests fix the key points
// themselves and do not depend on what a recogniser would find. The operation number comes from
// the controller, which keeps it apart from the pen gesture's.
void recognise(TestBoard &board, int itemType, const QList<QPointF> &keyPoints, const VyoXUuid &stroke = kRecoStroke)
{
    OperateDataShapeRecognizer record(board.controller().nextOperateId());
    record.setResult(stroke, kRecoShape, itemType, keyPoints, LineParam(ItemTypeTraceLine, Qt::green, 4, LineStyleSolid));
    board.controller().executeOperate(record);
}

// Drops the pressure and keeps the order, so that sent samples can be compared with plain points.
QList<QPointF> positions(const QVector<VyoXTabletPoint> &samples)
{
    QList<QPointF> out;
    for (const VyoXTabletPoint &sample : samples)
        out.append(sample.pos());
    return out;
}

// The distance must be strictly below the limit. A coordinate that is not a number makes the
// comparison false, so it cannot pass as close.
bool closeTo(const QPointF &a, const QPointF &b, double within = 0.01)
{
    return QLineF(a, b).length() < within;
}

// The drag-scale records the board ran, in order.
struct DragRecord
{
    // 0 starts the drag, 1 is a move and 2 the end.
    int stage;
    QPointF point;
    // Stays 0 for as long as no move has given a usable ratio.
    double scale;
    bool commit;
    int items;
};

// The observer keeps a pointer to this object, so the recorder must stay where it is and live as
// long as gestures run on the board. Tests declare it after the board and before the pen goes
// down.
class DragRecorder
{
public:
    explicit DragRecorder(TestBoard &board)
    {
        board.controller().setRecordObserver([this](const OperateDataBase &record) {
            if (record.getOperateType() != OperateTypeRecoDragScal)
                return;
            // The cast relies on the type check above; records of other kinds have already left
            // the observer.
            const auto &drag = static_cast<const OperateDataRecoDragScal &>(record);
            // The values are copied out, so the list stays usable after the record is gone.
            records.append({drag.getOption(), drag.getPoint(), drag.getScale(), drag.getCommit(),
                            int(drag.getItems().size())});
        });
    }
    QList<DragRecord> records;
};

} // namespace

// A recognised stroke becomes its clean shape in one package; the same pen
// gesture then drags the shape to size; host-drawn arcs grow as strokes and
// may end as exact circles.
class TestRecognisedShapes : public QObject
{
    Q_OBJECT

private slots:
    void recognitionCommands();
    void triangleKeepsItsPointsInOrder();
    void unusableRecognitionsSendNothing_data();
    void unusableRecognitionsSendNothing();
    void shapeTakesTheStrokesPlaceAndUndoBringsItBack();

    void arcSamples();
    void arcRunsClockwiseForAFallingAngle();
    void arcOfNoSweepStartsAtItsStartPoint();
    void arcBadValues_data();
    void arcBadValues();
    void arcGrowsAndEndsAsAStroke();
    void arcBecomesACircle();

    void dragStartsPastFiveUnits();
    void dragScalesAboutTheCentre_data();
    void dragScalesAboutTheCentre();
    void lineEndFollowsThePen();
    void releaseRightAfterRecognition();
    void shapeGoneMidDrag();
};

// Follows one recognised line through its five commands: begin, points, end, replace, package. The
// three draw commands share one id, which is why the package lists two ids for the four commands
// before it.
void TestRecognisedShapes::recognitionCommands()
{
    TestBoard board;
    drawFinishedStroke(board, {{10, 10}, {100, 25}, {200, 40}});
    // Read before the recognition, as the shape itself raises the highest layer.
    const int topBefore = board.controller().getMaxZValue();
    SentCommands sent(board);
    recognise(board, ItemTypeSimpleLine, {{10, 10}, {200, 40}});

    const auto commands = sent.commands();
    // The whole sequence is compared first, so the casts and fixed positions below rest on known
    // types and a known length.
    QList<int> types;
    for (const auto &command : commands)
        types.append(command->getCommandType());
    QCOMPARE(types, (QList<int>{CommandTypeDraw, CommandTypeDraw, CommandTypeDraw, CommandTypeReplaceItem,
                                CommandTypePackage}));
    const auto begin = std::dynamic_pointer_cast<CommandDraw>(commands.at(0));
    const auto points = std::dynamic_pointer_cast<CommandDraw>(commands.at(1));
    const auto end = std::dynamic_pointer_cast<CommandDraw>(commands.at(2));
    QCOMPARE(begin->getItemType(), int(ItemTypeSimpleLine));
    QCOMPARE(begin->getItemId(), kRecoShape);
    QVERIFY(closeTo(begin->getPoints().value(0).pos(), QPointF(10, 10), 0.1));
    // The first key point travels with the begin command, so one of the two is left for this one.
    QCOMPARE(points->getPointCount(), 1);
    QVERIFY(closeTo(points->getPoints().first().pos(), QPointF(200, 40), 0.1));
    QCOMPARE(end->getPointCount(), 0);
    QVERIFY(end->getText().isEmpty());
    QCOMPARE(points->getId(), begin->getId());
    QCOMPARE(end->getId(), begin->getId());
    const auto replace = std::dynamic_pointer_cast<CommandReplaceItem>(commands.at(3));
    // The map leads from the item that goes to the item that takes its place.
    QCOMPARE(replace->getReplacements(), (QMap<VyoXUuid, VyoXUuid>{{kRecoStroke, kRecoShape}}));
    const auto package = std::dynamic_pointer_cast<CommandPackage>(commands.at(4));
    QCOMPARE(package->getCommandIds(), (QList<VyoXUuid>{begin->getId(), replace->getId()}));

    // The shape lies above everything drawn before it.
    BaseItemData *shape = board.item(kRecoStroke);
    // Looked up by the stroke's id, which the shape has taken over.
    QVERIFY(shape);
    QCOMPARE(shape->getZValue(), topBefore + 1);
}

// Of three key points the first is in the begin command, and the other two must follow in the
// order given, since another order would change the outline's direction.
void TestRecognisedShapes::triangleKeepsItsPointsInOrder()
{
    TestBoard board;
    drawFinishedStroke(board, {{10, 10}, {120, 30}, {60, 140}, {12, 12}});
    SentCommands sent(board);
    recognise(board, ItemTypeTriangle, {{10, 10}, {120, 30}, {60, 140}});
    // Position 1 is the points command. If it was not sent, value() gives null and the check below
    // fails the test.
    const auto points = std::dynamic_pointer_cast<CommandDraw>(sent.commands().value(1));
    QVERIFY(points);
    const QList<QPointF> sentPoints = positions(points->getPoints());
    QCOMPARE(sentPoints.size(), 2);
    QVERIFY(closeTo(sentPoints.at(0), QPointF(120, 30), 0.1));
    QVERIFY(closeTo(sentPoints.at(1), QPointF(60, 140), 0.1));
}

// Rows where a result has to be dropped as a whole: too few key points, a coordinate that is not a
// number, an item type that cannot be drawn this way, or a stroke that has left the board.
void TestRecognisedShapes::unusableRecognitionsSendNothing_data()
{
    QTest::addColumn<int>("itemType");
    QTest::addColumn<QList<QPointF>>("keyPoints");
    QTest::addColumn<bool>("strokeGone");
    QTest::newRow("no key point") << int(ItemTypeRectangle) << QList<QPointF>{} << false;
    QTest::newRow("one key point") << int(ItemTypeRectangle) << QList<QPointF>{{5, 5}} << false;
    // One bad coordinate is enough; the good first point is not drawn on its own.
    QTest::newRow("not a number") << int(ItemTypeRectangle) << QList<QPointF>{{5, 5}, {kArcNaN, 9}} << false;
    QTest::newRow("a kind the board does not draw") << int(ItemTypePixmap) << QList<QPointF>{{5, 5}, {50, 50}}
                                                     << false;
    // The key points are usable here, so the missing stroke is the sole reason to refuse.
    QTest::newRow("stroke already gone") << int(ItemTypeRectangle) << QList<QPointF>{{5, 5}, {50, 50}} << true;
}

void TestRecognisedShapes::unusableRecognitionsSendNothing()
{
    QFETCH(int, itemType);
    QFETCH(QList<QPointF>, keyPoints);
    QFETCH(bool, strokeGone);
    TestBoard board;
    drawFinishedStroke(board, {{5, 5}, {50, 8}, {50, 50}});
    if (strokeGone)
        board.controller().removeItemsByIds({kRecoStroke});
    // Capture starts after the stroke is drawn and perhaps removed, so an empty list speaks for
    // the recognition alone.
    SentCommands sent(board);
    recognise(board, itemType, keyPoints);
    QVERIFY(sent.commands().isEmpty());
    QVERIFY(!board.item(kRecoShape));
}

void TestRecognisedShapes::shapeTakesTheStrokesPlaceAndUndoBringsItBack()
{
    TestBoard board;
    drawFinishedStroke(board, {{10, 10}, {200, 10}, {200, 100}, {10, 100}, {12, 12}});
    QCOMPARE(board.item(kRecoStroke)->getItemType(), int(ItemTypeTraceLine));
    recognise(board, ItemTypeRectangle, {{10, 10}, {200, 100}});
    BaseItemData *shape = board.item(kRecoStroke);
    QCOMPARE(shape->getItemType(), int(ItemTypeRectangle));
    // The corners (10, 10) and (200, 100) give a width of 190 and a height of 90. The stroke's
    // last point at (12, 12) has no influence.
    QCOMPARE(QPolygonF(shape->getScenePoints()).boundingRect(), QRectF(10, 10, 190, 90));
    QVERIFY(!board.item(kRecoShape));
    // A count of one shows a swap: the stroke has not stayed behind beneath the shape.
    QCOMPARE(board.controller().getBlackBoardItemCount(), quint64(1));

    // One undo step: the stroke comes back, and redo brings the shape again.
    VyoSnapshot *history = VyoControllerTestAccess::getSnapshot(board.controller());
    // Two steps, the stroke and the recognition, although the recognition sent five commands. The
    // wait is needed because the history moves later than the items.
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds().size(), 2, TestSuite::guardMs(5000));
    board.controller().undo();
    QCOMPARE(board.item(kRecoStroke)->getItemType(), int(ItemTypeTraceLine));
    QCOMPARE(board.controller().getBlackBoardItemCount(), quint64(1));
    // The undone step must have reached the redo list before redo is asked for.
    QTRY_COMPARE_WITH_TIMEOUT(history->getRedoIds().size(), 1, TestSuite::guardMs(5000));
    board.controller().redo();
    QCOMPARE(board.item(kRecoStroke)->getItemType(), int(ItemTypeRectangle));
    QCOMPARE(board.controller().getBlackBoardItemCount(), quint64(1));
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds().size(), 2, TestSuite::guardMs(5000));
    board.controller().undo();
    // The first undo turned the shape back into the stroke. The second may run once one step is
    // left, and it removes the stroke itself.
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds().size(), 1, TestSuite::guardMs(5000));
    board.controller().undo();
    QVERIFY(!board.item(kRecoStroke));
}

// Angles are in degrees, starting at the right and rising towards the top of the screen, where y
// gets smaller. Around (300, 200) with radius 100, angle 0 is (400, 200) and angle 90 is (300,
// 100).
void TestRecognisedShapes::arcSamples()
{
    const QPointF centre(300, 200);
    const QVector<VyoXTabletPoint> samples = OperateDrawArc::arcPoints(centre, 100, 0, 90);
    QCOMPARE(samples.size(), 85);
    QVERIFY(closeTo(samples.first().pos(), QPointF(400, 200)));
    QVERIFY(closeTo(samples.last().pos(), QPointF(300, 100)));
    double length = 0;
    for (int i = 1; i < samples.size(); ++i) {
        length += QLineF(samples.at(i - 1).pos(), samples.at(i).pos()).length();
        QCOMPARE(samples.at(i).pressure(), 1.0);
        // Each sample has to lie on the circle of radius 100, with a little room for rounding.
        QVERIFY(QLineF(samples.at(i).pos(), centre).length() > 99.9);
    }
    // A quarter of a circle of radius 100 is 157.08 long. The 84 chords between 85 samples are
    // about 1.87 each, and their sum falls just short of the true arc.
    QVERIFY(std::abs(length - 157.08) < 0.2);
}

// From 90 down to 0 the arc goes from (0, -100) to (100, 0) by the short way. Taking the other way
// round would pass through negative x or positive y and fail the loop.
void TestRecognisedShapes::arcRunsClockwiseForAFallingAngle()
{
    const QVector<VyoXTabletPoint> samples = OperateDrawArc::arcPoints(QPointF(0, 0), 100, 90, 0);
    QVERIFY(closeTo(samples.first().pos(), QPointF(0, -100)));
    QVERIFY(closeTo(samples.last().pos(), QPointF(100, 0)));
    // Through the upper right quarter of the screen, not around the rest.
    for (const VyoXTabletPoint &sample : samples)
        QVERIFY(sample.x() >= -0.01 && sample.y() <= 0.01);
}

// Equal angles give no samples, but a started arc still needs a first point. It is worked out from
// the centre and radius: 100 + 50 = 150 on x, and y stays 100. The item therefore exists from the
// start record on.
void TestRecognisedShapes::arcOfNoSweepStartsAtItsStartPoint()
{
    QVERIFY(OperateDrawArc::arcPoints(QPointF(0, 0), 50, 30, 30).isEmpty());
    TestBoard board;
    OperateDataDrawArc start(OperateParams(kRecoGesture), 0);
    start.setStart(kArc, 5, LineParam());
    start.setArcGeometry(QPointF(100, 100), 50, 0, 0);
    SentCommands sent(board);
    board.controller().executeOperate(start);
    const auto begin = std::dynamic_pointer_cast<CommandDraw>(sent.commands().value(0));
    QVERIFY(begin);
    QCOMPARE(begin->getItemType(), int(ItemTypeTraceLine));
    QVERIFY(closeTo(begin->getPoints().value(0).pos(), QPointF(150, 100), 0.1));
    QVERIFY(board.item(kArc));
}

void TestRecognisedShapes::arcBadValues_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // The upper limit for the number of samples. 0 means that the values are refused and the arc
    // is empty.
    QTest::addColumn<int>("most");
    const double inf = std::numeric_limits<double>::infinity();
    // 360000 / 360 = 1000 turns. The values are finite, so the arc is drawn, but with a capped
    // number of samples.
    QTest::newRow("1000 turns") << 100.0 << 0.0 << 360000.0 << OperateDrawArc::kDefaultMaxSamples;
    QTest::newRow("huge radius") << 1e12 << 0.0 << 180.0 << OperateDrawArc::kDefaultMaxSamples;
    QTest::newRow("NaN radius") << kArcNaN << 0.0 << 90.0 << 0;
    QTest::newRow("infinite angle") << 100.0 << 0.0 << inf << 0;
    QTest::newRow("NaN start") << 100.0 << kArcNaN << 90.0 << 0;
}

void TestRecognisedShapes::arcBadValues()
{
    QFETCH(double, radius);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, most);
    const QVector<VyoXTabletPoint> samples = OperateDrawArc::arcPoints(QPointF(10, 10), radius, from, to);
    // The size is checked against the limit first, then each coordinate for being finite, as a
    // huge radius could spoil the points without raising their number.
    QVERIFY(samples.size() <= most);
    for (const VyoXTabletPoint &sample : samples)
        QVERIFY(std::isfinite(sample.x()) && std::isfinite(sample.y()));
    // Where samples are allowed, capping them must not empty the arc or leave a lone point.
    if (most > 0)
        QVERIFY(samples.size() > 1);
}

// The arc grows over three records with one gesture number: 0 to 45 degrees, on to 90, then an end
// at the same 90. Without the circle flag it stays a stroke.
void TestRecognisedShapes::arcGrowsAndEndsAsAStroke()
{
    TestBoard board;
    OperateDataDrawArc start(OperateParams(kRecoGesture), 0);
    start.setStart(kArc, 5, LineParam());
    start.setArcGeometry(QPointF(100, 100), 100, 0, 45);
    board.controller().executeOperate(start);
    OperateDataDrawArc move(OperateParams(kRecoGesture), 1);
    // A move brings just the new angle; the centre and radius are those of the start record.
    move.setAngle(90);
    board.controller().executeOperate(move);
    OperateDataDrawArc end(OperateParams(kRecoGesture), 2);
    end.setArcStep(90, false, QPointF(100, 100), 100);
    board.controller().executeOperate(end);
    BaseItemData *arc = board.item(kArc);
    QVERIFY(arc);
    QCOMPARE(arc->getItemType(), int(ItemTypeTraceLine));
    const QVector<VyoXTabletPoint> points = arc->getPoints();
    // Radius 100 over 90 degrees gives 85 samples in one go, so growing in two parts should leave
    // about as many.
    QVERIFY(points.size() > 80);
    // Straight above the centre: x stays 100 and y is 100 - 100 = 0.
    QVERIFY(closeTo(points.last().pos(), QPointF(100, 0), 0.1));
}

// With the circle flag set, the end record swaps the arc for a circle in the same five commands a
// recognition uses. The sweep stops at 300 degrees, and the result is still a whole circle.
void TestRecognisedShapes::arcBecomesACircle()
{
    TestBoard board;
    OperateDataDrawArc start(OperateParams(kRecoGesture), 0);
    start.setStart(kArc, 5, LineParam());
    start.setArcGeometry(QPointF(100, 100), 40, 0, 200);
    board.controller().executeOperate(start);
    // Started after the arc has begun, so the arc's own first draw command is not among the five.
    SentCommands sent(board);
    OperateDataDrawArc end(OperateParams(kRecoGesture), 2);
    end.setArcStep(300, true, QPointF(100, 100), 40);
    board.controller().executeOperate(end);

    const auto commands = sent.commands();
    QList<int> types;
    for (const auto &command : commands)
        types.append(command->getCommandType());
    QCOMPARE(types, (QList<int>{CommandTypeDraw, CommandTypeDraw, CommandTypeDraw, CommandTypeReplaceItem,
                                CommandTypePackage}));
    QCOMPARE(std::dynamic_pointer_cast<CommandDraw>(commands.at(0))->getItemType(), int(ItemTypeCircle));
    // The three draw commands and the replacement carry the batch flag; the package that follows
    // them is looked at separately.
    for (int i = 0; i < 4; ++i)
        QVERIFY(commands.at(i)->hasBatchFlag());
    // The swap is marked as no undo step of its own, whereas a recognised shape can be undone back
    // to its stroke.
    QVERIFY(std::dynamic_pointer_cast<CommandPackage>(commands.at(4))->isNoUndo());
    BaseItemData *circle = board.item(kArc);
    QVERIFY(circle);
    QCOMPARE(circle->getItemType(), int(ItemTypeCircle));
    QCOMPARE(board.controller().getBlackBoardItemCount(), quint64(1));
}

namespace {

// A square stroke from (50, 50) to (150, 150) drawn with the pen still down
// and held until the recogniser replaced it, or a straight one from
// (50, 50) to (200, 50) when line is set. False when nothing was recognised.
bool holdRecognised(TestBoard &board, HeldWaits &waits, bool line = false)
{
    const QList<QPointF> samples = line ? drawnOutline({{50, 50}, {200, 50}}, false)
                                        : drawnOutline({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, true);
    board.begin(kRecoGesture, ItemTypeTraceLine, samples.first(), 0, 0, kRecoStroke);
    for (int i = 1; i < samples.size(); ++i)
        board.move(kRecoGesture, samples.at(i), 0, 20 * i);
    // The order matters: the wait has to run before the item can have changed, and the null check
    // comes before its type is read.
    return waits.runLast() && board.item(kRecoStroke)
           && board.item(kRecoStroke)->getItemType() == (line ? ItemTypeSimpleLine : ItemTypeRectangle);
}

// Takes the middle of the bounding box of the shape now under the stroke's id. Call it after
// holdRecognised has succeeded, since the item is not checked here.
QPointF shapeCentre(TestBoard &board)
{
    return QPolygonF(board.item(kRecoStroke)->getScenePoints()).boundingRect().center();
}

} // namespace

// The first move after recognition, to (150, 150), becomes the point from which the distance is
// measured. Exactly 5 units away nothing happens yet; 5.1 units start the drag, with the pen's own
// position in the record.
void TestRecognisedShapes::dragStartsPastFiveUnits()
{
    TestBoard board;
    HeldWaits waits(board);
    DragRecorder drags(board);
    QVERIFY(holdRecognised(board, waits));
    board.move(kRecoGesture, {150, 150});
    board.move(kRecoGesture, {155, 150});
    QVERIFY(drags.records.isEmpty());
    board.move(kRecoGesture, {155.1, 150});
    QCOMPARE(drags.records.size(), 1);
    QCOMPARE(drags.records.first().stage, 0);
    QCOMPARE(drags.records.first().point, QPointF(155.1, 150));
    QCOMPARE(drags.records.first().items, 1);
}

// The scale compares the pen's offset from the centre with the offset where the drag began, axis
// by axis, and takes the smaller ratio. An axis on which the drag began level with the centre has
// no ratio and is left out.
void TestRecognisedShapes::dragScalesAboutTheCentre_data()
{
    QTest::addColumn<QPointF>("anchorOffset");
    QTest::addColumn<QPointF>("penOffset");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("sent");
    // 100 / 50 = 2 on x and 75 / 50 = 1.5 on y, so 1.5 is used.
    QTest::newRow("smaller of 2 and 1.5") << QPointF(50, 50) << QPointF(100, 75) << 1.5 << true;
    QTest::newRow("level on x: the y ratio") << QPointF(0, 50) << QPointF(300, 100) << 2.0 << true;
    // Just x counts: 20 / 40 = 0.5. The pen's -80 on y has no influence.
    QTest::newRow("level on y: the x ratio") << QPointF(40, 0) << QPointF(20, -80) << 0.5 << true;
    // Neither axis has a ratio, so the move produces no record and the end reports a scale of 0.
    QTest::newRow("level on both: no scale") << QPointF(0, 0) << QPointF(20, 30) << 0.0 << false;
}

void TestRecognisedShapes::dragScalesAboutTheCentre()
{
    QFETCH(QPointF, anchorOffset);
    QFETCH(QPointF, penOffset);
    QFETCH(double, scale);
    QFETCH(bool, sent);
    TestBoard board;
    HeldWaits waits(board);
    DragRecorder drags(board);
    QVERIFY(holdRecognised(board, waits));
    // Measured from the shape's own centre, whatever the recogniser made.
    const QPointF centre = shapeCentre(board);
    QVERIFY(closeTo(centre, QPointF(100, 100), 3));
    // This point lies about 14 units from the next one. That is past the 5-unit limit, so the
    // following move starts the drag exactly at the wanted offset, and the one after it is the
    // move under test.
    board.move(kRecoGesture, centre + anchorOffset + QPointF(10, 10));
    board.move(kRecoGesture, centre + anchorOffset);
    board.move(kRecoGesture, centre + penOffset);
    // Start and end records are left out, because they are there even when no scale could be
    // worked out.
    const int moves = int(std::count_if(drags.records.begin(), drags.records.end(),
                                        [](const DragRecord &record) { return record.stage == 1; }));
    QCOMPARE(moves, sent ? 1 : 0);
    if (sent)
        QVERIFY(std::abs(drags.records.last().scale - scale) < 1e-9);
    board.end(kRecoGesture);
    QCOMPARE(drags.records.last().stage, 2);
    QVERIFY(drags.records.last().commit);
    // The end brings no new pen position and repeats the last scale, or 0 if there was none.
    QCOMPARE(drags.records.last().scale, sent ? scale : 0.0);
}

// A line is not scaled; its end goes where the pen goes. After (200, 50) as the resting point,
// (210, 60) starts the drag, two moves follow and the release ends it, which makes four records.
void TestRecognisedShapes::lineEndFollowsThePen()
{
    TestBoard board;
    HeldWaits waits(board);
    DragRecorder drags(board);
    QVERIFY(holdRecognised(board, waits, true));
    board.move(kRecoGesture, {200, 50});
    board.move(kRecoGesture, {210, 60});
    board.move(kRecoGesture, {240, 90});
    board.move(kRecoGesture, {260, 95});
    board.end(kRecoGesture);
    QCOMPARE(drags.records.size(), 4);
    QCOMPARE(drags.records.at(1).point, QPointF(240, 90));
    QCOMPARE(drags.records.last().stage, 2);
    // The release keeps the last position the pen moved to.
    QCOMPARE(drags.records.last().point, QPointF(260, 95));
    QList<int> events;
    for (const auto &event : board.events())
        events.append(event.first);
    QVERIFY(events.contains(VyoEventShapeRecognized));
    // Two moves still give a single resize event, so listeners hear of the drag once.
    QCOMPARE(events.count(VyoEventShapeResize), 1);
    QCOMPARE(events.count(VyoEventRecognizedShapeEnd), 1);
}

// Lifting the pen without a drag must not leave a drag record, but the board still has to report
// that the recognised shape is finished, along with its type.
void TestRecognisedShapes::releaseRightAfterRecognition()
{
    TestBoard board;
    HeldWaits waits(board);
    DragRecorder drags(board);
    QVERIFY(holdRecognised(board, waits));
    // Marks where the release begins, so that the events of the recognition are not counted.
    const int before = board.events().size();
    board.end(kRecoGesture);
    QVERIFY(drags.records.isEmpty());
    const auto events = board.events().mid(before);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().first, int(VyoEventRecognizedShapeEnd));
    QCOMPARE(events.first().second.value(QStringLiteral("itemType")).toUInt(), uint(ItemTypeRectangle));

    // The id is no longer listed: the next gesture draws again.
    board.begin(kRecoGesture + 1, ItemTypeTraceLine, {300, 300}, 0, 0, VyoXUuid(1, 0, 0, 99));
    // About 41 units away, far past the 5-unit limit: if the earlier drag state were still active,
    // a drag record would show up below.
    board.move(kRecoGesture + 1, {340, 310}, 0, 20);
    board.end(kRecoGesture + 1);
    QVERIFY(board.item(VyoXUuid(1, 0, 0, 99)));
    QVERIFY(drags.records.isEmpty());
}

// If the shape is removed while the pen drags it, the rest of the gesture has to fade out quietly:
// the next move and the release add no record, and the release adds no event.
void TestRecognisedShapes::shapeGoneMidDrag()
{
    TestBoard board;
    HeldWaits waits(board);
    DragRecorder drags(board);
    QVERIFY(holdRecognised(board, waits));
    board.move(kRecoGesture, {150, 150});
    // About 14 units from the resting point, which starts the drag and gives the one record
    // expected.
    board.move(kRecoGesture, {160, 160});
    QCOMPARE(drags.records.size(), 1);
    // The shape goes by the stroke's id, so this removes the shape being dragged.
    board.controller().removeItemsByIds({kRecoStroke});
    board.move(kRecoGesture, {200, 200});
    const int before = board.events().size();
    board.end(kRecoGesture);
    QCOMPARE(drags.records.size(), 1);
    QCOMPARE(board.events().size(), before);
}

OCUVI_TEST_CLASS(TestRecognisedShapes)
#include "tst_recognisedshapes.moc"
