/*
 * Drives whole eraser gestures through the board's controller and checks what the eraser manager
 * leaves behind. Helpers draw two strokes, build begin, move and end steps, and feed them in as
 * local input or as remote commands. The tests then read the manager's icon and touched items by
 * gesture id, the item data, and the bytes the view sends. A gesture keeps one id from its begin
 * through its moves to its end. Each test builds its own TestBoard, so no stroke, icon or gesture
 * passes from one to the next.
 */
#include "BoardFixture.h"
#include "ItemViewEraserTestAccess.h"
#include "TestSuite.h"
#include "VyoEraserMngrTestAccess.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoEraserMngr.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/view/itemView/ItemViewEraser.h"
#include "VyoPainterBase/view/utils/QAlignIndicatorItem.h"

#include <QGraphicsItem>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

// Icons and touched items are looked up by the string form of these ids, so both gestures can run
// on one board at once. Neither clashes with the stroke ids, which start at 701.
const VyoXUuid kMngrLocalGesture(0, 0, 0, 501);
const VyoXUuid kMngrRemoteGesture(42, 3, 1, 502);

// Stroke 1 gets 701 and stroke 2 gets 702, so a test can name a stroke again from its number
// alone.
VyoXUuid mngrStrokeId(int number) { return VyoXUuid(1, 0, 0, quint64(700 + number)); }

// Two horizontal pen strokes, at y 100 and 200, from x 100 to 400.
void mngrDrawTwoStrokes(TestBoard &board)
{
    // n is the stroke's handle in begin, move and end, and also sets its height and id: n = 2
    // draws at y 200 under id 702.
    for (int n = 1; n <= 2; ++n) {
        board.begin(n, ItemTypeTraceLine, QPointF(100, 100.0 * n), 0, 0, mngrStrokeId(n));
        // Six moves, from 150 to 400, put samples on both sides of x 250, where the sweep crosses.
        for (int x = 150; x <= 400; x += 50)
            board.move(n, QPointF(x, 100.0 * n));
        board.end(n);
    }
}

// Builds one step without running it. Steps belong together only through id, so callers pass the
// same one for a whole gesture. Stage 0 also sets the eraser size, 20 by 20. Any stage other than
// 0 and 1 becomes the end, and at and erasing are then ignored.
std::shared_ptr<CommandEraser> mngrStep(const VyoXUuid &id, int stage, const QPointF &at, int erasing)
{
    auto step = std::dynamic_pointer_cast<CommandEraser>(CommandBase::createCommand("board", CommandTypeEraser, id));
    if (stage == 0)
        step->initBegin(at, QSizeF(20, 20), erasing);
    else if (stage == 1)
        step->addPoint(at, erasing);
    else
        step->setStage(2);
    return step;
}

// An eraser gesture down through both strokes at x 250.
void mngrSweep(TestBoard &board, const VyoXUuid &id, bool remote, int pathMode = 1)
{
    // The begin at y 60 lies above both strokes; the segment from 60 to 150 crosses y 100 and the
    // one from 150 to 240 crosses y 200. No point lands on a stroke, so testing the points without
    // the path between them would miss both.
    const QList<QPointF> points{QPointF(250, 60), QPointF(250, 150), QPointF(250, 240)};
    for (int i = 0; i < points.size(); ++i) {
        const auto step = mngrStep(id, i == 0 ? 0 : 1, points.at(i), 1);
        // The mode is set on the begin and the moves but not on the end from mngrEnd. That end is
        // the same in both modes, so the manager has to go by the earlier steps.
        step->setErasePath(quint8(pathMode));
        // The steps are built alike for both routes. Sending the local id through the remote entry
        // is how a test plays an echo.
        if (remote)
            board.controller().onHandleRemoteCommand({step}, false);
        else
            board.controller().handleLocalCommand(step);
    }
}

void mngrEnd(TestBoard &board, const VyoXUuid &id, bool remote)
{
    const auto end = mngrStep(id, 2, QPointF(), 1);
    if (remote)
        board.controller().onHandleRemoteCommand({end}, false);
    else
        board.controller().handleLocalCommand(end);
}

VyoEraserMngr &mngrOf(TestBoard &board) { return *board.controller().getEraserMngr(); }

