/*
 * Feeds synthetic key events and gesture points to a view control on a fixture board and checks
 * item positions, selection contents, page index and sent commands. A typical test draws strokes
 * under fixed ids, selects them, spies on the outgoing data, sends presses and releases, then
 * decodes the captured bytes into short strings to compare. The starting position is read before
 * the first key, because offsets are measured from it. Each test builds its own board, so no state
 * carries over.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoViewControlTestAccess.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandMove.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/view/VyoSelectedDataView.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

// Ids differ in the last part alone, 1901 for n = 1. keyedMoves() looks up the target of
// keyedItem(1), so a test that reads moves has to move stroke 1.
VyoXUuid keyedItem(int n) { return VyoXUuid(6, 0, 0, quint64(1900 + n)); }

// Three samples make a horizontal stroke 200 wide, 40 * n below the start point: n = 1 with the
// default start runs from (100, 140) to (300, 140). The callers never delete the returned item.
BaseItemData *keyedStroke(TestBoard &board, int n, const QPointF &from = QPointF(100, 100))
{
    auto *item = new ItemDataTraceline(ItemTypeTraceLine, keyedItem(n), 1, 2, Qt::black, {});
    item->startPoint(TestBoard::sample(from + QPointF(0, 40.0 * n)));
    item->addPoints({TestBoard::sample(from + QPointF(100, 40.0 * n)), TestBoard::sample(from + QPointF(200, 40.0 * n))});
    item->updateGeometry();
    board.controller().addItemData(item);
    return item;
}

// One key as the board view hands it on; whether the control took it.
bool sendKey(VyoViewControl &control, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    return type == QEvent::KeyPress ? control.keyPressEvent(&event) : control.keyReleaseEvent(&event);
}

// The sent moves as "stage id dx,dy": the id as a letter in order of first
// use, the offset of the item's target from where it stood at the start.
QStringList keyedMoves(const QSignalSpy &spy, const QPointF &origin)
{
    QStringList moves;
    QList<VyoXUuid> ids;
    for (const QList<QVariant> &call : spy) {
        // Argument 1 of each captured signal holds the encoded command. It is decoded at 1280 by
        // 720, and commands that are not moves are skipped, so the result shows moves alone.
        const auto move = std::dynamic_pointer_cast<CommandMove>(
            CommandBase::decodeCommand(QStringLiteral("board"), call.at(1).toByteArray(), 1280, 720));
        if (!move)
            continue;
        // The first id seen sits at index 0 and prints as A, the next new one as B, so expected
        // rows can tell one move from another without knowing the ids.
        if (!ids.contains(move->getId()))
            ids.append(move->getId());
        const QPointF offset = move->getTargets().value(keyedItem(1)) - origin;
        moves.append(QStringLiteral("%1 %2 %3,%4")
                         .arg(move->getStage())
                         .arg(QChar('A' + ids.indexOf(move->getId())))
                         .arg(qRound(offset.x()))
                         .arg(qRound(offset.y())));
    }
    return moves;
}

// The gesture point carries a global position, so the scene point goes through the viewport first.
// The result depends on where the window stands, so points are built after the view is shown.
VyoXGesturePoint keyedGesturePoint(TestBoard &board, const QPointF &scene, VyoXGesturePoint::PointStatus status)
{
    const QPointF global = board.view().viewport()->mapToGlobal(board.view().mapFromScene(scene));
    return VyoXGesturePoint(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
}

} // namespace

// Arrow keys move the selection one unit at a time as keyboard moves, or
// turn the board without one; Escape drops the selection.
class TestSelectionKeys : public QObject
{
    Q_OBJECT

private slots:
    void arrowMoves_data();
    void arrowMoves();
    void upAndDownTurnWithoutASelection();
    void selectionKeptOnTheBoard();
    void keysWhileNothingSelected();
    void resetEndsARunningMove();
    void goneItemsLeaveTheSelection();
    void menuQuestionsWithoutAMenu();
};

void TestSelectionKeys::arrowMoves_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("moves");
    // Keys: P/R for press and release, * for auto-repeat.
    QTest::newRow("one right") << QStringList{"P Right", "R Right"}
                               << QStringList{"0 A 0,0", "1 A 1,0", "2 A 1,0"};
    // The first auto-repeat opens a second move, B, from where A stands, without a stage 2 for A.
    // Further steps go to B as stage 1 and the release ends it, so four presses bring the item to
    // 3,0.
    QTest::newRow("held right") << QStringList{"P Right", "P* Right", "P* Right", "P* Right", "R Right"}
                                << QStringList{"0 A 0,0", "1 A 1,0", "0 B 1,0", "1 B 2,0", "1 B 3,0", "2 B 3,0"};
    // No release of Right is sent: the press of Left closes move A at 1,0 and opens B, which steps
    // back to 0,0.
    QTest::newRow("left ends right") << QStringList{"P Right", "P Left", "R Left"}
                                     << QStringList{"0 A 0,0", "1 A 1,0", "2 A 1,0", "0 B 1,0", "1 B 0,0",
                                                    "2 B 0,0"};
    QTest::newRow("down") << QStringList{"P Down", "R Down"} << QStringList{"0 A 0,0", "1 A 0,1", "2 A 0,1"};
    QTest::newRow("other keys") << QStringList{"P A", "P* Space", "R A"} << QStringList{};
}

void TestSelectionKeys::arrowMoves()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, moves);
    TestBoard board;
    BaseItemData *item = keyedStroke(board, 1);
    VyoViewControl &control = *board.view().getViewControl();
    // Selecting comes before the spy is made, so the recorded sends stem from the keys, and the
    // offsets count from the untouched position.
    control.setSelectedItems({item}, true);
    const QPointF origin = item->pos();
    QSignalSpy sent(&board.view(), &VyoPainter::sendIpcData);
    // Row keys are looked up here by name. A row with a new key needs an entry, or the QVERIFY in
    // the loop fails.
    const QMap<QString, int> named{{"Right", Qt::Key_Right}, {"Left", Qt::Key_Left}, {"Down", Qt::Key_Down},
                                   {"A", Qt::Key_A}, {"Space", Qt::Key_Space}};
    for (const QString &key : keys) {
        const QStringList parts = key.split(' ');
        const bool press = parts.first().startsWith('P');
        QVERIFY(named.contains(parts.last()));
        const bool taken = sendKey(control, press ? QEvent::KeyPress : QEvent::KeyRelease, named.value(parts.last()),
                                   parts.first().endsWith('*'));
        // A press has to come back as not taken even when it moves the item; the result of a
        // release is left unchecked here.
        QVERIFY(!press || !taken);
    }
    QCOMPARE(keyedMoves(sent, origin), moves);
    QCOMPARE(control.getSelectedItems().size(), 1);
}

// Without a selection Down turns the board by a tenth of a page; with one it moves the item by 1
// and sends no page change. Three pages leave room below the first for the turn.
void TestSelectionKeys::upAndDownTurnWithoutASelection()
{
    TestBoard board;
    board.view().changeTotalPageCount(1280, 720, 3);
    VyoViewControl &control = *board.view().getViewControl();
    QSignalSpy sentPages(&board.view(), &VyoGraphicsViewBase::currentPainterPageChange);
    // Up at the top is clamped to the first page.
    QVERIFY(!sendKey(control, QEvent::KeyPress, Qt::Key_Up));
    QCOMPARE(board.view().getCurrentTargetPageIndex(), 0.0);
    QVERIFY(!sendKey(control, QEvent::KeyPress, Qt::Key_Down));
    QVERIFY(!sentPages.isEmpty());
    QCOMPARE(sentPages.last().first().toDouble(), 0.1);
    // The signal names the target 0.1 at once, while the current index may reach it later, so the
    // index is polled with a timeout.
    QTRY_COMPARE_WITH_TIMEOUT(board.view().getCurrentPageIndex(), 0.1, TestSuite::guardMs(5000));
    const int turns = sentPages.size();

    // With a selection Down moves it and the page stays.
    BaseItemData *item = keyedStroke(board, 1, QPointF(100, 200));
    control.setSelectedItems({item}, true);
    const QPointF before = item->pos();
    sendKey(control, QEvent::KeyPress, Qt::Key_Down);
    sendKey(control, QEvent::KeyRelease, Qt::Key_Down);
    QCOMPARE(item->pos(), before + QPointF(0, 1));
    QCOMPARE(sentPages.size(), turns);
}

void TestSelectionKeys::selectionKeptOnTheBoard()
{
    TestBoard board;
    VyoViewControl &control = *board.view().getViewControl();
    BaseItemData *item = keyedStroke(board, 1, QPointF(20, 100));
    control.setSelectedItems({item}, true);
    const QRectF frame = control.selectionRect();
    // The room to the left until the frame's right edge meets the scene's left edge inset by 10: a
    // frame ending at x = 225 on a scene starting at 0 gives 215.
    const double gap = frame.right() - (board.view().sceneRect().left() + 10);
    // Held left, it stops where its rectangle would leave the board shrunk by 10.
    const QPointF start = item->pos();
    int moved = 0;
    // About 20 more taps than the gap, so the last ones run into the limit.
    for (int n = 0; n < int(gap) + 20; ++n) {
        sendKey(control, QEvent::KeyPress, Qt::Key_Left);
        sendKey(control, QEvent::KeyRelease, Qt::Key_Left);
    }
    moved = qRound(start.x() - item->pos().x());
    QVERIFY2(moved >= int(gap) - 1 && moved <= int(gap) + 1, qPrintable(QString::number(moved)));
    QVERIFY(control.selectionRect().intersects(board.view().sceneRect().adjusted(10, 10, -10, -10)));
}

void TestSelectionKeys::keysWhileNothingSelected()
{
    TestBoard board;
    BaseItemData *item = keyedStroke(board, 1);
    VyoViewControl &control = *board.view().getViewControl();
    QSignalSpy sent(&board.view(), &VyoPainter::sendIpcData);
    // Left without a selection: nothing on the press, an ignored end on the release.
    QVERIFY(!sendKey(control, QEvent::KeyPress, Qt::Key_Left));
    // The release is reported as taken although no move was sent; the auto-repeat release checked
    // below is not.
    QVERIFY(sendKey(control, QEvent::KeyRelease, Qt::Key_Left));
    QVERIFY(keyedMoves(sent, item->pos()).isEmpty());
    QVERIFY(!sendKey(control, QEvent::KeyRelease, Qt::Key_Left, true));
    // Escape drops a selection.
    control.setSelectedItems({item}, true);
    QVERIFY(!sendKey(control, QEvent::KeyPress, Qt::Key_Escape));
    QVERIFY(control.getSelectedItems().isEmpty());
}

// reset() in the middle of a drag sends the final stage at the last offset, leaves the item there
// instead of putting it back, and clears the selection.
void TestSelectionKeys::resetEndsARunningMove()
{
    TestBoard board;
    BaseItemData *item = keyedStroke(board, 1);
    VyoViewControl &control = *board.view().getViewControl();
    const QPointF origin = item->pos();
    QSignalSpy sent(&board.view(), &VyoPainter::sendIpcData);
    board.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.view(), TestSuite::guardMs(5000)));
    const QPointF on(150, 140);
    control.pressOnItem(item, keyedGesturePoint(board, on, VyoXGesturePoint::Start));
    control.onMove(keyedGesturePoint(board, on + QPointF(30, 0), VyoXGesturePoint::Move), false);
    control.onMove(keyedGesturePoint(board, on + QPointF(40, 5), VyoXGesturePoint::Move), false);
    QCOMPARE(control.getState(), int(VyoViewControl::StateMoving));
    control.reset();
    QCOMPARE(control.getState(), int(VyoViewControl::StateIdle));
    QVERIFY(control.getSelectedItems().isEmpty());
    const QStringList moves = keyedMoves(sent, origin);
    QVERIFY(!moves.isEmpty());
    QCOMPARE(moves.last(), QStringLiteral("2 A 40,5"));
    QCOMPARE(item->pos(), origin + QPointF(40, 5));
}

void TestSelectionKeys::goneItemsLeaveTheSelection()
{
    TestBoard board;
    VyoViewControl &control = *board.view().getViewControl();
    // QPointer entries turn null if an item is deleted, so no check works on a dangling pointer.
    // Index 0 is keyedItem(1), and the locked item at index 3 is keyedItem(4).
    QList<QPointer<BaseItemData>> items;
    for (int n = 1; n <= 4; ++n)
        items.append(keyedStroke(board, n));
    items.at(3)->setElementStatus(BaseItemData::LockAll);
    control.setSelectedItems(items, true);
    // Two ids, none selected: nothing changes.
    control.setSelectedItems(items.mid(0, 2), true);
    control.removeItemsFromSelection({keyedItem(3), keyedItem(4)});
    QCOMPARE(control.getSelectedItems(), items.mid(0, 2));
    // One id, even of an item not selected, drops every unlocked item.
    control.setSelectedItems(items, true);
    control.removeItemsFromSelection({keyedItem(9)});
    QCOMPARE(control.getSelectedItems(), QList<QPointer<BaseItemData>>{items.at(3)});
    // The locked item alone is left after the drop; a null entry in the question counts as not
    // selected.
    QVERIFY(control.isAnySelected({items.at(3)}));
    QVERIFY(!control.isAnySelected({items.at(0), nullptr}));

    // A refresh of items not selected collects no repaint; of a selected one it does.
    board.controller().flushDirtyRect();
    // flushDirtyRect() has emptied the area left by the selection changes above, so the next check
    // sees what refreshSelection() adds.
    control.refreshSelection({items.at(0), items.at(1)});
    QVERIFY(board.controller().getDirtyRect().isEmpty());
    control.refreshSelection({items.at(3)});
    QVERIFY(board.controller().getDirtyRect().contains(items.at(3)->boundingRect()));
}

// The board has no floating item menu yet: its view answers the menu
// questions empty even with a framed, handled selection.
void TestSelectionKeys::menuQuestionsWithoutAMenu()
{
    TestBoard board;
    VyoViewControl &control = *board.view().getViewControl();
    control.setSelectedItems({keyedStroke(board, 1)}, true);
    control.ensureMenuAndAnchors();
    QVERIFY(VyoViewControlTestAccess::selectionView(control));
    QVERIFY(board.view().getVisibleMenuItems().empty());
    QVERIFY(!board.view().isShowMenu());
    QVERIFY(board.view().getMenuItemsScreenRect().isNull());
    control.closeMenuPopups();
    QCOMPARE(control.getSelectedItems().size(), 1);
    // The matting switch waits in the control for the menu it will make.
    QVERIFY(control.isMattingPictureEnabled());
    // Set through the view and read back through the control, so the check covers the hand-over
    // between them.
    board.view().enableMattingPicture(false);
    QVERIFY(!control.isMattingPictureEnabled());
}

OCUVI_TEST_CLASS(TestSelectionKeys)

#include "tst_selectionkeys.moc"
