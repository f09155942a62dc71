/*
 * Drives draw gestures through the fixture's begin, move and end, and checks the item on the
 * board, the draw command held for the gesture and the events raised. A gesture is named by its
 * operate number: later samples reach the running operation through that number, and its commands
 * gather under one command id. The tests cover ids, refused or repeated records, snapping of
 * shapes, straight segments in a stroke, thinning by time and the report for large drawings. The
 * _data functions feed rows to the tests they are named after.
 */
#include "BoardFixture.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"

#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

const Vpb::VyoXUuid kItem(1, 0, 0, 77);
// The first command id of a fresh board's first gesture.
const Vpb::VyoXUuid kFirstCommand(0, 0, 0, 1);
// Equals the first number a fresh board hands out, which firstIds checks.
const int kGesture = 11;

// Finds where the drag ended, whichever form the shape has: from the box for a circle, from the
// last point for another item, and from the held draw command when the item is not on the board.
// With none of these it gives (-1, -1), which matches no expected end in the geometry rows.
QPointF lastQueuedOrItemEnd(TestBoard &board)
{
    // A circle keeps its box: the corner the drag ended on, seen from the
    // start (0, 0).
    if (auto *circle = qobject_cast<Vpb::ItemDataEllipse *>(board.item(kItem))) {
        const QRectF box = circle->ellipseRect();
        // A negative edge means the drag went that way from the origin. For the end (40, -40) the
        // box runs from (0, -40) to (40, 0): left is 0, so x is the right edge 40, and top is
        // below 0, so y is -40. This works just for drags that start at (0, 0).
        return QPointF(box.left() < 0 ? box.left() : box.right(), box.top() < 0 ? box.top() : box.bottom());
    }
    if (Vpb::BaseItemData *item = board.item(kItem))
        return item->getPoints().last().pos();
    const auto held = board.heldDraw(kFirstCommand);
    return held && held->getPointCount() ? held->getPoints().last().pos() : QPointF(-1, -1);
}

bool near(const QPointF &a, const QPointF &b)
{
    // The snapping's 45-degree step is rounded: within 1e-4.
    return QLineF(a, b).length() < 1e-4;
}

} // namespace

// The draw operation and the controller's record dispatch: one gesture makes
// one begin, point and end commands under one command id, snapped by item
// type; records without a running operation change nothing.
class TestDrawOperation : public QObject
{
    Q_OBJECT

private slots:
    void firstIds();
    void recordsWithoutRunningOperation();
    void secondBeginChangesNothing();
    void oneGestureOneCommandId();
    void oneShotOfAGestureTypeSendsNothing();
    void geometry_data();
    void geometry();
    void shiftSegmentOfAStroke();
    void thinningByTime();
    void failedBeginStillEnds();
    void largeBoardReport_data();
    void largeBoardReport();
};

void TestDrawOperation::firstIds()
{
    TestBoard board;
    QCOMPARE(board.controller().nextOperateId().number(), 11);
    QCOMPARE(board.controller().nextOperateId().number(), 12);
    // The uid has to be set before ids are made, as a command id takes it up on creation. The
    // local command id keeps uid 0 even with a user set.
    board.view().setUid(9);
    const quint64 first = board.controller().createCommandId().getSequence();
    const Vpb::VyoXUuid second = board.controller().createCommandId();
    QCOMPARE(second.getSequence(), first + 1);
    QCOMPARE(second.getUid(), quint64(9));
    QCOMPARE(board.controller().createLocalCommandId().getUid(), quint64(0));
}

void TestDrawOperation::recordsWithoutRunningOperation()
{
    TestBoard board;
    board.move(kGesture, {10, 10});
    board.end(kGesture);
    QVERIFY(!board.heldDraw(kFirstCommand));
    // Invalid numbers and types without an operation are ignored at every
    // stage.
    for (int stage : {0, 1, 2, 3}) {
        Vpb::OperateDataDraw invalid(&board.view(), Vpb::OperateParams(false), stage);
        invalid.setItem(Vpb::ItemTypeTraceLine, kItem, 1, 3, Qt::red, {});
        board.controller().executeOperate(invalid);
    }
    QVERIFY(!board.item(kItem));
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), qint64(0));
}