// Each sendData call carries one encoded command as its second argument, so the result keeps the
// order of sending. Decoding lets a test check types and contents instead of raw bytes.
QList<std::shared_ptr<CommandBase>> mngrSent(const QSignalSpy &sent)
{
    QList<std::shared_ptr<CommandBase>> commands;
    for (const QList<QVariant> &call : sent)
        commands.append(CommandBase::decodeCommand(QStringLiteral("board"), call.at(1).toByteArray(), 1280, 720));
    return commands;
}

} // namespace

// Each eraser gesture shows an icon and previews on the touched items; the
// erasing board's path-mode end replaces them by their pieces on every board.
class TestEraserMngr : public QObject
{
    Q_OBJECT

private slots:
    void localPathModeReplacesBothStrokesInOneBatch();
    void wholeItemModeLeavesStrokesAsBefore();
    void idleMovesTouchNothingUntilErasing();
    void remoteGesturePreviewsThenRestores();
    void echoesChangeNothingAndEndEchoDropsGesture();
    void unfinishedRemoteGestureIsCleanedByTheCheck();
    void replayResetDeletesIconsAndRestores();
    void pageTurnKeepsIconOnScreen();
    void localMoveWithoutBeginIsNotSent();
    void itemQueryFollowsBoardChanges();
    void removedViewsWaitHiddenForTheirUndo();
    void outlineTakesTheReservedId();
};

// Follows a path-mode gesture from preview to result: while it runs, the strokes stay on the board
// and only carry the cut; the end swaps them for pieces and sends the swap.
void TestEraserMngr::localPathModeReplacesBothStrokesInOneBatch()
{
    TestBoard board;
    mngrDrawTwoStrokes(board);
    // Going online and starting the spy only after the strokes are drawn keeps their own commands
    // out of the counts below.
    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &VyoGraphicsViewBase::sendData);
    mngrSweep(board, kMngrLocalGesture, false);
    // Both strokes touched, each listed once although three steps met them.
    const auto touched = mngrOf(board).preErasedItems(kMngrLocalGesture.toString());
    QCOMPARE(touched.size(), 2);
    // The cache flag and a filled path mark an item under preview. Both are reset when a preview
    // is dropped, as the remote test checks.
    QVERIFY(touched.at(0)->isUseCache());
    QVERIFY(!touched.at(0)->getPath().isEmpty());
    // A QPointer turns null when its object is destroyed. The test runs no event loop between the
    // end and the check, so the icon has to be deleted within the call and not by a pending
    // deleteLater.
    QPointer<EraserIcon> icon = mngrOf(board).icon(kMngrLocalGesture.toString());
    QVERIFY(icon && icon->scene());
    QCOMPARE(icon->eraseState(), 1);

    mngrEnd(board, kMngrLocalGesture, false);
    QVERIFY(!icon);
    QCOMPARE(mngrOf(board).iconCount(), 0);
    QVERIFY(!board.controller().getItemData(mngrStrokeId(1)));
    QVERIFY(!board.controller().getItemData(mngrStrokeId(2)));

    const auto commands = mngrSent(sent);
    // Begin and two moves, the batch, then the end.
    QCOMPARE(commands.size(), 4 + 4 * 3 + 2);
    // The total is 18: four eraser steps, three commands for each of four pieces (two strokes,
    // each cut into a left and a right part), one delete and one package. The end stays last,
    // after the whole replacement.
    for (int index : {0, 1, 2, int(commands.size()) - 1})
        QCOMPARE(commands.at(index)->getCommandType(), int(CommandTypeEraser));
    QCOMPARE(commands.last()->getStage(), 2);
    int deletes = 0;
    int packages = 0;
    QList<VyoXUuid> pieceIds;
    for (const auto &command : commands) {
        if (const auto erase = std::dynamic_pointer_cast<CommandDelete>(command)) {
            ++deletes;
            // A single delete names both strokes, in the order the sweep met them.
            QCOMPARE(erase->getItemIds(), (QList<VyoXUuid>{mngrStrokeId(1), mngrStrokeId(2)}));
        }
        if (std::dynamic_pointer_cast<CommandPackage>(command))
            ++packages;
    }
    QCOMPARE(deletes, 1);
    QCOMPARE(packages, 1);
    // The pieces left and right of the trail are on the board.
    const auto left = board.controller().itemsInRect(QRectF(90, 90, 130, 20), false);
    // The left query covers x 90 to 220 and this one 280 to 410, both clear of the cut at 250. An
    // uncut stroke would turn up in both as the same item, which the last check rules out.
    const auto right = board.controller().itemsInRect(QRectF(280, 90, 130, 20), false);
    QCOMPARE(left.size(), 1);
    QCOMPARE(right.size(), 1);
    QVERIFY(left.first() != right.first());
}

