/*
 * Checks a command that builds a shape group from a description with member ids, and one that
 * follows a group's members through the stages of a gesture, along with their undo and redo.
 * Commands run on a fixture board, go through encoding and decoding, or both. Members are looked
 * up by id, so strokes are drawn before the group is built, and undo or redo is created from a
 * command that has already run.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandBatchData.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/command/CommandShapePackage.h"
#include "VyoPainterBase/command/CommandShapePackageRedoUndo.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

#include <QtTest>

using namespace VyoPainterBase;

namespace {

// Shared by triangleInfo() and the packages, which is how a package finds the group that a
// description made.
const VyoXUuid kGroupId(1, 0, 0, 900);

// memberId(1) ends in 911, clear of the group's 900.
VyoXUuid memberId(int number) { return VyoXUuid(1, 0, 0, quint64(910 + number)); }

// Draws from (100, 40 * number) to (300, 40 * number) under memberId(number), the id by which a
// description names the stroke. The number also ties begin, move and end together.
void drawStroke(TestBoard &board, int number)
{
    board.begin(number, ItemTypeTraceLine, QPointF(100, 40.0 * number), 0, 0, memberId(number));
    board.move(number, QPointF(300, 40.0 * number));
    board.end(number);
}

// The points carry kinds 5, 0 and 1 and a last argument of 9. After the wire they are expected
// with kinds 1, 0, 1 and indexes 0, 1, 2, so the round trip shows which values are rewritten.
ShapeInfoParam triangleInfo(const QList<VyoXUuid> &members)
{
    ShapeInfoParam info;
    info.groupId = kGroupId;
    info.shapeType = 2001;
    info.zValue = 7;
    info.offsetX = 100.0f;
    info.offsetY = 40.0f;
    info.width = 200.0f;
    info.height = 80.0f;
    info.lineWidth = 3;
    info.shapeFlag = 2;
    info.lineColor = RgbaColor::fromPacked(0xff0000ffu);
    info.fillColor = RgbaColor::fromPacked(0x8000ff00u);
    info.rotationAngle = 30.5f;
    // A kind other than 0 travels as a vertex (1).
    info.keyPoints = {ContourPoint(5, 100.1f, 40.2f, 9), ContourPoint(0, 200.3f, 120.7f, 9),
                      ContourPoint(1, 300.0f, 40.0f, 9)};
    info.memberIds = members;
    return info;
}

// Encodes and decodes at the same 1280 by 720, so coordinates come back as they were, up to
// rounding. Byte 1 holds the version and is overwritten after encoding, so the body keeps the form
// the command wrote.
std::shared_ptr<CommandBase> overTheWire(const CommandBase &command, int version = 40)
{
    QByteArray bytes = const_cast<CommandBase &>(command).encodeScaled(1280, 720);
    bytes[1] = char(version);
    return CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720);
}

// Gives null when no group came of the command. Unless the caller asks for the command through
// kept, it is released on return, and the group pointer then relies on the board holding the item.
ItemDataShapeGroup *runShapeInfo(TestBoard &board, const QList<VyoXUuid> &members,
                                 std::shared_ptr<CommandShapeInfo> *kept = nullptr)
{
    auto command = std::make_shared<CommandShapeInfo>(VyoXUuid(1, 1, 2, 950));
    command->setShapeInfo(triangleInfo(members));
    command->doCommand(&board.controller(), false);
    if (kept)
        *kept = command;
    return qobject_cast<ItemDataShapeGroup *>(command->getGroup().data());
}

bool isOnBoard(TestBoard &board, const VyoXUuid &id) { return bool(board.controller().getItemData(id)); }

} // namespace

// A recognised shape's group travels as a description with its members'
// ids; a reshaping gesture keeps the members before and after for undo.
class TestShapeCommands : public QObject
{
    Q_OBJECT

private slots:
    void descriptionRoundTrip();
    void newerVersionEncodesHeaderOnly();
    void createsGroupOnceAndUndoes();
    void otherKindUnderTheIdDoesNothing();
    void stageFourPackageUndoRedo();
    void removeStepSkipsLockedTwin();
    void lockWordStaysWithItsBoard();
    void packageWireAndMerge();
};

void TestShapeCommands::descriptionRoundTrip()
{
    CommandShapeInfo command(VyoXUuid(1, 1, 2, 950));
    command.setShapeInfo(triangleInfo({memberId(1), memberId(2)}));
    // The cast gives null when decoding yields another kind of command, so the result is checked
    // before use.
    const auto back = std::dynamic_pointer_cast<CommandShapeInfo>(overTheWire(command));
    QVERIFY(back);
    const ShapeInfoParam info = back->getShapeInfo();
    QCOMPARE(info.groupId, kGroupId);
    QCOMPARE(info.shapeType, quint16(2001));
    QCOMPARE(info.zValue, 7);
    QCOMPARE(info.offsetX, 100.0f);
    QCOMPARE(info.height, 80.0f);
    QCOMPARE(info.rotationAngle, 30.5f);
    QCOMPARE(info.lineColor.packed(), 0xff0000ffu);
    QCOMPARE(info.fillColor.packed(), 0x8000ff00u);
    QCOMPARE(info.memberIds, QList<VyoXUuid>({memberId(1), memberId(2)}));
    QCOMPARE(info.keyPoints.size(), 3);
    const int kinds[] = {1, 0, 1};
    const QPointF points[] = {{100.1, 40.2}, {200.3, 120.7}, {300.0, 40.0}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(info.keyPoints.at(i).kind(), kinds[i]);
        QCOMPARE(info.keyPoints.at(i).index(), i);
        // Normalised and back in single precision.
        QCOMPARE(float(info.keyPoints.at(i).x()), float(points[i].x()));
        QCOMPARE(float(info.keyPoints.at(i).y()), float(points[i].y()));
    }
}

void TestShapeCommands::newerVersionEncodesHeaderOnly()
{
    CommandShapeInfo command(VyoXUuid(1, 1, 2, 950));
    command.setShapeInfo(triangleInfo({memberId(1)}));
    const QByteArray full = command.encodeScaled(1280, 720);
    // Version 41 from a peer: the body that follows is still read.
    QByteArray newer = full;
    // The version byte alone changes; the body is still the one written by encodeScaled().
    newer[1] = char(41);
    const auto decoded = std::dynamic_pointer_cast<CommandShapeInfo>(
        CommandBase::decodeCommand(QStringLiteral("board"), newer, 1280, 720));
    QVERIFY(decoded);
    // The decoded command keeps the peer's version, and that version makes encode() below leave
    // out the body.
    QCOMPARE(decoded->getFormatVersion(), quint8(41));
    QCOMPARE(decoded->getShapeInfo().keyPoints.size(), 3);
    QCOMPARE(decoded->getShapeInfo().memberIds, QList<VyoXUuid>({memberId(1)}));
    // Encoded again at version 41 it carries the header alone.
    QCOMPARE(decoded->encode().size(), CommandBase::kHeaderSize);
}

void TestShapeCommands::createsGroupOnceAndUndoes()
{
    TestBoard board;
    drawStroke(board, 1);
    drawStroke(board, 2);
    std::shared_ptr<CommandShapeInfo> command;
    // An id that names nothing gives no member; one named twice joins once.
    ItemDataShapeGroup *group = runShapeInfo(board, {memberId(1), VyoXUuid(9, 9, 9, 9), memberId(2), memberId(1)},
                                             &command);
    QVERIFY(group);
    QCOMPARE(board.controller().getItemData(kGroupId).data(), group);
    QCOMPARE(group->getItems().size(), 2);
    QCOMPARE(group->getShapeType(), quint16(2001));
    QCOMPARE(group->getKeyPoints().size(), 3);
    QCOMPARE(group->getFillColorValue(), 0x8000ff00u);
    QVERIFY(board.controller().getItemData(memberId(1))->isInShapeGroup());
    QVERIFY(command->canExecute());

    // A second run only puts the same group back.
    command->doCommand(&board.controller(), false);
    QCOMPARE(board.controller().getItemData(kGroupId).data(), group);

    // True asks for the undo, false for the redo. Undo takes the two members off the board
    // together with the group, and redo brings all three back.
    command->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    QVERIFY(!isOnBoard(board, kGroupId));
    QVERIFY(!isOnBoard(board, memberId(1)));
    QVERIFY(!isOnBoard(board, memberId(2)));
    command->createRedoUndoCommand(false)->doCommand(&board.controller(), false);
    QVERIFY(isOnBoard(board, kGroupId));
    QVERIFY(isOnBoard(board, memberId(1)));
    QVERIFY(isOnBoard(board, memberId(2)));

    // A group is locked through its members.
    board.controller().getItemData(memberId(2))->setElementStatus(BaseItemData::LockAll);
    // One locked member out of two is enough to refuse.
    QVERIFY(!command->canExecute());
}

void TestShapeCommands::otherKindUnderTheIdDoesNothing()
{
    TestBoard board;
    drawStroke(board, 1);
    CommandShapeInfo command(VyoXUuid(1, 1, 2, 951));
    ShapeInfoParam info = triangleInfo({});
    // The group id is already taken by a stroke, so the command finds an item that is no group.
    info.groupId = memberId(1);
    command.setShapeInfo(info);
    // The description carries z value 7; comparing with the value from before shows that it was
    // not applied to the stroke.
    const int zBefore = board.controller().getItemData(memberId(1))->getZValue();
    command.doCommand(&board.controller(), false);
    QVERIFY(!command.getGroup());
    QVERIFY(!command.canExecute());
    QCOMPARE(board.controller().getItemData(memberId(1))->getZValue(), zBefore);
    QCOMPARE(board.controller().getItemData(memberId(1))->getItemType(), int(ItemTypeTraceLine));
}

void TestShapeCommands::stageFourPackageUndoRedo()
{
    TestBoard board;
    drawStroke(board, 1);
    drawStroke(board, 2);
    // The group has to be on the board before the package runs, as the package names it by id.
    ItemDataShapeGroup *group = runShapeInfo(board, {memberId(1), memberId(2)});
    QVERIFY(group);
    CommandShapePackage made(VyoXUuid(1, 1, 2, 960));
    made.setGroupId(kGroupId);
    // Stage 4 makes isCreated() true, and the undo then has no earlier members to bring back.
    made.setStage(4);
    const auto package = std::dynamic_pointer_cast<CommandShapePackage>(overTheWire(made));
    QVERIFY(package && package->isCreated());
    package->doCommand(&board.controller(), false);
    QCOMPARE(package->getGroup().data(), group);
    QVERIFY(package->canExecute());

    // Undo: the new members go, nothing comes back.
    const auto undo = std::dynamic_pointer_cast<CommandShapePackageRedoUndo>(package->createRedoUndoCommand(true));
    QVERIFY(undo);
    QCOMPARE(undo->getRemoveItems().size(), 2);
    QVERIFY(undo->getRestoreItems().isEmpty());
    undo->doCommand(&board.controller(), false);
    QVERIFY(!isOnBoard(board, memberId(1)));
    QVERIFY(!isOnBoard(board, memberId(2)));
    // The group object outlives the undo and is merely emptied, so the pointer still serves for
    // the redo.
    QVERIFY(group->getItems().isEmpty());

    // Redo: the group's present members (none now) go, the new ones return.
    const auto redo = std::dynamic_pointer_cast<CommandShapePackageRedoUndo>(package->createRedoUndoCommand(false));
    // The redo is created after the undo has run because it reads the group's members at that
    // moment; before the undo, the two strokes would still have been among them.
    QVERIFY(redo->getRemoveItems().isEmpty());
    QCOMPARE(redo->getRestoreItems().size(), 2);
    redo->doCommand(&board.controller(), false);
    QVERIFY(isOnBoard(board, memberId(1)));
    QVERIFY(isOnBoard(board, memberId(2)));
    QCOMPARE(group->getItems().size(), 2);
}

void TestShapeCommands::removeStepSkipsLockedTwin()
{
    TestBoard board;
    drawStroke(board, 1);
    drawStroke(board, 2);
    const QPointer<BaseItemData> locked = board.controller().getItemData(memberId(1));
    const QPointer<BaseItemData> plain = board.controller().getItemData(memberId(2));
    locked->setElementStatus(BaseItemData::LockAll);
    // IgnoreBrushTip is a status too but, unlike LockAll, does not keep the item from being
    // removed.
    plain->setElementStatus(BaseItemData::IgnoreBrushTip);
    CommandShapePackageRedoUndo::removeBoardItems(&board.controller(), {locked, plain});
    QVERIFY(isOnBoard(board, memberId(1)));
    QVERIFY(!isOnBoard(board, memberId(2)));
    // The controller remembers the status of the item it took off, not that of the skipped one.
    QCOMPARE(board.controller().getLastRemovedLockState(), quint32(BaseItemData::IgnoreBrushTip));
    // Nothing is removed this time, so the remembered status stays from the call before; the null
    // entry is passed over.
    CommandShapePackageRedoUndo::removeBoardItems(&board.controller(), {locked, nullptr});
    QVERIFY(isOnBoard(board, memberId(1)));
    QCOMPARE(board.controller().getLastRemovedLockState(), quint32(BaseItemData::IgnoreBrushTip));
}

void TestShapeCommands::lockWordStaysWithItsBoard()
{
    TestBoard first;
    // Both boards hold a stroke under the same id but with different statuses, so a value shared
    // between the boards would show in the last check.
    TestBoard second(false, QStringLiteral("second"));
    drawStroke(first, 1);
    drawStroke(second, 1);
    const QPointer<BaseItemData> firstStroke = first.controller().getItemData(memberId(1));
    const QPointer<BaseItemData> secondStroke = second.controller().getItemData(memberId(1));
    firstStroke->setElementStatus(BaseItemData::IgnoreBrushTip);
    secondStroke->setElementStatus(BaseItemData::ElementStatusNone);

    CommandShapePackageRedoUndo takeFirst;
    // The third argument lists the items to remove, the fourth those to restore; no group takes
    // part.
    takeFirst.setUndoData(nullptr, ShapeInfoParam(), {firstStroke}, {});
    takeFirst.doCommand(&first.controller(), false);
    // The other board takes an item of another lock word off afterwards.
    CommandShapePackageRedoUndo takeSecond;
    takeSecond.setUndoData(nullptr, ShapeInfoParam(), {secondStroke}, {});
    takeSecond.doCommand(&second.controller(), false);

    CommandShapePackageRedoUndo restoreFirst;
    restoreFirst.setUndoData(nullptr, ShapeInfoParam(), {}, {firstStroke});
    restoreFirst.doCommand(&first.controller(), false);
    QVERIFY(isOnBoard(first, memberId(1)));
    // Had the second board's removal overwritten a common value, the stroke would come back with
    // ElementStatusNone.
    QCOMPARE(firstStroke->getElementStatus(), quint32(BaseItemData::IgnoreBrushTip));
}

void TestShapeCommands::packageWireAndMerge()
{
    // No stage is set, so this package stands for the beginning of a gesture.
    CommandShapePackage begin(VyoXUuid(1, 1, 2, 961));
    begin.setGroupId(kGroupId);
    begin.setStageCommandIds({memberId(1), memberId(2)});
    const auto decoded = std::dynamic_pointer_cast<CommandShapePackage>(overTheWire(begin));
    QVERIFY(decoded);
    QCOMPARE(decoded->getGroupId(), kGroupId);
    QCOMPARE(decoded->getStageCommandIds(), QList<VyoXUuid>({memberId(1), memberId(2)}));
    // At the beginning of a gesture the stage's ids count as the first stage's ids as well.
    QCOMPARE(decoded->getFirstStageIds(), decoded->getStageCommandIds());
    QVERIFY(!decoded->isCreated());

    // A package that begins a gesture is not merged; a later stage is, and
    // its ids replace the stage's while the old ones count as merged.
    QVERIFY(!decoded->canMergeWith(decoded));
    auto later = std::make_shared<CommandShapePackage>(VyoXUuid(1, 1, 2, 961));
    later->setStage(2);
    later->setStageCommandIds({memberId(3)});
    QVERIFY(decoded->canMergeWith(later));
    decoded->mergeFrom(later);
    // mergeFrom() takes over stage 2 and memberId(3), and the ids of strokes 1 and 2 move to the
    // merged list.
    QCOMPARE(decoded->getStage(), 2);
    QCOMPARE(decoded->getStageCommandIds(), QList<VyoXUuid>({memberId(3)}));
    QCOMPARE(decoded->getMergedIds(), QList<VyoXUuid>({memberId(1), memberId(2)}));
}

// The Q_OBJECT class is declared in a source file and not a header, so the moc output has to be
// included after it.
OCUVI_TEST_CLASS(TestShapeCommands)
#include "tst_shapecommands.moc"