void TestDrawOperation::secondBeginChangesNothing()
{
    TestBoard board;
    board.begin(kGesture, Vpb::ItemTypeTraceLine, {10, 10});
    // Same gesture number, but another type and another item id: the running stroke must go on
    // untouched. The single item and its two points, one from the first begin and one from the
    // move, prove it.
    board.begin(kGesture, Vpb::ItemTypeRectangle, {50, 50}, 0, 0, Vpb::VyoXUuid(1, 0, 0, 88));
    board.move(kGesture, {20, 12});
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), qint64(1));
    QCOMPARE(board.item(kItem)->getPoints().size(), 2);
}

void TestDrawOperation::oneGestureOneCommandId()
{
    TestBoard board;
    MessageCapture messages;
    board.begin(kGesture, Vpb::ItemTypeTraceLine, {10, 10});
    for (int step = 1; step <= 5; ++step)
        board.move(kGesture, {10.0 + 7 * step, 10.0 + 3 * step});
    const QPointF release(60, 30);
    // The release position counts as a sample of its own: one from the begin, five moves and the
    // release make the 7 points checked below.
    board.end(kGesture, &release);
    const auto held = board.heldDraw(kFirstCommand);
    QVERIFY(held);
    // The held command has reached stage 2, the end, and the missing log message shows that no
    // later part of the gesture came in before its begin.
    QCOMPARE(held->getStage(), 2);
    QCOMPARE(messages.count(QStringLiteral("without start command")), 0);
    auto *stroke = qobject_cast<Vpb::ItemDataTraceline *>(board.item(kItem));
    QVERIFY(stroke);
    QCOMPARE(stroke->getPoints().size(), 7);
    QVERIFY(stroke->isModified());
    QCOMPARE(board.events().first().first, int(Vpb::VyoEventDrawFinished));
    QCOMPARE(board.events().first().second.value(QStringLiteral("itemType")).toUInt(), 0u);
}

void TestDrawOperation::oneShotOfAGestureTypeSendsNothing()
{
    TestBoard board;
    // Stage 3 is a whole drawing in one record. A stroke is drawn as a gesture, so the record
    // leaves neither a command nor an item.
    Vpb::OperateDataDraw oneShot(&board.view(), Vpb::OperateParams(kGesture), 3);
    oneShot.setItem(Vpb::ItemTypeTraceLine, kItem, 1, 3, Qt::red, {});
    board.controller().executeOperate(oneShot);
    // Type 51 has the base behaviour only: nothing at any stage.
    for (int stage : {0, 1, 2, 3}) {
        Vpb::OperateDataBase record(Vpb::OperateTypeInsertImage, Vpb::OperateParams(kGesture + 1), stage);
        board.controller().executeOperate(record);
    }
    QVERIFY(!board.heldDraw(kFirstCommand));
    QVERIFY(!board.item(kItem));
}

