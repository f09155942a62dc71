/*
 * Checks the eraser, delete and seek commands without a network: each is encoded to bytes, decoded
 * again and compared, and cut or newer data is tried too. The eraser tests also compare the swept
 * outline point by point and fold a step into a gesture's trail. The delete tests draw real
 * strokes on a fixture board, take them off, and then run the undo and redo twins in that order,
 * since the redo needs the items back. The small helpers turn paths, byte bodies and stroke
 * numbers into values that are easy to compare.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandBatchData.h"
#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/command/CommandSeek.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>
#include <QtTest>

using namespace VyoPainterBase;

using Points = QVector<QPointF>;

namespace {

const VyoXUuid kEraseGesture(5, 1, 2, 300);

// The path's elements as points, in order.
Points pathPoints(const QPainterPath &path)
{
    Points points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(path.elementAt(i));
    return points;
}

// Reads the body behind the header as big-endian floats until the bytes run out, so the count of
// values is checked along with them. Single precision must be set, because QDataStream otherwise
// reads a float as eight bytes and two values would merge into one.
QList<float> floatsAfterHeader(const QByteArray &bytes)
{
    QDataStream in(bytes.mid(CommandBase::kHeaderSize));
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    QList<float> values;
    while (!in.atEnd()) {
        float value = 0;
        in >> value;
        values.append(value);
    }
    return values;
}

VyoXUuid strokeId(int number) { return VyoXUuid(1, 0, 0, quint64(800 + number)); }

// Draws pen strokes 1..count on the board, each under strokeId(n).
void drawStrokes(TestBoard &board, int count)
{
    for (int n = 1; n <= count; ++n) {
        // The stroke number doubles as the gesture number, so each stroke is an operation of its
        // own, and its height of 50 times n keeps the strokes apart.
        board.begin(n, ItemTypeTraceLine, QPointF(100, 50.0 * n), 0, 0, strokeId(n));
        board.move(n, QPointF(300, 50.0 * n));
        board.end(n);
    }
}

} // namespace

// The eraser step records positions and builds the swept outline; deleting
// takes items off by id and its twins put them back and take them again.
class TestEraseDelete : public QObject
{
    Q_OBJECT

private slots:
    void eraserLastPoint();
    void segmentOutline_data();
    void segmentOutline();
    void eraserWire();
    void eraserShortMoveHasNoPosition();
    void eraserTrailFoldsSteps();
    void deleteWire();
    void deleteRunsOnceAndTwinsRestore();
    void deleteCannotExecuteWhenItemsLockedOrGone();
    void seekWire();
};

void TestEraseDelete::eraserLastPoint()
{
    CommandEraser eraser(kEraseGesture);
    // (-5000, -5000) stands for having no position yet. In that state there is also no outline and
    // nothing to send, so encode gives empty bytes and not a bare header.
    QCOMPARE(eraser.lastPoint(), QPointF(-5000, -5000));
    QVERIFY(eraser.buildPath().isEmpty());
    QVERIFY(eraser.encode().isEmpty());
    eraser.addPoint(QPointF(3, 4), 1);
    QCOMPARE(eraser.lastPoint(), QPointF(3, 4));
    QCOMPARE(eraser.getEraseState(), quint8(1));
}

void TestEraseDelete::segmentOutline_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // With a 4 by 4 eraser the box reaches 2 to each side of a position. The outline is the
    // hexagon around the boxes at both ends, beginning at a corner of the end box, and its first
    // point is repeated to close it: six corners, seven points.
    QTest::addColumn<Points>("outline");
    // Equal y counts as upwards, so a move to the right takes the up-right row.
    QTest::newRow("right") << QPointF(0, 0) << QPointF(10, 0)
                           << Points{{12, -2}, {12, 2}, {2, 2}, {-2, 2}, {-2, -2}, {8, -2}, {12, -2}};
    // Ends 1e-7 apart count as one position, so the outline is a single box of four corners and
    // the closing point, with no direction to work out.
    QTest::newRow("coinciding") << QPointF(5, 5) << QPointF(5, 5 + 1e-7)
                                << Points{{3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}};
    QTest::newRow("up-left") << QPointF(10, 10) << QPointF(0, 0)
                             << Points{{-2, -2}, {2, -2}, {12, 8}, {12, 12}, {8, 12}, {-2, 2}, {-2, -2}};
    QTest::newRow("down-left") << QPointF(10, 0) << QPointF(0, 10)
                               << Points{{-2, 12}, {-2, 8}, {8, -2}, {12, -2}, {12, 2}, {2, 12}, {-2, 12}};
    QTest::newRow("down-right") << QPointF(0, 0) << QPointF(10, 10)
                                << Points{{12, 12}, {8, 12}, {-2, 2}, {-2, -2}, {2, -2}, {12, 8}, {12, 12}};
}

void TestEraseDelete::segmentOutline()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(Points, outline);
    const Points actual = pathPoints(CommandEraser::segmentPath(from, to, QSizeF(4, 4)));
    // The sizes are compared first because the loop below indexes both lists by the length of the
    // actual one.
    QCOMPARE(actual.size(), outline.size());
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(QLineF(actual.at(i), outline.at(i)).length() < 1e-5, qPrintable(QString::number(i)));
}

void TestEraseDelete::eraserWire()
{
    CommandEraser begin(kEraseGesture);
    begin.initBegin(QPointF(640, 14750), QSizeF(42, 63), 1);
    const QByteArray bytes = begin.encode();
    // The header takes 20 bytes and a begin adds four floats, 16 bytes: the eraser's size, then
    // its position.
    QCOMPARE(bytes.size(), 36);
    const QList<float> values = floatsAfterHeader(bytes);
    // Values are fractions of the board, here 1280 by 29500: 42 / 1280 is 0.0328125, 63 / 29500 is
    // about 0.0021356, and the position (640, 14750) is 0.5 both ways. The decoder needs the same
    // board size to get the lengths back.
    const QList<float> expected{0.0328125f, 0.0021355932f, 0.5f, 0.5f};
    QCOMPARE(values, expected);

    const auto decoded =
        std::dynamic_pointer_cast<CommandEraser>(CommandBase::decodeCommand("board", bytes, 1280, 29500));
    QVERIFY(decoded);
    QVERIFY(qAbs(decoded->getEraserSize().width() - 42) < 1e-3);
    QVERIFY(qAbs(decoded->lastPoint().y() - 14750) < 1e-2);

    CommandEraser move(kEraseGesture);
    move.addPoint(QPointF(10, 20), 1);
    // A move sends its position without the eraser's size: 20 bytes of header and two floats. Once
    // completed the same command sends the bare header, although it still has a point.
    QCOMPARE(move.encode().size(), 28);
    move.setCompleted();
    QCOMPARE(move.encode().size(), CommandBase::kHeaderSize);
    QCOMPARE(move.canExecute(), false);
}

void TestEraseDelete::eraserShortMoveHasNoPosition()
{
    CommandEraser move(kEraseGesture);
    move.addPoint(QPointF(10, 20), 1);
    // Cutting at the header leaves a valid command with no body. It decodes, but holds no
    // position, and so has nothing to encode again.
    const auto decoded = std::dynamic_pointer_cast<CommandEraser>(
        CommandBase::decodeCommand("board", move.encode().left(CommandBase::kHeaderSize), 1280, 720));
    QVERIFY(decoded);
    QCOMPARE(decoded->lastPoint(), QPointF(-5000, -5000));
    QVERIFY(decoded->encode().isEmpty());

    // A version above the board's format carries nothing.
    QByteArray newer = move.encode();
    newer[1] = char(41);
    // The command object still comes back for the newer version; its body is what goes unread, so
    // callers get an empty list of points and not a null.
    const auto ignored =
        std::dynamic_pointer_cast<CommandEraser>(CommandBase::decodeCommand("board", newer, 1280, 720));
    QVERIFY(ignored);
    QVERIFY(ignored->getPoints().isEmpty());
}

void TestEraseDelete::eraserTrailFoldsSteps()
{
    auto gesture = std::make_shared<CommandEraser>(kEraseGesture);
    gesture->initBegin(QPointF(0, 0), QSizeF(4, 4), 1);
    auto step = std::make_shared<CommandEraser>(kEraseGesture);
    // The step goes right twice and then down, an L shape. Its sweep covers y from -2 to 2 along
    // the top and x from 18 to 22 on the way down.
    step->addPoint(QPointF(10, 0), 1);
    step->addPoint(QPointF(20, 0), 1);
    step->addPoint(QPointF(20, 10), 1);
    gesture->appendTrail(step);
    QCOMPARE(gesture->getPoints(), (Points{{0, 0}, {10, 0}, {20, 0}, {20, 10}}));
    QCOMPARE(gesture->getStage(), 1);
    // getPath holds the outline of the step just folded in, while buildPath covers the whole trail
    // from the begin. The point (10, 8) lies inside the bend of the L and must stay out of both; a
    // plain bounding box would take it in.
    const QPainterPath stepPath = gesture->getPath();
    QVERIFY(stepPath.contains(QPointF(15, 0)));
    QVERIFY(stepPath.contains(QPointF(20, 8)));
    QVERIFY(!stepPath.contains(QPointF(10, 8)));
    const QPainterPath trail = gesture->buildPath();
    QVERIFY(trail.contains(QPointF(-1, 0)));
    QVERIFY(trail.contains(QPointF(20, 8)));
    QVERIFY(!trail.contains(QPointF(10, 8)));

    // A merge only appends move positions and leaves the outlines.
    auto end = std::make_shared<CommandEraser>(kEraseGesture);
    // The end carries no position of its own, so the merge moves the stage to 2 and leaves the
    // four points as they were.
    end->setCompleted();
    gesture->mergeFrom(end);
    QCOMPARE(gesture->getStage(), 2);
    QCOMPARE(gesture->getPoints().size(), 4);
}

void TestEraseDelete::deleteWire()
{
    CommandDelete command(kEraseGesture);
    command.setItems({strokeId(1), strokeId(2), strokeId(3)}, true);
    const QByteArray bytes = command.encode();
    // The body is a two-byte count followed by 16 bytes for each id, 48 for three.
    QCOMPARE(bytes.size(), CommandBase::kHeaderSize + 2 + 48);
    QCOMPARE(bytes.mid(CommandBase::kHeaderSize, 2), QByteArray::fromHex("0003"));
    // Byte 19 is the last of the header and reads 1 here, where setItems was given true.
    QCOMPARE(bytes.at(19), char(1));
    const auto decoded =
        std::dynamic_pointer_cast<CommandDelete>(CommandBase::decodeCommand("board", bytes, 1280, 720));
    QVERIFY(decoded);
    QCOMPARE(decoded->getItemIds(), command.getItemIds());

    QByteArray newer = bytes;
    newer[1] = char(41);
    const auto ignored =
        std::dynamic_pointer_cast<CommandDelete>(CommandBase::decodeCommand("board", newer, 1280, 720));
    QVERIFY(ignored);
    QVERIFY(ignored->getItemIds().isEmpty());
}

void TestEraseDelete::deleteRunsOnceAndTwinsRestore()
{
    TestBoard board;
    drawStrokes(board, 3);
    auto command = std::make_shared<CommandDelete>(kEraseGesture);
    command->setOption(1);
    // Ids in an order the board did not draw them in, one of them null, one unknown.
    command->setItems({strokeId(3), VyoXUuid(), strokeId(1), strokeId(9)}, false);
    // Before its first run the command has removed nothing, so there is nothing an undo could
    // bring back.
    QVERIFY(!command->canExecute());

    // The second argument tells a local run (false) from one that arrived from outside (true); a
    // local delete shows no author tip.
    command->doCommand(&board.controller(), false);
    QVERIFY(board.view().tips.isEmpty());
    QVERIFY(!board.controller().getItemData(strokeId(3)));
    QVERIFY(!board.controller().getItemData(strokeId(1)));
    QVERIFY(board.controller().getItemData(strokeId(2)));
    // The null and the unknown id are skipped. The two removed items stay alive off the board, in
    // the order of the id list, which is why stroke 3 comes first.
    QCOMPARE(command->getRemovedItems().size(), 2);
    QCOMPARE(command->getRemovedItems().at(0)->getId(), strokeId(3));
    QVERIFY(command->canExecute());

    // The echo's run changes nothing.
    command->doCommand(&board.controller(), true);
    QCOMPARE(command->getRemovedItems().size(), 2);
    QVERIFY(board.view().tips.isEmpty());

    // Both twins are batch commands built from the same removed items: the undo restores and names
    // nothing to remove, the redo removes and has nothing to restore.
    const auto undo = std::dynamic_pointer_cast<CommandBatchData>(command->createRedoUndoCommand(true));
    QVERIFY(undo);
    QVERIFY(undo->getRemoveIds().isEmpty());
    undo->doCommand(&board.controller(), false);
    QVERIFY(board.controller().getItemData(strokeId(3)));
    QVERIFY(board.controller().getItemData(strokeId(1)));

    const auto redo = std::dynamic_pointer_cast<CommandBatchData>(command->createRedoUndoCommand(false));
    QVERIFY(redo);
    QVERIFY(redo->getRestoreItems().isEmpty());
    redo->doCommand(&board.controller(), false);
    QVERIFY(!board.controller().getItemData(strokeId(3)));
    QVERIFY(!board.controller().getItemData(strokeId(1)));

    // A remote delete shows its author.
    auto remote = std::make_shared<CommandDelete>(VyoXUuid(6, 1, 2, 301));
    remote->setOption(1);
    remote->setItems({strokeId(2)}, false);
    remote->doCommand(&board.controller(), true);
    QCOMPARE(board.view().tips, QList<VyoXUuid>{remote->getId()});
}

void TestEraseDelete::deleteCannotExecuteWhenItemsLockedOrGone()
{
    TestBoard board;
    drawStrokes(board, 2);
    auto command = std::make_shared<CommandDelete>(kEraseGesture);
    command->setItems({strokeId(1), strokeId(2)}, false);
    command->doCommand(&board.controller(), false);
    QCOMPARE(command->getRemovedItems().size(), 2);
    command->getRemovedItems().at(0)->setElementStatus(BaseItemData::LockAll);
    // One removed item that is still alive and unlocked is enough: the first is locked here, but
    // the second is free.
    QVERIFY(command->canExecute());
    command->getRemovedItems().at(1)->setElementStatus(BaseItemData::LockAll);
    QVERIFY(!command->canExecute());
    // The lock is lifted before the item is destroyed, so the false below comes from the item
    // being gone and not from its status.
    command->getRemovedItems().at(0)->setElementStatus(BaseItemData::ElementStatusNone);
    delete command->getRemovedItems().at(0).data();
    QVERIFY(!command->canExecute());
}

void TestEraseDelete::seekWire()
{
    const VyoXUuid target(7, 1, 2, 123);
    CommandSeek seek(kEraseGesture);
    seek.setTarget(target, 1);
    // The expected id bytes come from the id's own stream operator, so the test fixes the layout
    // around the id: one byte, 1 for a redo, and then the target.
    QByteArray targetBytes;
    QDataStream out(&targetBytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << target;
    const QByteArray bytes = seek.encode();
    QCOMPARE(bytes.mid(CommandBase::kHeaderSize), QByteArray::fromHex("01") + targetBytes);

    // Read whatever the version; a body cut short is refused.
    QByteArray newer = bytes;
    newer[1] = char(41);
    const auto decoded =
        std::dynamic_pointer_cast<CommandSeek>(CommandBase::decodeCommand("board", newer, 1280, 720));
    QVERIFY(decoded);
    QVERIFY(decoded->isRedo());
    QCOMPARE(decoded->getTargetId(), target);
    // One byte short gives a null command, where an eraser cut down to its header still decodes: a
    // seek without its full target has no meaning.
    QVERIFY(!CommandBase::decodeCommand("board", bytes.left(bytes.size() - 1), 1280, 720));
}

OCUVI_TEST_CLASS(TestEraseDelete)

#include "tst_erasedelete.moc"