// With path mode 0 the end neither cuts nor deletes anything on this board and sends no batch.
void TestEraserMngr::wholeItemModeLeavesStrokesAsBefore()
{
    TestBoard board;
    mngrDrawTwoStrokes(board);
    // Counted before the gesture, so a stroke that lost or gained samples would show a different
    // number afterwards.
    const int samples = board.controller().getItemData(mngrStrokeId(1))->getPoints().size();
    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &VyoGraphicsViewBase::sendData);
    mngrSweep(board, kMngrLocalGesture, false, 0);
    mngrEnd(board, kMngrLocalGesture, false);
    for (int n = 1; n <= 2; ++n) {
        const QPointer<BaseItemData> stroke = board.controller().getItemData(mngrStrokeId(n));
        QVERIFY(stroke);
        QVERIFY(stroke->getPath().isEmpty());
        QVERIFY(!stroke->isUseCache());
        QCOMPARE(stroke->getPoints().size(), samples);
    }
    QCOMPARE(sent.size(), 4);   // the eraser steps alone
    QCOMPARE(mngrOf(board).iconCount(), 0);
}

// An eraser can move without erasing: its icon follows, but items are left alone. The idle move
// from y 60 to 110 passes over stroke one at y 100, and still nothing is listed.
void TestEraserMngr::idleMovesTouchNothingUntilErasing()
{
    TestBoard board;
    mngrDrawTwoStrokes(board);
    board.controller().handleLocalCommand(mngrStep(kMngrLocalGesture, 0, QPointF(250, 60), 0));
    board.controller().handleLocalCommand(mngrStep(kMngrLocalGesture, 1, QPointF(250, 110), 0));
    const QString id = kMngrLocalGesture.toString();
    QVERIFY(mngrOf(board).preErasedItems(id).isEmpty());
    QPointer<EraserIcon> icon = mngrOf(board).icon(id);
    QVERIFY(icon);
    QCOMPARE(icon->eraseState(), 0);
    QCOMPARE(icon->pos(), QPointF(250, 110));
    // The first erasing move starts the preview from its own segment: the
    // second stroke, below it, stays untouched.
    board.controller().handleLocalCommand(mngrStep(kMngrLocalGesture, 1, QPointF(250, 130), 1));
    // Stroke one is listed although this move ends at y 130, because its segment begins at 110,
    // close enough for a 20 by 20 eraser. Stroke two lies 70 below the last point, out of reach.
    QCOMPARE(icon->eraseState(), 1);
    const auto touched = mngrOf(board).preErasedItems(id);
    QCOMPARE(touched.size(), 1);
    QCOMPARE(touched.first()->getId(), mngrStrokeId(1));
}

void TestEraserMngr::remoteGesturePreviewsThenRestores()
{
    TestBoard board;
    mngrDrawTwoStrokes(board);
    mngrSweep(board, kMngrRemoteGesture, true);
    const QString id = kMngrRemoteGesture.toString();
    QPointer<EraserIcon> icon = mngrOf(board).icon(id);
    QVERIFY(icon);
    QCOMPARE(icon->eraseState(), 1);
    QCOMPARE(icon->pos(), QPointF(250, 240));
    // A remote gesture also shows a tip under its id. A local one shows none, which the echo test
    // uses to tell the two apart.
    QVERIFY(board.view().tips.contains(kMngrRemoteGesture));
    const QPointer<BaseItemData> stroke = board.controller().getItemData(mngrStrokeId(2));
    QVERIFY(stroke->isUseCache());
    // The square runs from (245, 195) to (255, 205), around the point where the sweep crosses
    // stroke two, so the preview has to reach the crossing and not merely be non-empty.
    QVERIFY(stroke->getPath().intersects(QRectF(245, 195, 10, 10)));

    mngrEnd(board, kMngrRemoteGesture, true);
    QVERIFY(!icon);
    QCOMPARE(board.view().hiddenTips, QList<VyoXUuid>{kMngrRemoteGesture});
    // Whole again; the erasing board's commands bring the real change.
    QVERIFY(stroke);
    QVERIFY(stroke->getPath().isEmpty());
    QVERIFY(!stroke->isUseCache());
    QVERIFY(board.controller().getItemData(mngrStrokeId(1)));
}