void TestDrawOperation::geometry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPointF>("dragTo");
    QTest::addColumn<QPointF>("ends");
    const int shift = Qt::ShiftModifier;
    // Near a square a rectangle snaps to the shorter side: 100 by 98 becomes 98 by 98, while 100
    // by 96, four apart, stays as dragged. A circle takes the shorter side at any difference, and
    // Shift makes a rectangle take the longer one, each side keeping its sign: (100, -40) gives
    // (40, -40) and (100, -100).
    QTest::newRow("rectangle near square") << int(Vpb::ItemTypeRectangle) << 0 << QPointF(100, 98) << QPointF(98, 98);
    QTest::newRow("rectangle off square") << int(Vpb::ItemTypeRectangle) << 0 << QPointF(100, 96) << QPointF(100, 96);
    QTest::newRow("circle") << int(Vpb::ItemTypeCircle) << 0 << QPointF(100, -40) << QPointF(40, -40);
    QTest::newRow("rectangle with Shift") << int(Vpb::ItemTypeRectangle) << shift << QPointF(100, -40)
                                          << QPointF(100, -100);
    // Pairs of drag target and snapped end. Shift turns the line to the nearest 45-degree
    // direction: (100, 60) lies at about 31 degrees and goes to the diagonal with the shorter
    // side, (60, 60), while (100, 10) lies at about 6 degrees and falls flat to (100, 0).
    const QPair<QPointF, QPointF> lines[] = {{{100, 60}, {60, 60}},  {{100, 10}, {100, 0}}, {{100, 0}, {100, 0}},
                                             {{-100, 0}, {-100, 0}}, {{5, 100}, {0, 100}},  {{0, 100}, {0, 100}}};
    for (const auto &line : lines) {
        QTest::addRow("line with Shift to %g,%g", line.first.x(), line.first.y())
            << int(Vpb::ItemTypeSimpleLine) << shift << line.first << line.second;
    }
    QTest::newRow("line without Shift") << int(Vpb::ItemTypeSimpleLine) << 0 << QPointF(100, 60) << QPointF(100, 60);
}

void TestDrawOperation::geometry()
{
    QFETCH(int, type);
    QFETCH(int, modifiers);
    QFETCH(QPointF, dragTo);
    QFETCH(QPointF, ends);
    TestBoard board;
    // Starting at the origin makes the expected end equal to the offset of the drag, which the
    // helper relies on to pick a circle's corner.
    board.begin(kGesture, type, {0, 0}, modifiers);
    board.move(kGesture, dragTo, modifiers);
    QVERIFY2(near(lastQueuedOrItemEnd(board), ends), qPrintable(QStringLiteral("%1,%2")
                                                                    .arg(lastQueuedOrItemEnd(board).x())
                                                                    .arg(lastQueuedOrItemEnd(board).y())));
}

// Shift from the second sample on shows a straight segment and sends
// nothing; released 100 away the segment goes out as the seven samples at
// 1, 2, 96 .. 99 and 100; a stroke released with Shift still held ends as if
// Shift were up.
void TestDrawOperation::shiftSegmentOfAStroke()
{
    TestBoard board;
    const int shift = Qt::ShiftModifier;
    board.begin(kGesture, Vpb::ItemTypeTraceLine, {0, 0});
    board.move(kGesture, {0, 5});
    Vpb::BaseItemData *stroke = board.item(kItem);
    QCOMPARE(stroke->getPoints().size(), 2);
    board.move(kGesture, {40, 5}, shift);
    board.move(kGesture, {100, 5}, shift);
    QCOMPARE(stroke->getPoints().size(), 2);
    QVERIFY(!stroke->isEmpty());
    // The first sample without Shift commits the segment. It runs from (0, 5) to (100, 5), so the
    // seven new samples join the two already there and make 9.
    board.move(kGesture, {100, 5});
    const QVector<Vpb::VyoXTabletPoint> points = stroke->getPoints();
    QCOMPARE(points.size(), 9);
    const double expected[] = {1, 2, 96, 97, 98, 99, 100};
    for (int index = 0; index < 7; ++index)
        QVERIFY2(std::abs(points.at(index + 2).x() - expected[index]) < 0.05,
                 qPrintable(QString::number(points.at(index + 2).x())));

    board.move(kGesture, {100, 60}, shift);
    // The release differs from the last Shift position (100, 60), so the check below tells the
    // real release point from a leftover of the straight segment.
    const QPointF release(100, 80);
    board.end(kGesture, &release, shift);
    QCOMPARE(stroke->getPoints().last().pos(), QPointF(100, 80));
    QVERIFY(stroke->isModified());
}

