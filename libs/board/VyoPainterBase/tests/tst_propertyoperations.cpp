/*
 * Builds a small board for each test, hands filled-in property records to its controller and
 * compares the items and the captured commands with what the change should give. Items are placed
 * before the command capture starts, and a record names them by pointer or by id. Single changes
 * take one call, while the resize and text gestures take three calls under one operation number.
 * Undo and redo then wait for the history to catch up before going on. The last test runs the
 * opposite way and feeds encoded commands in as if from another author.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"

#include "VyoPainterBase/command/CommandChangeColor.h"
#include "VyoPainterBase/command/CommandChangeFillColor.h"
#include "VyoPainterBase/command/CommandChangeLockOrUnlock.h"
#include "VyoPainterBase/command/CommandChangeSize.h"
#include "VyoPainterBase/command/CommandChangeText.h"
#include "VyoPainterBase/command/CommandChangeWidth.h"
#include "VyoPainterBase/command/CommandChangeZValue.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataCircleArc.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/operate/OperateDataChangeColor.h"
#include "VyoPainterBase/model/operate/OperateDataChangeFillColor.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLineStyle.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLineWidth.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLockOrLockSize.h"
#include "VyoPainterBase/model/operate/OperateDataChangeSize.h"
#include "VyoPainterBase/model/operate/OperateDataChangeText.h"
#include "VyoPainterBase/model/operate/OperateDataChangeZValue.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"

#include <QSignalSpy>
#include <QtTest>

using namespace VyoPainterBase;

using Items = QList<QPointer<BaseItemData>>;
using ZValues = QList<int>;

namespace {

// The stages of one gesture repeat this number; a second, separate operation on the same board
// takes the next one.
const int kOperation = 40;

// The ids differ just in their last part, so item 1 ends in 701 and item 2 in 702. A test can
// therefore rebuild an item's id for its expectations without keeping the item.
VyoXUuid operatedItem(int n) { return VyoXUuid(6, 0, 0, quint64(700 + n)); }

// Hands a raw pointer to the controller and returns it with its own type, so that the caller can
// go on checking the item. The tests do not delete it themselves.
template <typename T>
T *onBoard(TestBoard &board, T *item, quint32 lock = 0)
{
    // The status is set before the item joins the board, so a locked item is locked from the
    // start. The default of 0 leaves all status bits clear.
    item->setElementStatus(lock);
    board.controller().addItemData(item);
    return item;
}

// A level stroke of width 2 from x 100 to x 300 at y 40 * n: item 1 lies at y 40 and item 2 at y
// 80, so strokes with different numbers do not overlap. The geometry is updated after the last
// point and before the item goes onto the board.
BaseItemData *placedStroke(TestBoard &board, int n, int zValue = 1, quint32 lock = 0, const QVector<qreal> &dashes = {})
{
    auto *item = new ItemDataTraceline(ItemTypeTraceLine, operatedItem(n), zValue, 2, Qt::black, dashes);
    item->startPoint(TestBoard::sample({100.0, 40.0 * n}));
    item->addPoints({TestBoard::sample({300.0, 40.0 * n})});
    item->updateGeometry();
    return onBoard(board, item, lock);
}

// For changes that are complete in one call. The gesture tests call the controller themselves,
// once for each stage.
template <typename Record>
void runOneShot(TestBoard &board, Record &record)
{
    board.controller().executeOperate(record);
}

} // namespace

// The property operations turn a menu or handle action into commands, which
// the board applies at once and sends; undo goes through the history.
class TestPropertyOperations : public QObject
{
    Q_OBJECT

private slots:
    void colorSkipsPicturesAndFillsArrows();
    void fillTakesPicturesAndArcs();
    void widthAndStyle();
    void lockActions_data();
    void lockActions();
    void layerActions_data();
    void layerActions();
    void emptyOrForeignRecords();
    void resizeGestureIsOneUndoStep();
    void textEditIsOneUndoStep();
    void peerChangesArriveLive();
};

// One colour record splits into two commands. The line colour command names both strokes, while
// the arrow's member also gets a fill command, because an arrow head is filled in its line colour.
// The picture is listed but appears in neither old-colour check nor changes the count of commands.
void TestPropertyOperations::colorSkipsPicturesAndFillsArrows()
{
    TestBoard board;
    BaseItemData *line = placedStroke(board, 1);
    BaseItemData *member = placedStroke(board, 2);
    // Blue sets the member's old colour apart from the other stroke's black, so the old fill
    // checked below cannot have come from the wrong item.
    member->setLineColor(RgbaColor(QColor(Qt::blue)).packed());
    auto *picture = onBoard(board, new ItemDataPixmap(ItemTypePixmap, operatedItem(3), 1, 0, Qt::black, {}));
    // The group lives on the stack and is not added to the board; it is tied to the board through
    // its member. Declared after the board, it is destroyed before it.
    ItemDataShapeGroup arrow(ItemTypeShapeGroup, operatedItem(4), 1, 2, Qt::blue);
    arrow.setShapeInfo(ItemDataShapeGroup::kShapeArrow, 0, 0, 10, 10, 0, {});
    arrow.setItems({member});
    SentCommands sent(board);

    OperateDataChangeColor record(kOperation);
    // The arrow itself is not listed. It has to be found through its member.
    record.setItems({line, member, picture});
    record.setColor(QColor(Qt::red));
    runOneShot(board, record);
    const auto commands = sent.commands();
    QCOMPARE(commands.size(), 2);
    const auto lineColor = std::dynamic_pointer_cast<CommandChangeColor>(commands.at(0));
    const auto fillColor = std::dynamic_pointer_cast<CommandChangeFillColor>(commands.at(1));
    // A cast to the wrong command type gives null, so this check has to come before the first
    // dereference. On failure QVERIFY returns from the test.
    QVERIFY(lineColor && fillColor);
    QVERIFY(lineColor->getId() != fillColor->getId());
    QCOMPARE(lineColor->getOldColors().keys(), (QList<VyoXUuid>{operatedItem(1), operatedItem(2)}));
    QCOMPARE(fillColor->getColorValue(), RgbaColor(QColor(Qt::red)));
    // The arrow's old fill is its line colour.
    QCOMPARE(fillColor->getOldColors().value(operatedItem(2)), RgbaColor(QColor(Qt::blue)));
    QCOMPARE(line->getLineColor(), QColor(Qt::red));
    QCOMPARE(member->getFillColor(), QColor(Qt::red));
    // The group's own colour follows although the record named just its member.
    QCOMPARE(arrow.getLineColor(), QColor(Qt::red));
}

// Filling an arc shape means filling its arc. The record lists items 1, 3 and 4, yet the command
// names items 1 and 2: the chord and the side both lead to the same group, whose arc is then taken
// once.
void TestPropertyOperations::fillTakesPicturesAndArcs()
{
    TestBoard board;
    auto *picture = onBoard(board, new ItemDataPixmap(ItemTypePixmap, operatedItem(1), 1, 0, Qt::black, {}));
    auto *arc = onBoard(board, new ItemDataCircleArc(ItemTypeCircleArc, operatedItem(2), 1, 2, Qt::black, {}));
    BaseItemData *chord = placedStroke(board, 3);
    BaseItemData *side = placedStroke(board, 4);
    // Members are the arc, a chord and a side. Just the last two are put in the record, so the arc
    // can be reached through the group alone.
    ItemDataShapeGroup arcShape(ItemTypeShapeGroup, operatedItem(5), 1, 2, Qt::black);
    arcShape.setShapeInfo(ItemDataShapeGroup::kShapeArc, 0, 0, 10, 10, 0, {});
    arcShape.setItems({arc, chord, side});
    SentCommands sent(board);

    OperateDataChangeFillColor record(kOperation);
    record.setItems({picture, chord, side});
    record.setFillColor(QColor(Qt::yellow));
    runOneShot(board, record);
    const auto commands = sent.commands();
    QCOMPARE(commands.size(), 1);
    const auto fill = std::dynamic_pointer_cast<CommandChangeFillColor>(commands.first());
    QVERIFY(fill);
    // The arcs once, not the listed members.
    QCOMPARE(fill->getOldColors().keys(), (QList<VyoXUuid>{operatedItem(1), operatedItem(2)}));
    QCOMPARE(picture->getFillColor(), QColor(Qt::yellow));
    QCOMPARE(arc->getFillColor(), QColor(Qt::yellow));
    // A listed member that is not the arc keeps its own fill.
    QVERIFY(chord->getFillColor() != QColor(Qt::yellow));
}

// A dash pattern belongs to a style at a certain width. Changing the width must therefore rebuild
// the pattern of a dashed stroke, and changing the style must build it for the width the stroke
// has at that moment.
void TestPropertyOperations::widthAndStyle()
{
    TestBoard board;
    // The pattern is asked for at width 2, the width placedStroke gives its strokes.
    BaseItemData *dashed = placedStroke(board, 1, 1, 0, board.controller().getLineStyleData(1, 2));
    BaseItemData *solid = placedStroke(board, 2);
    QVERIFY(dashed->isDashed());
    OperateDataChangeLineWidth widthRecord(kOperation);
    widthRecord.setItems({dashed, solid});
    widthRecord.setWidth(4);
    runOneShot(board, widthRecord);
    QCOMPARE(dashed->getLineWidth(), 4);
    // This is the same pattern that the solid stroke gets below when style 1 is set at width 4, so
    // both routes agree.
    QCOMPARE(dashed->getDashPattern(), (QVector<qreal>{9, 12}));
    QCOMPARE(solid->getLineWidth(), 4);
    QVERIFY(solid->getDashPattern().isEmpty());

    OperateDataChangeLineStyle styleRecord(kOperation + 1);
    styleRecord.setItems({solid});
    styleRecord.setLineStyle(1);
    runOneShot(board, styleRecord);
    // The style change leaves the width of 4 from the step before alone.
    QCOMPARE(solid->getLineWidth(), 4);
    QCOMPARE(solid->getDashPattern(), (QVector<qreal>{9, 12}));
    QVERIFY(solid->isDashed());
}

// The status is a set of bits: value 1 is the lock and value 2 the size lock. Action 1 looks at
// the lock and sets or clears both bits together; action 2 looks at the size lock, and clearing it
// clears the lock too. Other bits stay as they are.
void TestPropertyOperations::lockActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<quint32>("before");
    QTest::addColumn<quint32>("after");
    QTest::newRow("lock a size-locked item") << 1 << quint32(2) << quint32(3);
    QTest::newRow("unlock a locked item") << 1 << quint32(3) << quint32(0);
    // The lock is clear, so both bits are added: 4 + 1 + 2 = 7, with the unrelated 4 kept.
    QTest::newRow("lock a free item, keeping bit 2") << 1 << quint32(4) << quint32(7);
    QTest::newRow("size-unlock") << 2 << quint32(2) << quint32(0);
    // Both bits go, 3 to 0, so no item is left locked without its size lock.
    QTest::newRow("size-unlock a locked item") << 2 << quint32(3) << quint32(0);
    QTest::newRow("size-lock") << 2 << quint32(0) << quint32(2);
}

// An audio item is listed next to the stroke to show that it is left out: its status stays 0 and
// the lock table does not name it. A locked stroke is still accepted here, since otherwise it
// could not be unlocked.
void TestPropertyOperations::lockActions()
{
    QFETCH(int, action);
    QFETCH(quint32, before);
    QFETCH(quint32, after);
    TestBoard board;
    BaseItemData *item = placedStroke(board, 1, 1, before);
    auto *audio = onBoard(board, new ItemDataAudio(ItemTypeAudio, operatedItem(2), 1, 0, Qt::black, {}));
    SentCommands sent(board);
    OperateDataChangeLockOrLockSize record(kOperation);
    record.setItems({item, audio});
    record.setAction(action);
    runOneShot(board, record);
    QCOMPARE(item->getElementStatus(), after);
    QCOMPARE(audio->getElementStatus(), quint32(0));
    // value(0) gives a null pointer when nothing was sent, so the test fails at the check below
    // instead of reading past an empty list.
    const auto lock = std::dynamic_pointer_cast<CommandChangeLockOrUnlock>(sent.commands().value(0));
    QVERIFY(lock);
    QCOMPARE(lock->getLockTable().keys(), QList<VyoXUuid>{operatedItem(1)});
}

// The results are in the order the items are listed, not in layer order. Moving to the top numbers
// the free items upwards from 21 by their old layers: 5 becomes 21, 7 becomes 22 and 9 becomes 23.
void TestPropertyOperations::layerActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<ZValues>("after");
    // Items listed at 9, 5, 7 (locked) and 7 on a board of range 0..20; the
    // locked one counts towards the room made below.
    QTest::newRow("to the top") << 1 << ZValues{23, 21, 7, 22};
    // Four listed items make room for four layers below 0, starting at -4. The free ones take -4,
    // -3 and -2 in their old order, and -1 stays unused because the locked item does not move.
    QTest::newRow("to the bottom") << 2 << ZValues{-2, -4, 7, -3};
    // Single steps shift the free items by one and do not look at neighbours, so 9, 5 and 7 become
    // 10, 6 and 8.
    QTest::newRow("one up") << 3 << ZValues{10, 6, 7, 8};
    QTest::newRow("one down") << 4 << ZValues{8, 4, 7, 6};
}

void TestPropertyOperations::layerActions()
{
    QFETCH(int, action);
    QFETCH(ZValues, after);
    TestBoard board;
    const Items items{placedStroke(board, 1, 9), placedStroke(board, 2, 5), placedStroke(board, 3, 7, BaseItemData::LockAll),
                      placedStroke(board, 4, 7)};
    // Raises the top of the range above the highest item, 9. Without it the move to the top would
    // not start at 21.
    board.controller().updateMaxZValue(20);
    OperateDataChangeZValue record(kOperation);
    record.setItems(items);
    record.setAction(action);
    runOneShot(board, record);
    ZValues values;
    for (const QPointer<BaseItemData> &item : items)
        values.append(item->getZValue());
    QCOMPARE(values, after);
}

// A record with items but no action, and one with a colour but no items, must both run through
// without sending a command or moving the item from layer 5.
void TestPropertyOperations::emptyOrForeignRecords()
{
    TestBoard board;
    BaseItemData *item = placedStroke(board, 1, 5);
    SentCommands sent(board);
    OperateDataChangeZValue noAction(kOperation);
    noAction.setItems({item});
    // Cleared right before the run, so the check after it can pass just because of this record,
    // not because of the item placed earlier.
    board.dataMngr().setContextChanged(false);
    runOneShot(board, noAction);
    QVERIFY(board.dataMngr().isContextChanged());
    OperateDataChangeColor noItems(kOperation);
    noItems.setColor(QColor(Qt::red));
    runOneShot(board, noItems);
    QVERIFY(sent.commands().isEmpty());
    QCOMPARE(item->getZValue(), 5);
}

// The stages of a resize fold into the first command: the history holds
// one step, and undo restores the geometry from before the gesture.
void TestPropertyOperations::resizeGestureIsOneUndoStep()
{
    TestBoard board;
    auto *box = new ItemDataRectangle(ItemTypeRectangle, operatedItem(1), 1, 2, Qt::black, {});
    box->startPoint(TestBoard::sample({100, 40}));
    box->addPoints({TestBoard::sample({300, 140})});
    box->updateGeometry();
    onBoard(board, box);
    // Taken once the item is on the board; undo has to bring back exactly these points.
    const QVector<QPointF> before = box->getScenePoints();
    SentCommands sent(board);
    // Stages 0, 1 and 2 begin, continue and end the gesture, with the right edge at 320, 360 and
    // 400. They share one operation number, which is what ties them together.
    for (int stage = 0; stage < 3; ++stage) {
        OperateDataChangeSize record(kOperation, stage);
        const double end = 320.0 + 40 * stage;
        record.addEntry({operatedItem(1), ItemTypeRectangle, {TestBoard::sample({100, 40}), TestBoard::sample({end, 180})}});
        // A second entry for the id is ignored.
        record.addEntry({operatedItem(1), ItemTypeRectangle, {TestBoard::sample({0, 0})}});
        board.controller().executeOperate(record);
    }
    QCOMPARE(box->getScenePoints().last(), QPointF(400, 180));
    const auto commands = sent.commands();
    // Each stage is sent as its own command, but all three carry the first one's id, so the
    // history can treat them as one step.
    QCOMPARE(commands.size(), 3);
    for (int stage = 0; stage < 3; ++stage) {
        QCOMPARE(commands.at(stage)->getStage(), stage);
        QCOMPARE(commands.at(stage)->getId(), commands.first()->getId());
    }
    // Each board moves its history when the seek comes back.
    const VyoXUuid gesture = commands.first()->getId();
    VyoSnapshot *history = VyoControllerTestAccess::getSnapshot(board.controller());
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds(), QList<VyoXUuid>{gesture}, TestSuite::guardMs(5000));
    // The history moves at the first stage's echo; the last stage's comes later.
    QTRY_VERIFY_WITH_TIMEOUT(board.controller().findCommandsByIds({gesture}).isEmpty(), TestSuite::guardMs(5000));
    // Cleared so that the check after undo shows the flag being set by the undo itself.
    board.dataMngr().setContextChanged(false);
    board.controller().undo();
    QCOMPARE(box->getScenePoints(), before);
    QVERIFY(board.dataMngr().isContextChanged());
    // Undo changes the item at once, but the id reaches the redo list later. Redo must wait for
    // that.
    QTRY_COMPARE_WITH_TIMEOUT(history->getRedoIds(), QList<VyoXUuid>{gesture}, TestSuite::guardMs(5000));
    board.controller().redo();
    QCOMPARE(box->getScenePoints().last(), QPointF(400, 180));
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds(), QList<VyoXUuid>{gesture}, TestSuite::guardMs(5000));
    // Checked a second time after the history has moved, so that the returning command is shown
    // not to disturb the geometry.
    QCOMPARE(box->getScenePoints().last(), QPointF(400, 180));
}

// Typing into a text box: the begin stage's text is what undo restores.
void TestPropertyOperations::textEditIsOneUndoStep()
{
    TestBoard board;
    auto *text = new ItemDataText(ItemTypeText, operatedItem(1), 1, 18, Qt::blue, {});
    // The view is attached first, so that the text parameters and the text are set on an item that
    // already has one.
    board.view().attachItemView(*text);
    text->applyTextParam(QPointF(128, 72));
    text->setText(QStringLiteral("Hello"));
    onBoard(board, text);
    SentCommands sent(board);
    // The first entry equals the text already in the box: the begin stage changes nothing and just
    // fixes what undo returns to.
    const QStringList typed = {QStringLiteral("Hello"), QStringLiteral("Hello w"), QStringLiteral("Hello world")};
    // One record serves all three stages; just the stage and the text are replaced in the loop.
    OperateDataChangeText record(kOperation);
    record.setTargetId(operatedItem(1));
    for (int stage = 0; stage < 3; ++stage) {
        record.setOption(stage);
        record.setText(typed.at(stage));
        board.controller().executeOperate(record);
        QCOMPARE(text->getPlainText(), typed.at(stage));
    }
    const auto commands = sent.commands();
    QCOMPARE(commands.size(), 3);
    for (int stage = 0; stage < 3; ++stage) {
        const auto change = std::dynamic_pointer_cast<CommandChangeText>(commands.at(stage));
        QVERIFY(change);
        QCOMPARE(change->getStage(), stage);
        QCOMPARE(change->getId(), commands.first()->getId());
        QCOMPARE(change->getTargetId(), operatedItem(1));
        // A stage carries the whole text in UTF-8, not the characters added since the stage
        // before.
        QCOMPARE(change->getNewText(), typed.at(stage).toUtf8());
    }
    const VyoXUuid edit = commands.first()->getId();
    VyoSnapshot *history = VyoControllerTestAccess::getSnapshot(board.controller());
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds(), QList<VyoXUuid>{edit}, TestSuite::guardMs(5000));
    board.dataMngr().setContextChanged(false);
    board.controller().undo();
    QCOMPARE(text->getPlainText(), QStringLiteral("Hello"));
    QVERIFY(board.dataMngr().isContextChanged());
    QTRY_COMPARE_WITH_TIMEOUT(history->getRedoIds(), QList<VyoXUuid>{edit}, TestSuite::guardMs(5000));
    board.controller().redo();
    // Redo goes straight to the last stage's text and does not stop at "Hello w".
    QCOMPARE(text->getPlainText(), QStringLiteral("Hello world"));
}

// A peer's live changes come in as bytes through the command cache: they
// apply with the author's tip and enter this board's history.
void TestPropertyOperations::peerChangesArriveLive()
{
    TestBoard board;
    BaseItemData *item = placedStroke(board, 1, 5);
    const VyoXUuid colorId(8, 1, 2, 77);
    CommandChangeColor color(colorId);
    color.setColorValue(QColor(Qt::red));
    // Black is the colour placedStroke gave the item, so the command's old colour matches the
    // board.
    color.addItem(operatedItem(1), QColor(Qt::black));
    const VyoXUuid layerId(8, 1, 2, 78);
    CommandChangeZValue layer(layerId);
    layer.addItem(operatedItem(1), 12);
    // Both commands go in with one call, colour first. The flag marks them as live.
    board.controller().addRemoteCmd2Cache(QStringLiteral("board"), {color.encode(), layer.encode()}, true, 1280, 720);
    // Waits for the effect of the second command; the colour from the first can then be checked
    // without a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(item->getZValue(), 12, TestSuite::guardMs(5000));
    QCOMPARE(item->getLineColor(), QColor(Qt::red));
    QCOMPARE(board.view().tips, (QList<VyoXUuid>{colorId, layerId}));
    QCOMPARE(VyoControllerTestAccess::getSnapshot(board.controller())->getUndoIds(),
        (QList<VyoXUuid>{colorId, layerId}));
    // A layer set by a peer counts towards the board's highest layer, here 12, which the move to
    // the top builds on.
    QCOMPARE(board.controller().getMaxZValue(), 12);

    // Replayed in bulk (not live): applied without a tip.
    CommandChangeWidth width(VyoXUuid(8, 1, 2, 79));
    // From width 2 to 4 with empty old and new dash patterns, as the stroke is solid.
    width.addItem(operatedItem(1), 2, 4, {}, {});
    board.controller().addRemoteCmd2Cache(QStringLiteral("board"), {width.encode()}, false, 1280, 720);
    QTRY_COMPARE_WITH_TIMEOUT(item->getLineWidth(), 4, TestSuite::guardMs(5000));
    // The tip count is read after the width has arrived; earlier it would prove nothing.
    QCOMPARE(board.view().tips.size(), 2);
}

OCUVI_TEST_CLASS(TestPropertyOperations)

#include "tst_propertyoperations.moc"