// Steps that come back under a local gesture's id must not be applied a second time. The repeat
// here even carries the other path mode, yet the touched list and the single icon stay as they
// were.
void TestEraserMngr::echoesChangeNothingAndEndEchoDropsGesture()
{
    TestBoard board;
    mngrDrawTwoStrokes(board);
    mngrSweep(board, kMngrLocalGesture, false, 0);
    const QString id = kMngrLocalGesture.toString();
    const auto touched = mngrOf(board).preErasedItems(id);
    // The board's own steps coming back.
    mngrSweep(board, kMngrLocalGesture, true);
    QCOMPARE(mngrOf(board).preErasedItems(id), touched);
    QCOMPARE(mngrOf(board).iconCount(), 1);
    QVERIFY(board.view().tips.isEmpty());
    mngrEnd(board, kMngrLocalGesture, false);
    // The local end does not forget the gesture. It stays known until its own end returns, so
    // echoes still under way can be told from a remote gesture.
    QVERIFY(mngrOf(board).hasLocalGesture(id));
    mngrEnd(board, kMngrLocalGesture, true);
    QVERIFY(!mngrOf(board).hasLocalGesture(id));
    QCOMPARE(mngrOf(board).iconCount(), 0);
}

// Covers a remote gesture whose end does not come in time: the timeout check does the cleaning
// that the end would have done.
void TestEraserMngr::unfinishedRemoteGestureIsCleanedByTheCheck()
{
    TestBoard board;
    qint64 now = 1000;
    // The lambda holds now by reference, so adding to now moves the board's clock without any
    // waiting. now counts seconds and the clock receives it times 1000. This is set before the
    // sweep so that its steps are timed by the same clock.
    board.controller().clock().setNow([&now] { return now * 1000; });
    mngrDrawTwoStrokes(board);
    mngrSweep(board, kMngrRemoteGesture, true);
    QPointer<EraserIcon> icon = mngrOf(board).icon(kMngrRemoteGesture.toString());
    QVERIFY(icon);
    // With the last step at 1000, a check at 1000 + kUnfinishedSeconds keeps the icon and one a
    // second later removes it: the silence must exceed the limit, not just equal it.
    now += VyoController::kUnfinishedSeconds;
    board.controller().handleTimeoutCmdOfUnfinish();
    QVERIFY(icon);   // not silent long enough
    now += 1;
    board.controller().handleTimeoutCmdOfUnfinish();
    QVERIFY(!icon);
    QCOMPARE(board.view().hiddenTips, QList<VyoXUuid>{kMngrRemoteGesture});
    QVERIFY(mngrOf(board).preErasedItems(kMngrRemoteGesture.toString()).isEmpty());
    for (int n = 1; n <= 2; ++n) {
        QVERIFY(board.controller().getItemData(mngrStrokeId(n))->getPath().isEmpty());
        QVERIFY(!board.controller().getItemData(mngrStrokeId(n))->isUseCache());
    }
    // Its late end finds nothing to do.
    mngrEnd(board, kMngrRemoteGesture, true);
    QCOMPARE(mngrOf(board).iconCount(), 0);
}

