/*
 * Drives moves and erasing through the same entry points the board uses and checks the items, the
 * undo history and the bytes sent. Operate records go to the controller, which sends encoded
 * commands; the signal spies catch these and the tests decode them again. Other tests build a
 * CommandMove by hand and run it, merge it, undo it or cut its bytes short. A move has to be given
 * its start positions before an offset, because the targets are worked out from the two. The
 * strokes have fixed ids and known coordinates, so each expected position can be worked out by
 * hand.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/command/CommandMove.h"
#include "VyoPainterBase/command/CommandMoveRedoUndo.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/operate/OperateDataEraser.h"
#include "VyoPainterBase/model/operate/OperateDataMove.h"

#include <QDataStream>

#include <cmath>
#include <QSignalSpy>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

// Item ids start at 901 and the hand-made command ids are 1 to 4, so the two cannot collide within
// a test.
VyoXUuid movedItem(int n) { return VyoXUuid(6, 0, 0, quint64(900 + n)); }

// A horizontal stroke from x 100 to 300 at y 40 n, placed at the origin.
BaseItemData *movableStroke(TestBoard &board, int n, quint32 lock = 0)
{
    // The points go in before updateGeometry, and the item is complete, lock state included,
    // before the controller gets it. The stroke's y lies in its points and not in pos(): stroke 2
    // runs at y 80 while its pos() is still the origin.
    auto *item = new ItemDataTraceline(ItemTypeTraceLine, movedItem(n), 1, 2, Qt::black, {});
    item->startPoint(TestBoard::sample({100.0, 40.0 * n}));
    item->addPoints({TestBoard::sample({200.0, 40.0 * n}), TestBoard::sample({300.0, 40.0 * n})});
    item->updateGeometry();
    item->setElementStatus(lock);
    board.controller().addItemData(item);
    return item;
}

QList<std::shared_ptr<CommandBase>> decodedSends(const QSignalSpy &spy)
{
    // The payload is the second argument of both signals spied on here, sendIpcData and sendData.
    // It is decoded at 1280 by 720, so a test that reads points back compares them in that space.
    // The order of the list is the order of sending.
    QList<std::shared_ptr<CommandBase>> commands;
    for (const QList<QVariant> &call : spy)
        commands.append(CommandBase::decodeCommand(QStringLiteral("board"), call.at(1).toByteArray(), 1280, 720));
    return commands;
}

// Equal after a trip through single-precision normalised coordinates.
bool nearAfterWire(const QPointF &a, const QPointF &b)
{
    // Each axis is checked by itself against a thousandth of a unit, which is wide enough for
    // float rounding at these coordinates and far below the offsets under test.
    return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3;
}

std::shared_ptr<CommandMove> moveCommand(const VyoXUuid &id)
{
    // The cast gives null if the factory returns some other kind of command, and the callers use
    // the result unchecked.
    return std::dynamic_pointer_cast<CommandMove>(CommandBase::createCommand("board", CommandTypeMove, id));
}

} // namespace

// Dragged items move by the offset reached so far; the drag is one undo
// step. Erasing is a begin, moves and an end under one id, and only a
// confirmed end cuts.
class TestMoveAndEraser : public QObject
{
    Q_OBJECT

private slots:
    void dragIsFiveCommandsOfOneIdAndOneUndoStep();
    void mergedRunsKeepThePositionsFromBeforeTheFirst();
    void lockedItemsStayAndDoNotCount();
    void wireFormIsSinglePrecisionAndVersioned();
    void eraserWithoutMovesSendsTwoCommands();
    void eraserEnd_data();
    void eraserEnd();
};

void TestMoveAndEraser::dragIsFiveCommandsOfOneIdAndOneUndoStep()
{
    // One begin record carries the start positions, and four more carry the offsets (10, 0), (25,
    // 5), (25, 5) and (30, 8). The repeated offset is there on purpose: it must still be sent, and
    // must not move the items twice.
    TestBoard board;
    BaseItemData *first = movableStroke(board, 1);
    BaseItemData *second = movableStroke(board, 2);
    QSignalSpy sent(&board.view(), &VyoPainter::sendIpcData);
    const QPointF start1 = first->pos();
    const QPointF start2 = second->pos();
    const QList<QPointF> offsets{{10, 0}, {25, 5}, {25, 5}, {30, 8}};
    QList<QPointF> seen;
    for (int stage = 0; stage <= offsets.size(); ++stage) {
        // The loop runs one step more than there are offsets. Step 0 gives stage 0, steps 1 to 3
        // give stage 1, and step 4, equal to offsets.size(), gives stage 2.
        OperateDataMove record(60, stage == 0 ? 0 : (stage == offsets.size() ? 2 : 1));
        if (stage == 0)
            record.setItems({{movedItem(1), start1}, {movedItem(2), start2}});
        else
            record.setOffset(offsets.at(stage - 1).x(), offsets.at(stage - 1).y());
        board.controller().executeOperate(record);
        // The position is sampled after each record, so the list shows the item following the drag
        // and not just arriving at its end.
        seen.append(first->pos() - start1);
    }
    // Each offset counts from the start, never from the previous record.
    QCOMPARE(seen, (QList<QPointF>{{0, 0}, {10, 0}, {25, 5}, {25, 5}, {30, 8}}));
    QCOMPARE(second->pos(), start2 + QPointF(30, 8));
    const auto commands = decodedSends(sent);
    QCOMPARE(commands.size(), 5);
    QList<int> stages;
    for (const auto &command : commands) {
        QCOMPARE(command->getCommandType(), int(CommandTypeMove));
        QCOMPARE(command->getId(), commands.first()->getId());
        stages.append(command->getStage());
    }
    // The repeated offset leaves three middle stages here; dropping the duplicate would leave two.
    QCOMPARE(stages, (QList<int>{0, 1, 1, 1, 2}));
    const auto last = std::dynamic_pointer_cast<CommandMove>(commands.last());
    // The wire carries target positions and not the offset, so the last command alone is enough to
    // place the item.
    QVERIFY(nearAfterWire(last->getTargets().value(movedItem(1)), start1 + QPointF(30, 8)));

    // The echo of the begin enters the history once; undo puts both back.
    VyoSnapshot *history = VyoControllerTestAccess::getSnapshot(board.controller());
    // The id enters the history only once the echo is handled, so the test has to wait here before
    // it undoes. Comparing the whole list also shows that five commands left one entry.
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds(), QList<VyoXUuid>{commands.first()->getId()},
                              TestSuite::guardMs(5000));
    // The drag may have set the flag already. Clearing it makes the check after undo() speak for
    // the undo alone.
    board.dataMngr().setContextChanged(false);
    board.controller().undo();
    QCOMPARE(first->pos(), start1);
    QCOMPARE(second->pos(), start2);
    QVERIFY(board.dataMngr().isContextChanged());
}

void TestMoveAndEraser::mergedRunsKeepThePositionsFromBeforeTheFirst()
{
    TestBoard board;
    BaseItemData *item = movableStroke(board, 1);
    item->setPos(QPointF(3, 4));
    // The start position handed to initMoves matches where the item stands, (3, 4), so the offset
    // (10, 0) must bring it to (13, 4). canExecute() is false until the command has run.
    const auto move = moveCommand(VyoXUuid(6, 0, 0, 1));
    move->initMoves({{movedItem(1), QPointF(3, 4)}});
    move->setOffset(10, 0);
    QVERIFY(!move->canExecute());
    move->doCommand(&board.controller(), false);
    QCOMPARE(item->pos(), QPointF(13, 4));
    QVERIFY(move->canExecute());

    // The second command shares the first one's id and its start position, as a later record of
    // one drag does. Its offset (25, 5) replaces (10, 0) and is not added to it.
    const auto next = moveCommand(move->getId());
    next->initMoves({{movedItem(1), QPointF(3, 4)}});
    next->setOffset(25, 5);
    // This call is more than a question, so it must stay although its answer is false.
    QVERIFY(!move->canMergeWith(next));   // takes the targets over
    // Running the merged command twice shows that targets are absolute: 3 + 25 and 4 + 5 give (28,
    // 9) both times, where adding offsets would drift further.
    move->mergeFrom(next);
    move->doCommand(&board.controller(), false);
    move->doCommand(&board.controller(), false);
    QCOMPARE(item->pos(), QPointF(28, 9));

    // Asking for the undo command already marks the original as undone, before the undo itself has
    // run. The undo goes back to (3, 4), the place before the first run, and not to (13, 4), where
    // the merge found the item.
    const auto undo = move->createRedoUndoCommand(true);
    QVERIFY(move->isUndone());
    undo->doCommand(&board.controller(), false);
    QCOMPARE(item->pos(), QPointF(3, 4));
    // The undone command itself moves nothing; the redo twin goes forward.
    move->doCommand(&board.controller(), false);
    QCOMPARE(item->pos(), QPointF(3, 4));
    move->createRedoUndoCommand(false)->doCommand(&board.controller(), false);
    QCOMPARE(item->pos(), QPointF(28, 9));

    // A move without targets: moves nothing, still runs and marks the board.
    const auto empty = moveCommand(VyoXUuid(6, 0, 0, 2));
    // No setOffset follows, so the start positions alone produce no targets. Two such commands of
    // one id can merge, unlike the pair above.
    empty->initMoves({{movedItem(1), QPointF()}});
    QVERIFY(empty->canMergeWith(moveCommand(VyoXUuid(6, 0, 0, 2))));
    QVERIFY(empty->getTargets().isEmpty());
    empty->setOption(1);
    board.dataMngr().setContextChanged(false);
    empty->doCommand(&board.controller(), false);
    QVERIFY(empty->isExecutedOnce());
    QCOMPARE(item->pos(), QPointF(28, 9));
    QVERIFY(board.dataMngr().isContextChanged());
}

void TestMoveAndEraser::lockedItemsStayAndDoNotCount()
{
    // Both strokes are named in the move and only one of them may go. The third argument of
    // movableStroke is the lock status, and 1 makes isLocked() true.
    TestBoard board;
    BaseItemData *locked = movableStroke(board, 1, 1);
    BaseItemData *free = movableStroke(board, 2);
    QVERIFY(locked->isLocked());
    const QPointF lockedAt = locked->pos();
    const auto move = moveCommand(VyoXUuid(6, 0, 0, 3));
    move->initMoves({{movedItem(1), QPointF()}, {movedItem(2), QPointF()}});
    move->setOffset(40, 0);
    move->doCommand(&board.controller(), false);
    QCOMPARE(locked->pos(), lockedAt);
    QCOMPARE(free->pos(), QPointF(40, 0));
    // The locked item is missing from the applied and the prior positions alike, so an undo built
    // from them has nothing to put back for it.
    QCOMPARE(CommandMove::itemsOf(move->getAppliedPositions()), (QList<QPointer<BaseItemData>>{free}));
    QCOMPARE(CommandMove::itemsOf(move->getPriorPositions()), (QList<QPointer<BaseItemData>>{free}));
    QVERIFY(move->canExecute());
    // Locked after the move: undo leaves it, and nothing else can run.
    free->setElementStatus(1);
    QVERIFY(!move->canExecute());
    move->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    QCOMPARE(free->pos(), QPointF(40, 0));
}

void TestMoveAndEraser::wireFormIsSinglePrecisionAndVersioned()
{
    // Each target takes 24 bytes: a 16-byte id and two 4-byte floats. Two of them follow the
    // command header and 3 more bytes, which gives the size checked below.
    const auto move = moveCommand(VyoXUuid(6, 0, 0, 4));
    move->initMoves({{movedItem(1), QPointF(640, 2950)}, {movedItem(2), QPointF(0.1, 1.0 / 3)}});
    const QByteArray bytes = move->encode();
    QCOMPARE(bytes.size(), CommandBase::kHeaderSize + 3 + 2 * 24);
    // Skipping the header, the 3 bytes and the first id lands on the first target's floats. 640 is
    // expected as 0.5, which is 640 / 1280, and 2950 as 0.1, which is 2950 / 29500.
    QDataStream in(bytes.mid(CommandBase::kHeaderSize + 3 + 16, 8));
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    float x = 0;
    float y = 0;
    in >> x >> y;
    QCOMPARE(x, 0.5f);
    QCOMPARE(y, 0.1f);
    const auto decoded = std::dynamic_pointer_cast<CommandMove>(
        CommandBase::decodeCommand("board", bytes, CommandBase::kReferenceWidth, CommandBase::kReferenceHeight));
    QVERIFY(decoded);
    QVERIFY(nearAfterWire(decoded->getTargets().value(movedItem(1)), QPointF(640, 2950)));
    const QPointF small = decoded->getTargets().value(movedItem(2));
    // Single precision on the wire: near, not equal, to what was sent.
    QVERIFY(small.x() != 0.1 && std::abs(small.x() - 0.1) < 1e-6);

    // A newer format's body is not read: a move without targets.
    QByteArray newer = bytes;
    // The second byte of the encoded command is the format version. Both no command at all and one
    // without targets are accepted as an answer.
    newer[1] = char(41);
    const auto skipped = std::dynamic_pointer_cast<CommandMove>(
        CommandBase::decodeCommand("board", newer, CommandBase::kReferenceWidth, CommandBase::kReferenceHeight));
    QVERIFY(!skipped || skipped->getTargets().isEmpty());
    // A count beyond the bytes is refused.
    QByteArray cut = bytes.left(bytes.size() - 4);
    QVERIFY(!CommandBase::decodeCommand("board", cut, 1280, 720));
}

void TestMoveAndEraser::eraserWithoutMovesSendsTwoCommands()
{
    // This test sets the view online and listens to sendData, where the drag test listens to
    // sendIpcData.
    TestBoard board;
    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &VyoGraphicsViewBase::sendData);
    OperateDataEraser begin(70, 0);
    begin.setEraser(QPointF(50, 60), QSizeF(20, 30), 1);
    board.controller().executeOperate(begin);
    // Confirming sets the mode only; the erase state of the record stays 0. The end carries no
    // position, so the decoded command must have no points.
    OperateDataEraser end(70, 2);
    end.setMode(true);
    QCOMPARE(end.getEraseState(), quint8(0));
    board.controller().executeOperate(end);
    const auto commands = decodedSends(sent);
    QCOMPARE(commands.size(), 2);
    const auto first = std::dynamic_pointer_cast<CommandEraser>(commands.at(0));
    const auto last = std::dynamic_pointer_cast<CommandEraser>(commands.at(1));
    QVERIFY(first && last);
    QCOMPARE(first->getStage(), 0);
    QCOMPARE(first->getPoints().size(), 1);
    QVERIFY(nearAfterWire(first->getPoints().first(), QPointF(50, 60)));
    // The size is packed into a point only so that nearAfterWire can compare both numbers with its
    // tolerance.
    QVERIFY(nearAfterWire(QPointF(first->getEraserSize().width(), first->getEraserSize().height()), QPointF(20, 30)));
    QCOMPARE(last->getStage(), 2);
    QVERIFY(last->getPoints().isEmpty());
    QCOMPARE(last->getId(), first->getId());
}

void TestMoveAndEraser::eraserEnd_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("cut");
    // Both rows make the same trail and differ in the end record alone, so the end decides whether
    // anything is cut.
    QTest::newRow("confirmed end cuts along the trail") << true << true;
    QTest::newRow("unconfirmed end gives the stroke back whole") << false << false;
}

void TestMoveAndEraser::eraserEnd()
{
    QFETCH(bool, confirmed);
    QFETCH(bool, cut);
    TestBoard board;
    movableStroke(board, 1);
    // The trail runs down x 200 from y 10 to y 70 and crosses the stroke, which lies at y 40 from
    // x 100 to 300, in its middle.
    const QList<QPointF> trail{{200, 10}, {200, 40}, {200, 70}};
    for (int step = 0; step < trail.size(); ++step) {
        OperateDataEraser record(71, step == 0 ? 0 : 1);
        if (step == 0)
            record.setEraser(trail.at(step), QSizeF(20, 20), 1);
        else
            record.setPosition(trail.at(step), 1);
        board.controller().executeOperate(record);
    }
    OperateDataEraser end(71, 2);
    end.setMode(confirmed);
    board.controller().executeOperate(end);
    // A cut removes the stroke's own id from the board. An unconfirmed end must leave that id in
    // place.
    QCOMPARE(!board.controller().getItemData(movedItem(1)), cut);
    // The rectangle covers x 90 to 150, left of the trail, and finds one item in both rows: the
    // whole stroke, or the piece left there by the cut.
    QCOMPARE(board.controller().itemsInRect(QRectF(90, 30, 60, 20), false).size(), 1);
}

OCUVI_TEST_CLASS(TestMoveAndEraser)

#include "tst_moveeraser.moc"
