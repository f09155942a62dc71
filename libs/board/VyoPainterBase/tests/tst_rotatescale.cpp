/*
 * Exercises turning and resizing board items at several levels: commands run by hand, the bytes a
 * rotate command encodes to, operate records passed to the controller, and pinch calls or signals
 * reaching the view control. Small helpers place items under predictable ids and feed records for
 * one gesture, which share a number while the stage goes from 0 (begin) through 1 (move) to 2
 * (end). Stage 0 has to come first, because later factors are measured from the geometry held at
 * that moment. Results are read back as item geometry, sent commands, reported scale events and
 * undo history.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangeRotate.h"
#include "VyoPainterBase/command/CommandChangeRotateRedoUndo.h"
#include "VyoPainterBase/command/CommandChangeSize.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataSimpleLine.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/operate/OperateDataRecoDragScal.h"
#include "VyoPainterBase/model/operate/OperateDataRotate.h"
#include "VyoPainterBase/model/operate/OperateDataTwoHandleScal.h"
#include "VyoPainterBase/view/GesturePrepareAnswer.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoGestureEvents.h"

#include <QDataStream>
#include <QPolygonF>
#include <QtTest>

#include <limits>

using namespace VyoPainterBase;

using Items = QList<QPointer<BaseItemData>>;

namespace {

// Rotate commands built by hand share this id, as the stages of one gesture do. The merging test
// relies on it, since its commands then differ in content or type but not in id.
const VyoXUuid kTurn(5, 1, 2, 800);

// Ids start at 800, so scaledItem(1) ends in 801. The number must differ for each item placed on
// one board; a number that was never placed serves as an unknown id.
VyoXUuid scaledItem(int n) { return VyoXUuid(5, 0, 0, quint64(800 + n)); }

// Builds the rectangle the way a pen would, from a sample at the top left and one at the bottom
// right. The lock is set before the item joins the board, and the default of 0 sets no lock bits.
BaseItemData *placeRect(TestBoard &board, int n, const QRectF &box, quint32 lock = 0)
{
    auto *item = new ItemDataRectangle(ItemTypeRectangle, scaledItem(n), 1, 2, Qt::black, {});
    item->startPoint(TestBoard::sample(box.topLeft()));
    item->addPoints({TestBoard::sample(box.bottomRight())});
    item->updateGeometry();
    item->setElementStatus(lock);
    board.controller().addItemData(item);
    return item;
}

// A picture takes its position and size directly instead of from pen samples, which is why
// sceneBox reads it back differently from a shape.
BaseItemData *placeScalablePicture(TestBoard &board, int n, const QRectF &box)
{
    auto *picture = new ItemDataPixmap(ItemTypePixmap, scaledItem(n), 1, 0, Qt::black, {});
    picture->setGeometry(box.topLeft(), box.width(), box.height());
    picture->updateGeometry();
    board.controller().addItemData(picture);
    return picture;
}

// The order of the two ends matters: the first sample is the first scene point, and the tie case
// in the line test depends on which end comes last.
BaseItemData *placeLine(TestBoard &board, int n, const QPointF &from, const QPointF &to)
{
    auto *line = new ItemDataSimpleLine(ItemTypeSimpleLine, scaledItem(n), 1, 2, Qt::black, {});
    line->startPoint(TestBoard::sample(from));
    line->addPoints({TestBoard::sample(to)});
    line->updateGeometry();
    board.controller().addItemData(line);
    return line;
}

// Pictures are measured by position and bound size, other items by the rectangle around their
// scene points. Pen width is not added, so the result compares directly with the box given to
// placeRect.
QRectF sceneBox(const BaseItemData *item)
{
    if (item->getItemType() == ItemTypePixmap)
        return QRectF(item->pos(), QSizeF(item->getBoundWidth(), item->getBoundHeight()));
    return QPolygonF(item->getScenePoints()).boundingRect();
}

// Compares position and size with an absolute tolerance of 0.001, enough to absorb rounding from
// scaling. A NaN coordinate makes the comparison false, so broken geometry cannot pass.
bool boxNear(const QRectF &a, const QRectF &b)
{
    const auto close = [](double x, double y) { return qAbs(x - y) < 1e-3; };
    return close(a.left(), b.left()) && close(a.top(), b.top()) && close(a.width(), b.width())
        && close(a.height(), b.height());
}

// Gives the expected box for a resize that keeps the centre. For (300, 300, 100, 60) and 1.5 the
// size becomes 150 by 90 around (350, 330), which is (275, 285, 150, 90).
QRectF scaledAbout(const QRectF &box, double factor)
{
    QRectF scaled(0, 0, box.width() * factor, box.height() * factor);
    scaled.moveCenter(box.center());
    return scaled;
}

// One drag-scale record: a factor for shapes and pictures, a pen point for
// lines.
void drag(TestBoard &board, int number, int stage, const Items &items, double factor,
          const QPointF &pen = QPointF(), bool commit = true, bool report = false)
{
    // Records with the same number belong to one drag, so a test must use a new number to start
    // another. The defaults describe a committed stage that reports no event.
    OperateDataRecoDragScal record(number, stage);
    record.setScaleItems(factor, items);
    record.setPoint(pen);
    record.setCommit(commit);
    record.setReport(report);
    board.controller().executeOperate(record);
}

// Unlike drag, this sets no pen point, commit or report flag; the end of a pinch is still expected
// to report a scale event.
void pinch(TestBoard &board, int number, int stage, const Items &items, double factor)
{
    OperateDataTwoHandleScal record(number, stage);
    record.setScaleItems(factor, items);
    board.controller().executeOperate(record);
}

// Drops the common command header, so offsets in the wire test count from the start of the rotate
// data.
QByteArray rotateBody(const QByteArray &bytes) { return bytes.mid(CommandBase::kHeaderSize); }

// Single precision has to be set explicitly: QDataStream otherwise reads a float as eight bytes,
// and just four are passed in. The byte order stays at the stream's big-endian default.
float floatAt(const QByteArray &bytes, int offset)
{
    QDataStream in(bytes.mid(offset, 4));
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    float value = 0;
    in >> value;
    return value;
}

// Keeps the order in which events arrived, so last() is the newest one. Events pile up over a
// test, and the counts therefore cover all its gestures so far.
QList<QMap<QString, QVariant>> scaleEvents(const TestBoard &board)
{
    QList<QMap<QString, QVariant>> found;
    for (const auto &event : board.events()) {
        if (event.first == VyoEventItemScale)
            found.append(event.second);
    }
    return found;
}

} // namespace

// Items turn through rotate commands and grow or shrink through the drag
// scale of a recognised shape and the two-finger pinch; each gesture is one
// undo step.
class TestRotateScale : public QObject
{
    Q_OBJECT

private slots:
    void rotateRunsAndTwins();
    void rotateWire();
    void rotateMerging();
    void rotateOperationAndUndo();
    // QtTest pairs this with the slot of the same name without _data and runs that slot once per
    // row.
    void dragScaleShapesAndPictures_data();
    void dragScaleShapesAndPictures();
    void dragScaleStopsAtTheVisibleArea();
    void dragScaleLinesAndEnd();
    void dragScaleSkipsAndReports();
    void pinchScalesFromTheStart();
    void pinchReachesTheViewControl();
    void pinchIsOneUndoStep();
};

// Follows a rotate command through run, undo, redo and a repeated run, and checks which items it
// touches at each point. Locks and unknown ids decide whether an item gets old and new records.
void TestRotateScale::rotateRunsAndTwins()
{
    TestBoard board;
    BaseItemData *locked = placeRect(board, 1, {100, 100, 100, 50}, BaseItemData::LockAll);
    auto onlyLocked = std::make_shared<CommandChangeRotate>(kTurn);
    onlyLocked->setOption(1);
    onlyLocked->addItem(scaledItem(1), {150, 125}, 45);
    // Placing the item may already have set the flag, so it is cleared to show that doCommand sets
    // it.
    board.dataMngr().setContextChanged(false);
    onlyLocked->doCommand(&board.controller(), false);
    QCOMPARE(locked->getRotation(), 0.0);
    QVERIFY(onlyLocked->getNewRecords().isEmpty() && onlyLocked->getOldRecords().isEmpty());
    QVERIFY(onlyLocked->isRecorded());
    // A run that turns nothing still counts as recorded and marks the context changed, but with no
    // records there is nothing to undo and canExecute stays false.
    QVERIFY(board.dataMngr().isContextChanged());
    QVERIFY(!onlyLocked->canExecute());

    // A size-locked item turns by the command, not by its twins.
    BaseItemData *sizeLocked = placeRect(board, 2, {300, 100, 100, 50}, BaseItemData::LockSize);
    BaseItemData *free = placeRect(board, 3, {500, 100, 100, 50});
    auto command = std::make_shared<CommandChangeRotate>(kTurn);
    command->addItem(scaledItem(2), {350, 125}, 30);
    command->addItem(scaledItem(3), {550, 125}, 60);
    // No item with this id is on the board. The entry is passed over without stopping the others,
    // so three entries leave two records.
    command->addItem(scaledItem(9), {0, 0}, 10);
    QVERIFY(!command->canExecute());
    command->doCommand(&board.controller(), false);
    QCOMPARE(sizeLocked->getRotation(), 30.0);
    QCOMPARE(free->getRotation(), 60.0);
    QCOMPARE(command->getNewRecords().size(), 2);
    QCOMPARE(command->getOldRecords().first().info.angle, 0.0);
    QVERIFY(command->canExecute());

    // Passing true asks for the undo twin and false for the redo twin. The undo takes the free
    // item from 60 back to 0 and leaves the size-locked one at 30.
    command->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    QCOMPARE(free->getRotation(), 0.0);
    QCOMPARE(sizeLocked->getRotation(), 30.0);
    // Undone, the command itself does nothing until its redo is asked for.
    command->doCommand(&board.controller(), false);
    QCOMPARE(free->getRotation(), 0.0);
    command->createRedoUndoCommand(false)->doCommand(&board.controller(), false);
    QCOMPARE(free->getRotation(), 60.0);
    // The item already stands at 60 after the redo, so it is moved to 5 first; otherwise a
    // repeated run that did nothing would look the same.
    free->setRotation(5);
    command->doCommand(&board.controller(), false);
    QCOMPARE(free->getRotation(), 60.0);

    // Turns that are no number never reach a table.
    CommandChangeRotate bad(kTurn);
    // One entry has a bad centre and the other a bad angle, so each value is shown to be checked
    // on its own.
    bad.addItem(scaledItem(3), {std::numeric_limits<double>::quiet_NaN(), 0}, 10);
    bad.addItem(scaledItem(3), {0, 0}, std::numeric_limits<double>::infinity());
    QVERIFY(bad.getRotateTable().isEmpty());
}

// Pins the byte layout, then edits encoded bytes to see how decoding treats repeated, overstated
// and non-numeric entries.
void TestRotateScale::rotateWire()
{
    CommandChangeRotate command(kTurn);
    command.addItem(scaledItem(1), {640, 360}, 90);
    const QByteArray bytes = command.encodeScaled(1280, 720);
    const QByteArray body = rotateBody(bytes);
    // The last of these three bytes holds the low part of the entry count; the cases below
    // overwrite it to claim 2 or 9 entries.
    QCOMPARE(body.left(3), QByteArray::fromHex("000001"));
    // The centre as fractions of the reference size, the angle as it is.
    QCOMPARE(floatAt(body, 19), 0.5f);
    QCOMPARE(floatAt(body, 23), 0.5f);
    QCOMPARE(floatAt(body, 27), 90.0f);
    // Three leading bytes, 16 for the item id and three floats of 4 bytes make 3 + 16 + 12 = 31.
    // One entry is thus 28 bytes long.
    QCOMPARE(body.size(), 31);

    const auto back = std::dynamic_pointer_cast<CommandChangeRotate>(
        CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720));
    QVERIFY(back);
    // Decoding with the same reference size undoes the division: 0.5 * 1280 = 640 and 0.5 * 720 =
    // 360.
    QCOMPARE(back->getRotateTable().value(scaledItem(1)).center, QPointF(640, 360));
    QCOMPARE(back->getRotateTable().value(scaledItem(1)).angle, 90.0);

    // A second entry for the id replaces the first.
    QByteArray twice = bytes;
    twice[CommandBase::kHeaderSize + 2] = char(2);
    QByteArray second = body.mid(3);
    // Within an entry the angle sits at 27 - 3 = 24. The new bytes are 10 as a big-endian float,
    // which tells the second entry apart from the first one's 90.
    second.replace(24, 4, QByteArray::fromHex("41200000"));
    twice.append(second);
    const auto kept = std::dynamic_pointer_cast<CommandChangeRotate>(
        CommandBase::decodeCommand(QStringLiteral("board"), twice, 1280, 720));
    QVERIFY(kept);
    QCOMPARE(kept->getRotateTable().size(), 1);
    QCOMPARE(kept->getRotateTable().value(scaledItem(1)).angle, 10.0);

    // Counts beyond the bytes and angles that are no number are refused.
    QByteArray inflated = bytes;
    inflated[CommandBase::kHeaderSize + 2] = char(9);
    QVERIFY(!CommandBase::decodeCommand(QStringLiteral("board"), inflated, 1280, 720));
    QByteArray notANumber = bytes;
    // These bytes are a quiet NaN, written over the angle of the single entry.
    notANumber.replace(CommandBase::kHeaderSize + 27, 4, QByteArray::fromHex("7FC00000"));
    QVERIFY(!CommandBase::decodeCommand(QStringLiteral("board"), notANumber, 1280, 720));

    // The caller reads on at its own precision.
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    // The floats in the data are four bytes wide, so decode has to switch to single precision
    // while reading and put back the caller's setting afterwards. The stream begins at the header,
    // so decode consumes that too.
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    CommandChangeRotate read(kTurn);
    read.decode(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(in.floatingPointPrecision(), QDataStream::DoublePrecision);
    QCOMPARE(read.getRotateTable().size(), 1);
}

// Shows that canMergeWith also changes the command it is called on: it takes over the other
// command's table even when it answers false.
void TestRotateScale::rotateMerging()
{
    TestBoard board;
    BaseItemData *box = placeRect(board, 1, {100, 100, 100, 50});
    // Starting from 15 rather than 0 lets the undo below tell the angle before the gesture from
    // both an unturned item and the 30 set by the first run.
    box->setRotation(15);
    auto first = std::make_shared<CommandChangeRotate>(kTurn);
    first->addItem(scaledItem(1), {150, 125}, 30);
    first->doCommand(&board.controller(), false);
    auto later = std::make_shared<CommandChangeRotate>(kTurn);
    later->addItem(scaledItem(1), {150, 125}, 70);
    // A later stage that lists items is taken over, not merged away.
    QVERIFY(!first->canMergeWith(later));
    QCOMPARE(first->getRotateTable().value(scaledItem(1)).angle, 70.0);
    // The other command is empty, so merging is allowed, and its empty table replaces the one
    // holding 70.
    QVERIFY(first->canMergeWith(std::make_shared<CommandChangeRotate>(kTurn)));
    QVERIFY(first->getRotateTable().isEmpty());
    QVERIFY(!first->canMergeWith(std::make_shared<CommandChangeSize>(kTurn)));
    first->mergeFrom(later);
    first->doCommand(&board.controller(), false);
    QCOMPARE(box->getRotation(), 70.0);
    // The second run keeps the old angle from the first. Recording afresh would give 30 here, and
    // undo would stop halfway through the gesture.
    QCOMPARE(first->getOldRecords().first().info.angle, 15.0);
    first->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    QCOMPARE(box->getRotation(), 15.0);
}

// Sends a three-stage rotation through operate records and expects three commands under one id
// that undo and redo together.
void TestRotateScale::rotateOperationAndUndo()
{
    TestBoard board;
    BaseItemData *box = placeRect(board, 1, {100, 100, 100, 50});
    SentCommands sent(board);
    board.dataMngr().setContextChanged(false);
    // The angles are absolute, not steps: the item ends at 35, not at 10 + 20 + 35 = 65.
    const double angles[] = {10, 20, 35};
    for (int stage = 0; stage < 3; ++stage) {
        OperateDataRotate record(50, stage);
        record.addItem(scaledItem(1), box->center(), angles[stage]);
        board.controller().executeOperate(record);
        if (stage == 0)
            QVERIFY(board.dataMngr().isContextChanged());
    }
    QCOMPARE(box->getRotation(), 35.0);
    // An empty rotation still sends its command.
    OperateDataRotate empty(51, 0);
    board.controller().executeOperate(empty);
    OperateDataRotate emptyEnd(51, 2);
    board.controller().executeOperate(emptyEnd);
    const auto commands = sent.commands();
    // Three stages of the first rotation plus the begin and end of the empty one give five
    // commands, so index 3 below is the first empty one.
    QCOMPARE(commands.size(), 5);
    for (int stage = 0; stage < 3; ++stage) {
        QCOMPARE(commands.at(stage)->getCommandType(), int(CommandTypeChangeRotate));
        QCOMPARE(commands.at(stage)->getStage(), stage);
        QCOMPARE(commands.at(stage)->getId(), commands.first()->getId());
    }
    QVERIFY(std::dynamic_pointer_cast<CommandChangeRotate>(commands.at(3))->getRotateTable().isEmpty());

    const VyoXUuid gesture = commands.first()->getId();
    VyoSnapshot *history = VyoControllerTestAccess::getSnapshot(board.controller());
    // The history is filled some time after the last record, so undo has to wait until the gesture
    // is listed there and the controller no longer holds its commands.
    QTRY_VERIFY_WITH_TIMEOUT(history->getUndoIds().contains(gesture), TestSuite::guardMs(5000));
    QTRY_VERIFY_WITH_TIMEOUT(board.controller().findCommandsByIds({gesture}).isEmpty(), TestSuite::guardMs(5000));
    board.controller().undo();
    QCOMPARE(box->getRotation(), 0.0);
    QTRY_VERIFY_WITH_TIMEOUT(history->getRedoIds().contains(gesture), TestSuite::guardMs(5000));
    board.controller().redo();
    QCOMPARE(box->getRotation(), 35.0);
}

void TestRotateScale::dragScaleShapesAndPictures_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QRectF>("expected");

    const QRectF shape(300, 300, 100, 60);
    QTest::newRow("shape grows") << false << shape << 1.5 << scaledAbout(shape, 1.5);
    QTest::newRow("the sign is dropped") << false << shape << -1.5 << scaledAbout(shape, 1.5);
    // At 0.05 the shape would be 5 wide. The floor of 16 raises the factor to 16 / 100 = 0.16, and
    // the height follows in proportion to 9.6.
    QTest::newRow("never narrower than 16") << false << shape << 0.05 << scaledAbout(shape, 0.16);
    QTest::newRow("a factor of 0 floors") << false << shape << 0.0 << scaledAbout(shape, 0.16);
    QTest::newRow("no number keeps it") << false << shape << std::numeric_limits<double>::quiet_NaN() << shape;
    QTest::newRow("huge keeps it") << false << shape << 1e300 << shape;
    // With no width to scale, the height is left alone too, although 60 could be doubled.
    QTest::newRow("zero width keeps it") << false << QRectF(300, 300, 0, 60) << 2.0 << QRectF(300, 300, 0, 60);
    const QRectF picture(300, 200, 200, 100);
    // Pictures have a higher floor: 40 / 200 = 0.2, giving 40 by 20.
    QTest::newRow("picture never narrower than 40") << true << picture << 0.1 << scaledAbout(picture, 0.2);
    QTest::newRow("picture, sign dropped") << true << picture << -1.5 << scaledAbout(picture, 1.5);
}

void TestRotateScale::dragScaleShapesAndPictures()
{
    QFETCH(bool, picture);
    QFETCH(QRectF, box);
    QFETCH(double, factor);
    QFETCH(QRectF, expected);
    TestBoard board;
    BaseItemData *item = picture ? placeScalablePicture(board, 1, box) : placeRect(board, 1, box);
    drag(board, 60, 0, {item}, 1.0);
    drag(board, 60, 1, {item}, factor);
    QVERIFY2(boxNear(sceneBox(item), expected), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                             .arg(sceneBox(item).x())
                                                             .arg(sceneBox(item).y())
                                                             .arg(sceneBox(item).width())
                                                             .arg(sceneBox(item).height())));
    // The end repeats the factor of the move. Because it applies to the starting size, 1.5 stays
    // 1.5 and does not become 2.25.
    drag(board, 60, 2, {item}, factor);
    QVERIFY(boxNear(sceneBox(item), expected));
}

void TestRotateScale::dragScaleStopsAtTheVisibleArea()
{
    TestBoard board;
    const QRectF visible = board.view().getVisibleSceneRect();
    // The centre lies 100 inside the right edge. At 1.5 the half width is 75 and the item still
    // fits; at 4.0 it is 200 and the item would reach 100 past the edge.
    const QRectF box(visible.right() - 150, 300, 100, 60);
    BaseItemData *item = placeRect(board, 1, box);
    drag(board, 61, 0, {item}, 1.0);
    drag(board, 61, 1, {item}, 1.5);
    QVERIFY(boxNear(sceneBox(item), scaledAbout(box, 1.5)));
    // Too wide for the area: the last size that fitted stays.
    drag(board, 61, 1, {item}, 4.0);
    QVERIFY(boxNear(sceneBox(item), scaledAbout(box, 1.5)));
    // An item the drag did not begin with keeps its geometry.
    BaseItemData *late = placeRect(board, 2, {100, 100, 50, 50});
    drag(board, 61, 1, {item, late}, 1.2);
    QVERIFY(boxNear(sceneBox(item), scaledAbout(box, 1.2)));
    QVERIFY(boxNear(sceneBox(late), {100, 100, 50, 50}));
    drag(board, 61, 2, {item}, 1.2);
}

// Lines ignore the factor and follow the pen: one end stays as anchor and the other moves to the
// pen point. The end without commit also shows how item types differ when a drag is dropped.
void TestRotateScale::dragScaleLinesAndEnd()
{
    TestBoard board;
    BaseItemData *line = placeLine(board, 1, {10, 10}, {110, 10});
    BaseItemData *other = placeLine(board, 2, {200, 10}, {300, 10});
    BaseItemData *shape = placeRect(board, 3, {300, 300, 100, 60});
    BaseItemData *picture = placeScalablePicture(board, 4, {300, 500, 200, 100});
    const Items items{line, other, shape, picture};
    drag(board, 62, 0, items, 1.0, {100, 15});
    drag(board, 62, 1, items, 1.5, {100, 15});
    // The end farther from the pen stays; the anchor serves the whole drag.
    QCOMPARE(line->getScenePoints(), (QVector<QPointF>{{10, 10}, {100, 15}}));
    // Taken alone, this line would keep (300, 10), its own farther end. It gets (10, 10) because
    // the anchor is chosen from the first line and then used for the other one.
    QCOMPARE(other->getScenePoints(), (QVector<QPointF>{{10, 10}, {100, 15}}));
    // An end without commit puts shapes back; pictures and lines keep theirs.
    drag(board, 62, 2, items, 1.5, {120, 20}, false);
    QVERIFY(boxNear(sceneBox(shape), {300, 300, 100, 60}));
    QVERIFY(boxNear(sceneBox(picture), scaledAbout({300, 500, 200, 100}, 1.5)));
    QCOMPARE(line->getScenePoints(), (QVector<QPointF>{{10, 10}, {120, 20}}));

    // At equal distances the last point is the anchor.
    BaseItemData *level = placeLine(board, 5, {0, 400}, {100, 400});
    drag(board, 63, 0, {level}, 1.0, {50, 450});
    drag(board, 63, 2, {level}, 1.0, {50, 450});
    // Both ends are equally far from the pen at (50, 450). The anchor is written first, so the
    // order of the points changes as well as their position.
    QCOMPARE(level->getScenePoints(), (QVector<QPointF>{{100, 400}, {50, 450}}));
}

// Covers items a drag lists but cannot resize, and what the scale event contains for one item,
// several items or a recognised shape.
void TestRotateScale::dragScaleSkipsAndReports()
{
    TestBoard board;
    auto *text = new ItemDataText(ItemTypeText, scaledItem(1), 1, 18, Qt::blue, {});
    board.controller().addItemData(text);
    SentCommands sent(board);
    drag(board, 64, 0, {text}, 1.0);
    drag(board, 64, 1, {text}, 2.0);
    drag(board, 64, 2, {text}, 2.0, {}, true, true);
    // One empty resize per stage, and no record without items sends nothing.
    drag(board, 65, 0, {}, 1.0);
    drag(board, 65, 2, {}, 1.0, {}, true, true);
    const auto commands = sent.commands();
    QCOMPARE(commands.size(), 3);
    for (const auto &command : commands)
        QVERIFY(std::dynamic_pointer_cast<CommandChangeSize>(command)->getSizeTable().isEmpty());
    // The drag without items asked for a report too, yet the one event comes from the text drag.
    QCOMPARE(scaleEvents(board).size(), 1);
    QCOMPARE(scaleEvents(board).first().value(QStringLiteral("itemType")).toUInt(), uint(ItemTypeText));

    // Two items report 255; one recognised shape only its code.
    BaseItemData *first = placeRect(board, 2, {100, 100, 50, 50});
    BaseItemData *second = placeRect(board, 3, {300, 100, 50, 50});
    drag(board, 66, 0, {first, second}, 1.0);
    drag(board, 66, 2, {first, second}, 1.0, {}, true, true);
    // Comparing the whole map also proves that no other key is present. Both items are rectangles,
    // so 255 stands for more than one item, not for mixed types.
    QCOMPARE(scaleEvents(board).last(), (QMap<QString, QVariant>{{QStringLiteral("itemType"), 255u}}));
    BaseItemData *member = placeRect(board, 4, {500, 100, 50, 50});
    auto *arrow = new ItemDataShapeGroup(ItemTypeShapeGroup, scaledItem(5), 1, 2, Qt::blue);
    arrow->setShapeInfo(ItemDataShapeGroup::kShapeArrow, 0, 0, 10, 10, 0, {});
    arrow->setItems({member});
    board.controller().addItemData(arrow);
    drag(board, 67, 0, {arrow}, 1.0);
    drag(board, 67, 2, {arrow}, 2.0, {}, true, true);
    QCOMPARE(scaleEvents(board).last(), (QMap<QString, QVariant>{{QStringLiteral("shapeCode"), 1003}}));
    // Groups and their members stay as they are.
    QVERIFY(boxNear(sceneBox(member), {500, 100, 50, 50}));
}

// Runs a pinch over mixed items to show how it differs from a drag: no stop at the visible edge,
// and lines scale about their centre.
void TestRotateScale::pinchScalesFromTheStart()
{
    TestBoard board;
    const QRectF visible = board.view().getVisibleSceneRect();
    // The centre is 70 inside the right edge, so the item already crosses it at 1.5, where the
    // half width is 75.
    const QRectF edge(visible.right() - 120, 300, 100, 60);
    BaseItemData *shape = placeRect(board, 1, edge);
    BaseItemData *picture = placeScalablePicture(board, 2, {300, 100, 400, 200});
    BaseItemData *line = placeLine(board, 3, {100, 600}, {300, 600});
    auto *text = new ItemDataText(ItemTypeText, scaledItem(4), 1, 18, Qt::blue, {});
    board.controller().addItemData(text);
    auto *ellipse = new ItemDataEllipse(ItemTypeEllipse, scaledItem(5), 1, 2, Qt::black, {});
    ellipse->setFromCenter(false);
    ellipse->startPoint(TestBoard::sample({500, 500}));
    ellipse->addPoints({TestBoard::sample({600, 560})});
    ellipse->updateGeometry();
    board.controller().addItemData(ellipse);
    const Items items{shape, picture, line, text, ellipse};
    SentCommands sent(board);
    // The factor of 0 at the start shrinks nothing; this stage just fixes the geometry that later
    // factors apply to. So 1.2 followed by 1.5 gives 1.5, not 1.8.
    pinch(board, 70, 0, items, 0);
    pinch(board, 70, 1, items, 1.2);
    QVERIFY(boxNear(sceneBox(shape), scaledAbout(edge, 1.2)));
    pinch(board, 70, 1, items, 1.5);
    QVERIFY(boxNear(sceneBox(shape), scaledAbout(edge, 1.5)));
    // A pinch has no visible-area stop; a line keeps its centre.
    pinch(board, 70, 1, items, 3.0);
    QVERIFY(boxNear(sceneBox(shape), scaledAbout(edge, 3.0)));
    // The centre is (200, 600) and the half length 100. Tripled, it reaches 300 to each side, from
    // -100 to 500.
    QCOMPARE(line->getScenePoints(), (QVector<QPointF>{{-100, 600}, {500, 600}}));
    pinch(board, 70, 2, items, 0.01);
    // The width floors match the drag's: 40 / 400 = 0.1 for the picture and 16 / 100 = 0.16 for
    // the shape.
    QVERIFY(boxNear(sceneBox(picture), scaledAbout({300, 100, 400, 200}, 0.1)));
    QVERIFY(boxNear(sceneBox(shape), scaledAbout(edge, 0.16)));
    const auto end = std::dynamic_pointer_cast<CommandChangeSize>(sent.commands().last());
    QVERIFY(end);
    QCOMPARE(end->getStage(), 2);
    QVERIFY(end->getSizeTable().contains(scaledItem(5)));
    // Text is not resized, so the final command omits it even though the gesture listed it.
    QVERIFY(!end->getSizeTable().contains(scaledItem(4)));
    QCOMPARE(scaleEvents(board).size(), 1);
    QCOMPARE(scaleEvents(board).first().value(QStringLiteral("itemType")).toUInt(), 255u);
}

// Gesture signals come from one shared object and carry the viewport they belong to, so a board
// has to ignore those for other viewports. The items scaled are the ones selected beforehand.
void TestRotateScale::pinchReachesTheViewControl()
{
    TestBoard board;
    TestBoard elsewhere(false, QStringLiteral("other"));
    BaseItemData *box = placeRect(board, 1, {300, 300, 100, 60});
    board.view().getViewControl()->setSelectedItems({box}, true);
    VyoGesture *gestures = VyoGesture::instance();
    // Another board's pinch reaches nothing here.
    emit gestures->scaleAboutToStart(elsewhere.view().viewport());
    emit gestures->painterScaleUpdated(elsewhere.view().viewport(), 2.0, 2.0);
    emit gestures->scaleEnded(elsewhere.view().viewport());
    QVERIFY(boxNear(sceneBox(box), {300, 300, 100, 60}));

    emit gestures->scaleAboutToStart(board.view().viewport());
    QVERIFY(board.view().getViewControl()->isTwoFingerScaling());
    emit gestures->painterScaleUpdated(board.view().viewport(), 2.0, 2.0);
    QVERIFY(boxNear(sceneBox(box), scaledAbout({300, 300, 100, 60}, 2.0)));
    // A factor that is no size leaves the last one.
    emit gestures->painterScaleUpdated(board.view().viewport(), std::numeric_limits<double>::quiet_NaN(), 1.0);
    emit gestures->scaleEnded(board.view().viewport());
    QVERIFY(!board.view().getViewControl()->isTwoFingerScaling());
    QVERIFY(boxNear(sceneBox(box), scaledAbout({300, 300, 100, 60}, 2.0)));
    QCOMPARE(board.view().getViewControl()->getSelectedItems(), Items{box});

    // The touch library's question: a pinch counts only inside the selection.
    for (bool inside : {false, true}) {
        VyoGesturePrepareEvent question(QPoint(10, 10), VyoGesture::PainterTwoFingerScale);
        GesturePrepareAnswer::Facts facts;
        facts.authority = true;
        facts.hasControl = true;
        facts.mode = PaintModeSelect;
        facts.startInSelection = inside;
        GesturePrepareAnswer::answer(question, facts);
        QCOMPARE(question.isAccepted(), inside);
    }
}

// Drives the view control directly, without signals, and checks that two updates on two items
// collapse into one history entry.
void TestRotateScale::pinchIsOneUndoStep()
{
    TestBoard board;
    BaseItemData *box = placeRect(board, 1, {300, 300, 100, 60});
    BaseItemData *picture = placeScalablePicture(board, 2, {300, 100, 400, 200});
    VyoViewControl *control = board.view().getViewControl();
    control->setSelectedItems({box, picture}, true);
    SentCommands sent(board);
    control->startTwoFingerScale();
    control->updateTwoFingerScale(1.5);
    // Applied to the starting size, this makes the rectangle 50 by 30; on top of 1.5 it would give
    // 75 by 45. Both items stay above their width floors.
    control->updateTwoFingerScale(0.5);
    control->endTwoFingerScale();
    QVERIFY(boxNear(sceneBox(box), scaledAbout({300, 300, 100, 60}, 0.5)));
    QVERIFY(boxNear(sceneBox(picture), scaledAbout({300, 100, 400, 200}, 0.5)));
    const VyoXUuid gesture = sent.commands().first()->getId();
    VyoSnapshot *history = VyoControllerTestAccess::getSnapshot(board.controller());
    // Undo before the gesture is in the history could not take it back, so the test waits here as
    // the rotation test does.
    QTRY_VERIFY_WITH_TIMEOUT(history->getUndoIds().contains(gesture), TestSuite::guardMs(5000));
    QTRY_VERIFY_WITH_TIMEOUT(board.controller().findCommandsByIds({gesture}).isEmpty(), TestSuite::guardMs(5000));
    board.controller().undo();
    // A single undo returns both items to their size before the pinch, not to the step at 1.5.
    QVERIFY(boxNear(sceneBox(box), {300, 300, 100, 60}));
    QVERIFY(boxNear(sceneBox(picture), {300, 100, 400, 200}));
}

OCUVI_TEST_CLASS(TestRotateScale)
#include "tst_rotatescale.moc"