// On a board of distance-pressure strokes samples closer than 18 ms to the
// last one let through are dropped.
void TestDrawOperation::thinningByTime()
{
    TestBoard board(true);
    const int start = 1000;
    // The samples come at 1000, 1010, 1020, 1030 and 1040. The one at 1010 is 10 ms after the
    // first and is dropped; 1020 is 20 ms after it and stays. The gap is then measured from 1020,
    // so 1030 goes and 1040 stays, leaving x = 0, 20 and 40.
    board.begin(kGesture, Vpb::ItemTypeTraceLine, {0, 0}, 0, start);
    for (int step = 1; step <= 4; ++step)
        board.move(kGesture, {10.0 * step, 0}, 0, start + 10 * step);
    const QVector<Vpb::VyoXTabletPoint> points = board.item(kItem)->getPoints();
    QCOMPARE(points.size(), 3);
    QCOMPARE(points.at(1).pos(), QPointF(20, 0));
    QCOMPARE(points.at(2).pos(), QPointF(40, 0));
}

// The begin finds the id taken by another item: no stroke of the gesture,
// no point commands, and still the end.
void TestDrawOperation::failedBeginStillEnds()
{
    TestBoard board;
    // The default-built item id is what makes this begin fail. The held command still gets its
    // end, but its one point is from the begin: the move added none.
    board.begin(kGesture, Vpb::ItemTypeTraceLine, {0, 0}, 0, 0, Vpb::VyoXUuid());
    board.move(kGesture, {30, 30});
    board.end(kGesture);
    const auto held = board.heldDraw(kFirstCommand);
    QVERIFY(held);
    QCOMPARE(held->getStage(), 2);
    QCOMPARE(held->getPointCount(), 1);
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), qint64(0));
}

void TestDrawOperation::largeBoardReport_data()
{
    QTest::addColumn<int>("itemsBefore");
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("reported");
    // The new stroke counts as an item, so 999 before it make 1000 and raise the report. With 998
    // before it the item count is too low, and the last row gets its report from the number of
    // samples instead.
    QTest::newRow("1000 items") << 999 << 3 << true;
    QTest::newRow("999 items") << 998 << 3 << false;
    QTest::newRow("999 items, 6001 samples") << 998 << 6001 << true;
}

void TestDrawOperation::largeBoardReport()
{
    QFETCH(int, itemsBefore);
    QFETCH(int, samples);
    QFETCH(bool, reported);
    TestBoard board;
    for (int index = 0; index < itemsBefore; ++index) {
        // Each filler needs its own id, and the leading 5 keeps these ids apart from kItem, which
        // the measured stroke uses.
        auto *other = new Vpb::ItemDataTraceline(0, Vpb::VyoXUuid(5, 0, 0, quint64(index + 1)), 1, 2, Qt::red, {});
        other->startPoint(TestBoard::sample({1, 1}));
        QVERIFY(board.controller().addItemData(other));
    }
    board.begin(kGesture, Vpb::ItemTypeTraceLine, {0, 0});
    // The loop starts at 1 because the begin is the first sample, and the end passes no position,
    // so the stroke has exactly the given number of samples.
    for (int step = 1; step < samples; ++step)
        board.move(kGesture, {step * 0.2, step * 0.1});
    board.end(kGesture);
    int found = 0;
    for (const auto &event : board.events()) {
        // Other events, such as the finished drawing, are passed over. Counting the matches lets a
        // report sent twice fail as well as a missing one.
        if (event.first != Vpb::VyoEventLargeStroke)
            continue;
        ++found;
        QCOMPARE(event.second.value(QStringLiteral("item_amount")).toULongLong(), quint64(itemsBefore + 1));
        QCOMPARE(event.second.value(QStringLiteral("point_amount")).toInt(), samples);
        QCOMPARE(event.second.value(QStringLiteral("page_number")).toInt(), 1);
    }
    QCOMPARE(found, reported ? 1 : 0);
}

OCUVI_TEST_CLASS(TestDrawOperation)
#include "tst_drawoperation.moc"