// Both gestures cross the same two strokes, so the reset has to undo them together: stroke one
// ends with an empty path only if neither preview is left on it.
void TestEraserMngr::replayResetDeletesIconsAndRestores()
{
    TestBoard board;
    mngrDrawTwoStrokes(board);
    mngrSweep(board, kMngrRemoteGesture, true);
    mngrSweep(board, kMngrLocalGesture, false);
    QPointer<EraserIcon> remoteIcon = mngrOf(board).icon(kMngrRemoteGesture.toString());
    QPointer<EraserIcon> localIcon = mngrOf(board).icon(kMngrLocalGesture.toString());
    QVERIFY(remoteIcon && localIcon);
    board.controller().onEnterClassRoomComplete();
    QVERIFY(!remoteIcon);
    QVERIFY(!localIcon);
    QCOMPARE(mngrOf(board).iconCount(), 0);
    QVERIFY(board.controller().getItemData(mngrStrokeId(1))->getPath().isEmpty());
    // The reset drops the local record at once, without the echoed end that it otherwise waits
    // for.
    QVERIFY(!mngrOf(board).hasLocalGesture(kMngrLocalGesture.toString()));
}

void TestEraserMngr::pageTurnKeepsIconOnScreen()
{
    TestBoard board;
    board.view().changeTotalPageCount(1280, 720, 3);
    board.view().resize(640, 360);
    board.view().show();
    // A hidden widget gets its resize event only when shown, so the view is exposed first.
    // Otherwise the mapped position could shift for reasons other than the page turn.
    QVERIFY(QTest::qWaitForWindowExposed(&board.view(), TestSuite::guardMs(5000)));
    board.controller().handleLocalCommand(mngrStep(kMngrLocalGesture, 0, QPointF(100, 100), 0));
    QPointer<EraserIcon> icon = mngrOf(board).icon(kMngrLocalGesture.toString());
    QVERIFY(icon);
    const QPoint onScreen = board.view().mapFromScene(icon->pos());
    // A direct turn moves the window a page down in one step.
    board.view().turnToPage(1.0, false, true);
    QCOMPARE(board.view().getCurrentPageIndex(), 1.0);
    QCOMPARE(board.view().mapFromScene(icon->pos()), onScreen);
    // The icon began at y 100 on a page 720 high. To keep its place in the window after the turn,
    // its scene position has to move down along with the view.
    QVERIFY(icon->pos().y() > 720);
}

void TestEraserMngr::localMoveWithoutBeginIsNotSent()
{
    TestBoard board;
    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &VyoGraphicsViewBase::sendData);
    // ignoreMessage also demands the message: the test fails if it is not logged. The move is this
    // gesture's first step, so there is no begin to attach it to.
    QTest::ignoreMessage(QtInfoMsg, "eraser command is error -- local");
    board.controller().handleLocalCommand(mngrStep(kMngrLocalGesture, 1, QPointF(10, 10), 1));
    QCOMPARE(sent.size(), 0);
    QCOMPARE(mngrOf(board).iconCount(), 0);
}

// The query keeps the items' rectangles between eraser moves: a stroke
// moved, added or taken off since the last query is seen where it is now.
void TestEraserMngr::itemQueryFollowsBoardChanges()
{
    TestBoard board;
    mngrDrawTwoStrokes(board);
    QPainterPath atFirst;
    atFirst.addRect(240, 90, 20, 20);
    QPainterPath below;
    below.addRect(240, 590, 20, 20);
    VyoDataMngr &items = board.dataMngr();
    // Querying before any change matters: it gives the manager rectangles to keep. Each change
    // below is followed by a query that would return the old answer if they were not renewed.
    QCOMPARE(items.getItemsInPath(atFirst).size(), 1);
    QVERIFY(items.getItemsInPath(below).isEmpty());

    BaseItemData *first = board.controller().getItemData(mngrStrokeId(1));
    // Stroke one goes from y 100 to 600, inside the lower rectangle's 590 to 610. The position is
    // set on the item itself and not by a command, and the query must notice that too.
    first->setPos(first->pos() + QPointF(0, 500));
    QVERIFY(items.getItemsInPath(atFirst).isEmpty());
    QCOMPARE(items.getItemsInPath(below), QList<QPointer<BaseItemData>>{first});

    board.controller().removeItemsByIds({mngrStrokeId(1)});
    QVERIFY(items.getItemsInPath(below).isEmpty());
    board.begin(3, ItemTypeTraceLine, QPointF(200, 600), 0, 0, mngrStrokeId(3));
    // The stroke spans x 200 to 300, so it crosses the rectangle between 240 and 260 with neither
    // of its given points inside.
    board.move(3, QPointF(300, 600));
    board.end(3);
    QCOMPARE(items.getItemsInPath(below).size(), 1);
    QCOMPARE(items.getItemsInPath(below).first()->getId(), mngrStrokeId(3));
}

