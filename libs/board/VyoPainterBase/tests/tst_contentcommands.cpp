/*
 * Runs select all, delete, undo, redo and clear on a board holding a few straight strokes, and
 * checks the item count, the selection and what is sent out. Strokes are drawn through the
 * fixture's begin, move and end calls under predictable ids, so later steps can look them up. One
 * test bypasses the view and executes a delete record on the controller, to examine the resulting
 * commands directly.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataDeleted.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QSignalSpy>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

// Numbers start at 1 and map to fixed ids, so a test can fetch or lock a stroke without keeping
// what drawing returned.
VyoXUuid contentStrokeId(int number) { return VyoXUuid(1, 0, 0, quint64(2600 + number)); }

// The loop number serves as both gesture and stroke number, so each stroke is finished before the
// next begins. Strokes are horizontal and 50 units apart: the third runs from (100, 150) to (400,
// 150).
void drawContentStrokes(TestBoard &board, int count)
{
    for (int n = 1; n <= count; ++n) {
        board.begin(n, ItemTypeTraceLine, QPointF(100, 50.0 * n), 0, 0, contentStrokeId(n));
        board.move(n, QPointF(400, 50.0 * n));
        board.end(n);
    }
}

qint64 boardItems(TestBoard &board)
{
    return board.dataMngr().getBlackBoardItemCount();
}

} // namespace

// What a host asks of a board's content: select all, delete the selection,
// undo, redo and clear, each with the board's authority.
class TestContentCommands : public QObject
{
    Q_OBJECT

private slots:
    void selectAllDeleteAndUndo();
    void withoutAuthorityOrInViewModeNothingChanges_data();
    void withoutAuthorityOrInViewModeNothingChanges();
    void deleteRecords_data();
    void deleteRecords();
    void clearAllAnnouncesOnlyWhenAsked_data();
    void clearAllAnnouncesOnlyWhenAsked();
};

// One delete step empties the board; one undo brings every item back.
void TestContentCommands::selectAllDeleteAndUndo()
{
    TestBoard board;
    drawContentStrokes(board, 3);
    // Select all picks nothing in view mode, so a drawing mode has to be set first.
    board.view().setCurrentPaintMode(PaintModeDraw);
    QCOMPARE(board.view().getSelectedItemCount(), 0);
    QVERIFY(board.view().canRedoOrUndo());

    board.view().slotSelectAll();
    QCOMPARE(board.view().getSelectedItemCount(), 3);
    QVERIFY(board.view().getViewControl()->isSelectionHidden());
    board.view().slotDeleteSelected();
    QCOMPARE(boardItems(board), 0);
    QCOMPARE(board.view().getSelectedItemCount(), 0);
    QVERIFY(board.view().isEmptyData());

    // A single undo must restore all three strokes; had the delete been stored per item, only one
    // would return.
    board.view().slotUndo();
    QCOMPARE(boardItems(board), 3);
    board.view().slotRedo();
    QCOMPARE(boardItems(board), 0);
}

void TestContentCommands::withoutAuthorityOrInViewModeNothingChanges_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("authority");
    QTest::newRow("view mode") << int(PaintModeView) << true;
    QTest::newRow("no authority") << int(PaintModeDraw) << false;
}

// Both rows stop select all, but they part ways at the delete: view mode alone does not block
// deleting a selection that already exists, while missing authority does.
void TestContentCommands::withoutAuthorityOrInViewModeNothingChanges()
{
    QFETCH(int, mode);
    QFETCH(bool, authority);
    TestBoard board;
    drawContentStrokes(board, 2);
    board.view().setCurrentPaintMode(PaintMode(mode));
    board.view().setAuthority(authority);
    board.view().slotSelectAll();
    QCOMPARE(board.view().getSelectedItemCount(), 0);

    // A selection made before still is not deleted without authority.
    board.view().getViewControl()->setSelectedItems(board.dataMngr().collectViewControlItems(), true);
    board.view().slotDeleteSelected();
    // With authority, in view mode, the forced selection is deleted and the board is empty;
    // without it both strokes stay.
    QCOMPARE(boardItems(board), authority ? 0 : 2);
    // Both rows end at two strokes for different reasons. In view mode undo brings the deleted
    // pair back; without authority it must do nothing, or it would take back a drawn stroke.
    board.view().slotUndo();
    QCOMPARE(boardItems(board), 2);
}

// The items column counts the unlocked strokes put in the list; the locked one comes on top of
// that.
void TestContentCommands::deleteRecords_data()
{
    QTest::addColumn<bool>("packaged");
    QTest::addColumn<int>("items");
    QTest::newRow("plain") << false << 2;
    QTest::newRow("packaged") << true << 2;
    QTest::newRow("empty list") << false << 0;
}

// One delete command; packaged it is a batch and a package of its id
// follows. Locked items are left out of the record.
void TestContentCommands::deleteRecords()
{
    QFETCH(bool, packaged);
    QFETCH(int, items);
    TestBoard board;
    drawContentStrokes(board, 3);
    board.item(contentStrokeId(3))->setElementStatus(BaseItemData::LockAll);
    // Created after drawing, so the counts below cover the delete alone.
    SentCommands sent(board);
    QList<QPointer<BaseItemData>> listed;
    for (int n = 1; n <= items; ++n)
        listed << board.controller().getItemData(contentStrokeId(n));
    // The locked stroke is listed on purpose to show that the record drops it. The empty row
    // leaves it out, so that its list really is empty.
    if (items > 0)
        listed << board.controller().getItemData(contentStrokeId(3));

    OperateDataDeleted record(board.controller().nextOperateId());
    record.setItems(listed);
    record.setPackaged(packaged);
    // For two items the list holds three entries and the record keeps two ids.
    QCOMPARE(record.getIds().size(), items);
    board.controller().executeOperate(record);

    const QList<std::shared_ptr<CommandBase>> commands = sent.commands();
    // An empty record still sends its one delete command; packaging adds a second, which must come
    // after it.
    QCOMPARE(commands.size(), packaged ? 2 : 1);
    const auto deleted = std::dynamic_pointer_cast<CommandDelete>(commands.first());
    QVERIFY(deleted);
    QCOMPARE(deleted->getItemIds().size(), items);
    QCOMPARE(deleted->hasBatchFlag(), packaged);
    QCOMPARE(boardItems(board), qint64(3 - items));
    if (!packaged)
        return;
    const auto package = std::dynamic_pointer_cast<CommandPackage>(commands.at(1));
    QVERIFY(package);
    // The package refers to the delete by command id, not by the ids of the deleted items.
    QCOMPARE(package->getCommandIds(), QList<VyoXUuid>{deleted->getId()});
}

void TestContentCommands::clearAllAnnouncesOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("send");
    QTest::newRow("kept to this board") << false;
    QTest::newRow("announced") << true;
}

void TestContentCommands::clearAllAnnouncesOnlyWhenAsked()
{
    QFETCH(bool, send);
    TestBoard board;
    drawContentStrokes(board, 2);
    // Selects everything first, so that the later check shows clearing also drops the selection.
    board.view().getViewControl()->setSelectedItems(board.dataMngr().collectViewControlItems(), true);
    QSignalSpy announced(&board.view(), &VyoPainter::sendIpcData);
    // The baseline is read after drawing and selecting, so only what clearAll reports is counted.
    const int eventsBefore = board.events().size();

    board.view().clearAll(send);
    QCOMPARE(boardItems(board), 0);
    QCOMPARE(board.view().getSelectedItemCount(), 0);
    QCOMPARE(announced.count(), send ? 1 : 0);
    // The clear event is raised once in both rows; the send argument only governs the outgoing
    // data.
    QCOMPARE(board.events().size(), eventsBefore + 1);
    QCOMPARE(board.events().last().first, int(VyoEventClearAll));
}

OCUVI_TEST_CLASS(TestContentCommands)
#include "tst_contentcommands.moc"