// An erase's undo puts the originals back: their views wait hidden in the
// scene, out of every query and paint, and come back shown.
void TestEraserMngr::removedViewsWaitHiddenForTheirUndo()
{
    TestBoard board;
    mngrDrawTwoStrokes(board);
    const QPointer<BaseItemData> first = board.controller().getItemData(mngrStrokeId(1));
    QGraphicsItem *view = first->getGraphicsItem();
    const qint64 count = board.dataMngr().getBlackBoardItemCount();
    board.controller().removeItemsByIds({mngrStrokeId(1)});
    // Removal keeps the item object alive, which is what lets the restore below return the same
    // object and view instead of copies.
    QVERIFY(first);
    QVERIFY(!view->isVisible());
    QVERIFY(board.controller().itemsInRect(QRectF(90, 90, 330, 20), false).isEmpty());
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), count - 1);

    board.dataMngr().restoreItem(mngrStrokeId(1));
    QCOMPARE(board.controller().getItemData(mngrStrokeId(1)), first);
    QVERIFY(view->isVisible());
    QCOMPARE(view->scene(), board.view().scene());
    QCOMPARE(board.controller().itemsInRect(QRectF(90, 90, 330, 20), false).size(), 1);
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), count);

    // Gone for good: the view leaves the scene with its item.
    board.controller().removeItemsByIds({mngrStrokeId(1)});
    // This clear destroys the removed item, which empties the QPointer. view is a plain pointer
    // with no such notice, so the check below goes through the scene's list and does not touch it.
    board.dataMngr().clear(false);
    QVERIFY(!first);
    // The alignment guides wait hidden in every board scene.
    const QList<QGraphicsItem *> left = board.view().scene()->items();
    // items() lists hidden items as well, so a leftover hidden view would raise the count. Guides
    // are recognised by type and subtracted, so their number does not matter.
    const int guides = int(std::count_if(left.cbegin(), left.cend(), [](QGraphicsItem *item) {
        return dynamic_cast<QAlignIndicatorItem *>(item) != nullptr;
    }));
    QCOMPARE(left.size() - guides, 1);
}

OCUVI_TEST_CLASS(TestEraserMngr)
void TestEraserMngr::outlineTakesTheReservedId()
{
    // Inputs 0, 1 and 2 give a last part one higher, so 2 gives 3. The values -1 and 7, outside
    // that range, both give 10.
    QCOMPARE(VyoController::reservedId(0), VyoXUuid(0, 0, 0, 1));
    QCOMPARE(VyoController::reservedId(1), VyoXUuid(0, 0, 0, 2));
    QCOMPARE(VyoController::reservedId(2), VyoXUuid(0, 0, 0, 3));
    QCOMPARE(VyoController::reservedId(-1), VyoXUuid(0, 0, 0, 10));
    QCOMPARE(VyoController::reservedId(7), VyoXUuid(0, 0, 0, 10));
    TestBoard board;
    // The outline appears with no gesture running, under the id that reservedId(2) returns.
    mngrOf(board).updateOutline(QSizeF(64, 96), QPointF());
    const QPointer<ItemViewEraser> icon = VyoEraserMngrTestAccess::outline(mngrOf(board));
    QVERIFY(icon);
    QCOMPARE(icon->getId(), VyoXUuid(0, 0, 0, 3));
    QCOMPARE(icon->eraserSize(), QSizeF(64, 96));
    QCOMPARE(ItemViewEraserTestAccess::boardView(*icon), QPointer<VyoPainter>(&board.view()));
    QCOMPARE(icon->scene(), board.view().scene());
    // No gesture icon: the outline is not one, and a clear keeps it.
    QCOMPARE(mngrOf(board).iconCount(), 0);
    mngrOf(board).clear();
    QCOMPARE(VyoEraserMngrTestAccess::outline(mngrOf(board)), icon);
}

#include "tst_erasermngr.moc"
