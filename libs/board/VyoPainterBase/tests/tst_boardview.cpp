/*
 * Drives the board widget through its public calls and through synthetic wheel, resize and swipe
 * events, then checks selection, page position, scale, cursor and the events it reports. Page
 * positions are fractions of a page counted from 0, and the view shows one page-sized window of a
 * taller scene. Tests that need strokes or the event log use TestBoard; those about pages and fit
 * build a bare view through PagedBoard. Animated turns set their target at once and arrive later,
 * so tests check the target directly and wait for the position. The boards of a process share one
 * pixmap cache timer.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "touch/Gesture/VyoGesture.h"
#include "VyoPainterBase/view/TurnPageHandler.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QPixmapCache>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

using namespace VyoPainterBase;

namespace {

// The id depends only on the stroke's number, so a test can name a stroke for lookup or removal
// without keeping what the controller returned.
VyoXUuid viewStrokeId(int number) { return VyoXUuid(1, 0, 0, quint64(1200 + number)); }

// Draws strokes numbered from 1 and returns their items in that order. Stroke n is a horizontal
// line from x 100 to 300 at y = 60n, so stroke 2 lies at 120 and no two overlap. The QPointers
// turn null when the board deletes an item.
QList<QPointer<BaseItemData>> drawnStrokes(TestBoard &board, int count)
{
    QList<QPointer<BaseItemData>> items;
    for (int n = 1; n <= count; ++n) {
        board.begin(n, ItemTypeTraceLine, QPointF(100, 60.0 * n), 0, 0, viewStrokeId(n));
        board.move(n, QPointF(300, 60.0 * n));
        board.end(n);
        items.append(board.controller().getItemData(viewStrokeId(n)));
    }
    return items;
}

// A board as a host builds it: 1280 x 720 pages.
struct PagedBoard
{
    // The view has no parent and lives in the struct, so it is destroyed with the test's local
    // variable.
    explicit PagedBoard(int pages, int resizeMode = 0, bool pinScroll = false)
        : view(nullptr, 1280, 720, pages, resizeMode, pinScroll, 0)
    {
    }
    VyoGraphicsViewBase view;
};

// A view that keeps the tips the page model hands it.
class TipView : public VyoGraphicsViewBase
{
public:
    explicit TipView(int pages)
        : VyoGraphicsViewBase(nullptr, 1280, 720, pages, 0, false, 0)
    {
    }
    // Stores the tip instead of showing it, so a test can count the tips and read their text.
    void showMessage(QString message) override { tips.append(message); }
    QStringList tips;
};

// The wheel as Qt delivers it; whether the board took it.
bool wheel(VyoGraphicsViewBase &view, const QPoint &pixel, const QPoint &angle)
{
    // The event goes to the viewport, where a scroll area receives its wheel input, and sendEvent
    // handles it before returning.
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), pixel, angle, Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate,
                      false);
    // Starting from accepted, a false result can only mean that the board ignored the event.
    event.setAccepted(true);
    QCoreApplication::sendEvent(view.viewport(), &event);
    return event.isAccepted();
}

// The view lays out on its viewport's resize, which a hidden widget
// defers; the test delivers it.
void resizeTo(VyoGraphicsViewBase &view, const QSize &size)
{
    // Only the event carries the new size; the widget's own geometry stays as it was, so the
    // layout under test has to work from the event.
    QResizeEvent event(size, view.viewport()->size());
    QCoreApplication::sendEvent(view.viewport(), &event);
}

} // namespace

// The drawing-board widget: its selection, authority, pages and fit.
class TestBoardView : public QObject
{
    Q_OBJECT

private slots:
    void selectionFollowsTheBoard();
    void withdrawnAuthorityClearsAFollowersSelection_data();
    void withdrawnAuthorityClearsAFollowersSelection();
    void constructionLaysOutThePages();
    void scrollBarsPinnedOnlyInModeOne();
    void studioBoardNeverTurns();
    void turnsClampIntoTheStrip_data();
    void turnsClampIntoTheStrip();
    void wheelTurnsAsCommand_data();
    void wheelTurnsAsCommand();
    void turnPermission();
    void pageCountChangeCarriesTheOldCount();
    void singlePageNeverTurns();
    void stepsWaitForAController();
    void pageTips_data();
    void pageTips();
    void tipsOnlyInRealTime();
    void syncTurnAndBehindPage();
    void refusedPageLayoutKeepsTheStrip_data();
    void refusedPageLayoutKeepsTheStrip();
    void modeZeroFitsTheWidget();
    void ratioOnlyInItsMode();
    void pagesTheContentNeeds();
    void oneProgressBar();
    void paintModeChangesOnce();
    void selectionModeFollows();
    void cursorPerMode_data();
    void cursorPerMode();
    void equalToolParametersReportNothing();
    void lineStyleData_data();
    void lineStyleData();
    void horizontalSwipeTurns_data();
    void horizontalSwipeTurns();
    void boardsComeAndGo();
};

void TestBoardView::selectionFollowsTheBoard()
{
    TestBoard board;
    const QList<QPointer<BaseItemData>> items = drawnStrokes(board, 3);
    VyoViewControl *control = board.view().getViewControl();
    QVERIFY(control);
    // The null entry and the second mention of the first stroke are dropped, and the others keep
    // their order: 1, 2, 3.
    control->setSelectedItems({items.at(0), nullptr, items.at(1), items.at(0), items.at(2)}, true);
    QCOMPARE(board.controller().getSelectedItems(), QList<QPointer<BaseItemData>>({items.at(0), items.at(1), items.at(2)}));
    // Two taken off the board leave the selection first.
    board.controller().removeItemsByIds({viewStrokeId(1), viewStrokeId(2)});
    QCOMPARE(board.controller().getSelectedItems(), QList<QPointer<BaseItemData>>({items.at(2)}));
    control->clearSelection();
    QVERIFY(board.controller().getSelectedItems().isEmpty());
}

void TestBoardView::withdrawnAuthorityClearsAFollowersSelection_data()
{
    QTest::addColumn<bool>("leader");
    // The number of strokes still selected out of the two drawn, once the authority is gone.
    QTest::addColumn<int>("kept");
    QTest::newRow("leader") << true << 2;
    QTest::newRow("follower") << false << 0;
}

void TestBoardView::withdrawnAuthorityClearsAFollowersSelection()
{
    QFETCH(bool, leader);
    QFETCH(int, kept);
    TestBoard board;
    // The role is set before anything is selected, and the view passes it on to its view control,
    // which the next line confirms.
    board.view().setIsLeader(leader);
    QCOMPARE(board.view().getViewControl()->isLeader(), leader);
    board.view().getViewControl()->setSelectedItems(drawnStrokes(board, 2), true);
    board.view().setAuthority(false);
    QCOMPARE(board.controller().getSelectedItems().size(), kept);
    // Turning is refused to leader and follower alike; the role decides only what happens to the
    // selection.
    QVERIFY(!board.view().canTurnPage());
    QVERIFY(!board.view().getHasAuthority());
    board.view().setAuthority(true);
    QVERIFY(board.view().canTurnPage());
}

void TestBoardView::constructionLaysOutThePages()
{
    PagedBoard first(3);
    // The scene is a strip of three pages one below the other, 2160 high, while the view's own
    // rectangle covers just the first.
    QCOMPARE(first.view.getBoardScene()->sceneRect(), QRectF(0, 0, 1280, 3 * 720));
    QCOMPARE(first.view.sceneRect(), QRectF(0, 0, 1280, 720));
    // The upper limit is the page count, not the last position that can be reached, which for
    // three pages is 2.
    QCOMPARE(first.view.getMaxTurnPage(), 3.0);
    QVERIFY(first.view.getViewControl());
    QVERIFY(first.view.getTurnPageHandler());
    QTimer *timer = VyoGraphicsViewBase::pixmapCacheTimer();
    QVERIFY(timer && timer->isActive());
    PagedBoard second(1);
    // The timer belongs to the class, so a second board must find the first one's timer and not
    // start another.
    QCOMPARE(VyoGraphicsViewBase::pixmapCacheTimer(), timer);
    // Qt counts this limit in kilobytes, so the cache may hold 100 MB.
    QCOMPARE(QPixmapCache::cacheLimit(), 102400);
    // No pages or an unusable size still make a board of one page.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^board size refused:"));
    // The width is negative, the height is not a number and the page count is zero. The board
    // falls back to one page of width 0, on which a turn to the next page goes nowhere.
    VyoGraphicsViewBase odd(nullptr, -5, std::nan(""), 0, 0, false, 0);
    QCOMPARE(odd.getPageNum(), 1);
    QCOMPARE(odd.getPageWidth(), 0);
    QCOMPARE(odd.getValidScenePageNumber(), 0);
    odd.turnToNextPage();
    QCOMPARE(odd.getCurrentPageIndex(), 0.0);
}

// Pinning takes both resize mode 1 and the flag. The second board passes the flag in mode 0 and
// stays centred.
void TestBoardView::scrollBarsPinnedOnlyInModeOne()
{
    PagedBoard pinned(1, 1, true);
    QCOMPARE(pinned.view.alignment(), Qt::AlignLeft | Qt::AlignTop);
    // At three times the size the page is 3840 by 2160, far larger than the 400 by 300 widget, so
    // both bars get a range. Without one the pinning check would prove nothing.
    pinned.view.setRatio(3.0);
    pinned.view.resize(400, 300);
    pinned.view.show();
    // The scroll ranges are laid out for a visible widget, so the window has to be up before the
    // bars are read.
    QVERIFY(QTest::qWaitForWindowExposed(&pinned.view, TestSuite::guardMs(5000)));
    for (QScrollBar *bar : {pinned.view.horizontalScrollBar(), pinned.view.verticalScrollBar()}) {
        QVERIFY(bar->maximum() > bar->minimum());
        bar->setValue(bar->maximum());
        // A pinned bar jumps back to its minimum as soon as something moves it.
        QCOMPARE(bar->value(), bar->minimum());
    }
    PagedBoard free(1, 0, true);
    QCOMPARE(free.view.alignment(), Qt::AlignCenter);
}

void TestBoardView::studioBoardNeverTurns()
{
    PagedBoard board(1);
    QSignalSpy turned(&board.view, &VyoGraphicsViewBase::currentPageChanged);
    board.view.turnToPage(5, false, false);
    QCOMPARE(board.view.getCurrentPageIndex(), 0.0);
    QVERIFY(turned.isEmpty());
    // A board of one page ignores the wheel event, which lets Qt offer it to a parent widget.
    QVERIFY(!wheel(board.view, QPoint(0, -100), QPoint()));
    QCOMPARE(board.view.getCurrentTargetPageIndex(), 0.0);
}

// With three pages the last one starts at 2, so 2.7 lands on 2.0. A fraction inside the strip is a
// valid position, and a value that is not a number leaves the page where it is.
void TestBoardView::turnsClampIntoTheStrip_data()
{
    QTest::addColumn<double>("page");
    QTest::addColumn<double>("landed");
    QTest::newRow("2.7 -> 2.0") << 2.7 << 2.0;
    QTest::newRow("-1 -> 0") << -1.0 << 0.0;
    QTest::newRow("1.5") << 1.5 << 1.5;
    QTest::newRow("NaN stays") << std::nan("") << 0.0;
}

void TestBoardView::turnsClampIntoTheStrip()
{
    QFETCH(double, page);
    QFETCH(double, landed);
    PagedBoard board(3);
    board.view.turnToPage(page, false, false);
    QCOMPARE(board.view.getCurrentPageIndex(), landed);
    // The visible window moves in scene units: position 1.5 puts its top at 1.5 * 720 = 1080.
    QCOMPARE(board.view.sceneRect(), QRectF(0, landed * 720, 1280, 720));
}

void TestBoardView::wheelTurnsAsCommand_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<double>("sent");
    // A pixel delta of 100 makes half a page. Two notches, an angle delta of 240, make 0.2 of a
    // page, and downward wheel movement advances.
    QTest::newRow("pixels down") << QPoint(0, -100) << QPoint() << 0.5;
    QTest::newRow("two notches down") << QPoint() << QPoint(0, -240) << 0.2;
    // The angle points the other way here, so 0.5 can come only from the pixel delta.
    QTest::newRow("pixels win") << QPoint(0, -100) << QPoint(0, 240) << 0.5;
    QTest::newRow("no delta") << QPoint() << QPoint() << 0.0;
}

void TestBoardView::wheelTurnsAsCommand()
{
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, angle);
    QFETCH(double, sent);
    PagedBoard board(3);
    QSignalSpy sentPages(&board.view, &VyoGraphicsViewBase::currentPainterPageChange);
    wheel(board.view, pixel, angle);
    // One wheel event sends one command, even without a delta; that row sends the unchanged
    // position 0.
    QCOMPARE(sentPages.size(), 1);
    QCOMPARE(sentPages.first().first().toDouble(), sent);
    // The command runs on this board too: an animated turn towards it.
    QCOMPARE(board.view.getCurrentTargetPageIndex(), sent);
    QTRY_COMPARE_WITH_TIMEOUT(board.view.getCurrentPageIndex(), sent, TestSuite::guardMs(5000));
}

void TestBoardView::turnPermission()
{
    PagedBoard board(3);
    QSignalSpy sentPages(&board.view, &VyoGraphicsViewBase::currentPainterPageChange);
    board.view.setAuthority(false);
    board.view.turnToPage(1, true, false);
    board.view.slotKnobLeft();
    // The wheel call runs in any case, and the event may be taken or ignored. What counts is that
    // no page goes out, which the next line insists on.
    QVERIFY(!wheel(board.view, QPoint(0, -100), QPoint()) || sentPages.isEmpty());
    QVERIFY(sentPages.isEmpty());
    QCOMPARE(board.view.getCurrentTargetPageIndex(), 0.0);
    // With the third argument set the turn goes through although the authority is still withdrawn,
    // and it arrives at once because the second one is false.
    board.view.turnToPage(1, false, true);
    QCOMPARE(board.view.getCurrentPageIndex(), 1.0);
}

void TestBoardView::pageCountChangeCarriesTheOldCount()
{
    PagedBoard board(1);
    TurnPageHandler *handler = board.view.getTurnPageHandler();
    QSignalSpy changed(handler, &TurnPageHandler::pageCountChanged);
    board.view.changeTotalPageCount(1280, 720, 4);
    QCOMPARE(changed.size(), 1);
    // The signal carries the count before the change, 1. A receiver has to ask the view for the
    // new one.
    QCOMPARE(changed.first().first().toInt(), 1);
    QCOMPARE(board.view.getMaxTurnPage(), 4.0);
    board.view.changeTotalPageCount(1280, 720, 4);
    // The same layout again is no change, so the signal stays silent.
    QCOMPARE(changed.size(), 1);
}

void TestBoardView::singlePageNeverTurns()
{
    PagedBoard board(1);
    TurnPageHandler *handler = board.view.getTurnPageHandler();
    QCOMPARE(board.view.getMinTurnPage(), 0.0);
    QCOMPARE(board.view.getMaxTurnPage(), 1.0);
    // Even 1.0 is refused, although getMaxTurnPage() returns just that: a single page offers
    // nowhere to turn.
    for (double page : {0.5, 1.0, -0.5, std::nan("")})
        QVERIFY2(!handler->canTurnTo(page), qPrintable(QString::number(page)));
    // The running target is refused too, whatever the strip.
    PagedBoard paged(3);
    // A new board already has 0 as its target, so turning there again is refused.
    QVERIFY(!paged.view.getTurnPageHandler()->canTurnTo(0.0));
    QVERIFY(paged.view.getTurnPageHandler()->canTurnTo(2.0));
    // The handler refuses a position beyond the last page, while the view's turnToPage() first
    // clamps it: 2.7 becomes 2.0 there.
    QVERIFY(!paged.view.getTurnPageHandler()->canTurnTo(2.1));
}

void TestBoardView::stepsWaitForAController()
{
    PagedBoard board(3);
    TurnPageHandler *handler = board.view.getTurnPageHandler();
    // The scene's controller is deleted while the view and its handler live on, so the turn that
    // follows must cope without one.
    delete board.view.getBoardScene()->getController().data();
    // With false this turn would normally arrive at once, so a position still at 0 shows that the
    // step was held back.
    handler->turnToPage(1.0, false);
    // The turn is under way but does not move.
    QCOMPARE(handler->getCurrentTargetPageIndex(), 1.0);
    QCOMPARE(handler->getCurrentPageIndex(), 0.0);
    QCOMPARE(board.view.sceneRect(), QRectF(0, 0, 1280, 720));
}

// Positions count from 0 and the tips from 1, so 1.5 of three pages reads as page 2.5. The two
// ends have words of their own, and a single page gets an empty tip.
void TestBoardView::pageTips_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("position");
    QTest::addColumn<QString>("tip");
    QTest::newRow("one page") << 1 << 0.0 << QString();
    QTest::newRow("first of three") << 3 << 0.0 << QStringLiteral("First page");
    QTest::newRow("last turnable") << 3 << 2.0 << QStringLiteral("Last page");
    QTest::newRow("1.5 of three") << 3 << 1.5 << QStringLiteral("Page 2.5 of 3");
    QTest::newRow("0.4 of eight") << 8 << 0.4 << QStringLiteral("Page 1.4 of 8");
}

void TestBoardView::pageTips()
{
    QFETCH(int, pages);
    QFETCH(double, position);
    QFETCH(QString, tip);
    TipView view(pages);
    // The text is asked for directly, so no turn has to run and any position can be tried.
    QCOMPARE(view.getTurnPageHandler()->pageTipText(position), tip);
}

void TestBoardView::tipsOnlyInRealTime()
{
    TipView view(3);
    TurnPageHandler *handler = view.getTurnPageHandler();
    // With the flag at 0 the turn itself still happens; only its tip is left out.
    handler->setRealTimeFlag(0);
    handler->turnToPage(1.5, false);
    QCOMPARE(handler->getCurrentPageIndex(), 1.5);
    QVERIFY(view.tips.isEmpty());
    handler->setRealTimeFlag(1);
    handler->turnToPage(2.0, false);
    // The list holds exactly one entry, so the earlier turn to 1.5 did not leave a tip to be shown
    // late.
    QCOMPARE(view.tips, QStringList({QStringLiteral("Last page")}));
}

// With synchronous turning a board can run ahead of the page it sends. The behind page is the
// distance: position 5 with a behind page of 2 sends 5 - 2 = 3.
void TestBoardView::syncTurnAndBehindPage()
{
    PagedBoard board(8);
    board.view.setSyncTurnPage(true);
    board.view.setBehindPage(2);
    QCOMPARE(board.view.getCurrentPageIndex(), 2.0);
    // The spy starts only after the first setBehindPage(), so it counts nothing but the turn
    // below.
    QSignalSpy sentPages(&board.view, &VyoGraphicsViewBase::currentPainterPageChange);
    board.view.turnToPage(5, true, false);
    QCOMPARE(sentPages.size(), 1);
    QCOMPARE(sentPages.first().first().toDouble(), 3.0);
    // This board itself still heads for 5; just the page sent to others is reduced.
    QCOMPARE(board.view.getCurrentTargetPageIndex(), 5.0);
    QTRY_COMPARE_WITH_TIMEOUT(board.view.getCurrentPageIndex(), 5.0, TestSuite::guardMs(5000));
    // A behind page of 3 after 2: one page down, nothing sent.
    board.view.setBehindPage(3);
    // The view moves by the change of the distance, 3 - 2 = 1, so it goes from 5 to 6 while the
    // page meant for others stays at 3.
    QCOMPARE(board.view.getCurrentPageIndex(), 6.0);
    QCOMPARE(sentPages.size(), 1);
}

// A count, width or height that is not positive makes the whole new layout void; the sound values
// beside it are not taken over.
void TestBoardView::refusedPageLayoutKeepsTheStrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::newRow("no pages") << 1280 << 720 << 0;
    QTest::newRow("negative pages") << 1280 << 720 << -2;
    QTest::newRow("no height") << 1280 << 0 << 3;
    QTest::newRow("no width") << 0 << 720 << 3;
}

void TestBoardView::refusedPageLayoutKeepsTheStrip()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, count);
    PagedBoard board(3);
    // Starting from page 1, not 0, shows that a refused layout leaves the position alone too: the
    // next turn below ends on 2.
    board.view.turnToPage(1, false, false);
    // QtTest fails the test if an announced message does not arrive, so this also checks that the
    // refusal is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^board page layout refused:"));
    board.view.changeTotalPageCount(width, height, count);
    QCOMPARE(board.view.getPageNum(), 3);
    QCOMPARE(board.view.getBoardScene()->sceneRect(), QRectF(0, 0, 1280, 3 * 720));
    // A strip without content still counts as needing one page.
    QCOMPARE(board.view.getValidScenePageNumber(), 1);
    board.view.turnToNextPage();
    QTRY_COMPARE_WITH_TIMEOUT(board.view.getCurrentPageIndex(), 2.0, TestSuite::guardMs(5000));
    // A sound layout is taken.
    board.view.changeTotalPageCount(1280, 720, 5);
    QCOMPARE(board.view.getBoardScene()->sceneRect(), QRectF(0, 0, 1280, 5 * 720));
    QCOMPARE(board.view.getMaxTurnPage(), 5.0);
}

// The page is stretched to fill the widget and each axis has its own scale: 1920 / 1280 and 1080 /
// 720 are both 1.5, while 640 by 480 gives 0.5 and about 0.67.
void TestBoardView::modeZeroFitsTheWidget()
{
    PagedBoard board(1);
    QSignalSpy fitted(&board.view, &VyoGraphicsViewBase::matrixChanged);
    // The text has to match exactly, so a change to this log line in the view breaks the test.
    QTest::ignoreMessage(QtInfoMsg, "resizeEvent 1.5 1.5");
    resizeTo(board.view, QSize(1920, 1080));
    QCOMPARE(board.view.getXScale(), 1.5);
    QCOMPARE(board.view.getYScale(), 1.5);
    QCOMPARE(fitted.size(), 1);
    resizeTo(board.view, QSize(640, 480));
    QCOMPARE(board.view.getXScale(), 0.5);
    QCOMPARE(board.view.getYScale(), 480.0 / 720.0);
    resizeTo(board.view, QSize(0, 0));
    QCOMPARE(board.view.getXScale(), 0.0);
    // A scale of 0 cannot be undone by inverting the transform, so the next fit cannot be worked
    // out from the current one.
    QVERIFY(!board.view.transform().isInvertible());
    // From a transform without inverse the fit starts afresh.
    resizeTo(board.view, QSize(1280, 720));
    QCOMPARE(board.view.getXScale(), 1.0);
    QCOMPARE(board.view.transform(), QTransform());
}

// Resize mode 0 takes its scale from the widget and ignores setRatio(); mode 1 applies the ratio
// to both axes.
void TestBoardView::ratioOnlyInItsMode()
{
    PagedBoard fitted(1, 0);
    fitted.view.setRatio(2.0);
    QCOMPARE(fitted.view.getXScale(), 1.0);
    QCOMPARE(fitted.view.transform(), QTransform());
    PagedBoard zoomed(1, 1);
    zoomed.view.setRatio(2.0);
    QCOMPARE(zoomed.view.getXScale(), 2.0);
    QCOMPARE(zoomed.view.transform(), QTransform::fromScale(2.0, 2.0));
    zoomed.view.resetRatio();
    // resetRatio() is expected to leave the ratio at 2 and not return it to 1.
    QCOMPARE(zoomed.view.getYScale(), 2.0);
}

void TestBoardView::pagesTheContentNeeds()
{
    TestBoard board;
    board.view().changeTotalPageCount(1280, 720, 3);
    QCOMPARE(board.view().getValidScenePageNumber(), 1);
    board.begin(1, ItemTypeTraceLine, QPointF(100, 100), 0, 0, viewStrokeId(1));
    // The stroke reaches down to 1.2 * 720 = 864, past the first page, so the count is rounded up
    // to 2.
    board.move(1, QPointF(200, 1.2 * 720));
    board.end(1);
    QCOMPARE(board.view().getValidScenePageNumber(), 2);
    board.begin(2, ItemTypeTraceLine, QPointF(100, 100), 0, 0, viewStrokeId(2));
    board.move(2, QPointF(200, 9 * 720));
    board.end(2);
    // A stroke reaching page 9 would need far more pages, but the answer is capped at the three
    // the board has.
    QCOMPARE(board.view().getValidScenePageNumber(), 3);
}

void TestBoardView::oneProgressBar()
{
    PagedBoard board(1);
    board.view.resize(800, 600);
    board.view.createProgressBar();
    // Held in a QPointer, so the check below would also notice a bar that had been deleted and
    // made anew.
    QPointer<QProgressBar> bar = board.view.getProgressBar();
    QVERIFY(bar);
    board.view.resize(1000, 500);
    board.view.createProgressBar();
    QCOMPARE(board.view.getProgressBar(), bar.data());
    QCOMPARE(board.view.findChildren<QProgressBar *>().size(), 1);
    const QPoint centre = board.view.rect().center();
    // The second call moves the existing bar to the new centre. For 1000 by 500 that is (499,
    // 249), so the 320 by 18 bar starts at (339, 240).
    QCOMPARE(bar->geometry(), QRect(centre.x() - 160, centre.y() - 9, 320, 18));
}

// Setting the mode already in force does nothing: two calls give one signal and one event in the
// log. The change to drawing also clears the selection made before it.
void TestBoardView::paintModeChangesOnce()
{
    TestBoard board;
    board.view().getViewControl()->setSelectedItems(drawnStrokes(board, 1), true);
    QSignalSpy changed(&board.view(), &VyoGraphicsViewBase::currentPaintModeChange);
    board.view().setCurrentPaintMode(PaintModeDraw);
    board.view().setCurrentPaintMode(PaintModeDraw);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<PaintMode>(), PaintModeDraw);
    QCOMPARE(board.view().getCurrentPaintMode(), PaintModeDraw);
    QVERIFY(board.controller().getSelectedItems().isEmpty());
    // The signal and the event log are separate outlets, so each needs its own count.
    int reports = 0;
    for (const auto &event : board.events())
        reports += event.first == VyoEventToolChanged;
    QCOMPARE(reports, 1);
}

void TestBoardView::selectionModeFollows()
{
    PagedBoard board(1);
    QCOMPARE(board.view.getCurrentSeleMode(), PaintModeSelect);
    board.view.setCurrentPaintMode(PaintModeSelectSecond);
    board.view.setCurrentPaintMode(PaintModeDraw);
    // The board remembers the last selection mode while another kind of tool is in use, so drawing
    // does not overwrite it.
    QCOMPARE(board.view.getCurrentSeleMode(), PaintModeSelectSecond);
    board.view.setCurrentPaintMode(PaintModeSelect);
    QCOMPARE(board.view.getCurrentSeleMode(), PaintModeSelect);
}

void TestBoardView::cursorPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shape");
    QTest::newRow("draw") << int(PaintModeDraw) << int(Qt::CrossCursor);
    QTest::newRow("text") << int(PaintModeText) << int(Qt::IBeamCursor);
    QTest::newRow("erase") << int(PaintModeErase) << int(Qt::BlankCursor);
    QTest::newRow("view") << int(PaintModeView) << int(Qt::ArrowCursor);
    QTest::newRow("select: its picture") << int(PaintModeSelect) << int(Qt::BitmapCursor);
    // Mark pictures keep the cursor they found.
    QTest::newRow("mark") << int(PaintModeMarkRight) << int(Qt::CrossCursor);
}

void TestBoardView::cursorPerMode()
{
    QFETCH(int, mode);
    QFETCH(int, shape);
    PagedBoard board(1);
    board.view.setCurrentPaintMode(PaintModeDraw);
    board.view.setCurrentPaintMode(PaintMode(mode));
    QCOMPARE(int(board.view.viewport()->cursor().shape()), shape);
    // A host's cursor shows from the next change on.
    board.view.setCursorText(QCursor(Qt::WaitCursor));
    // Going through the select mode is what makes the next line a change. In the text row the
    // board is already in text mode, and setting it again would do nothing.
    board.view.setCurrentPaintMode(PaintModeSelect);
    board.view.setCurrentPaintMode(PaintModeText);
    QCOMPARE(board.view.viewport()->cursor().shape(), Qt::WaitCursor);
}

void TestBoardView::equalToolParametersReportNothing()
{
    TestBoard board;
    // Counts afresh over the whole log on each call, so the expected numbers below are running
    // totals: 1 after the line, 2 after the text, 3 after the eraser.
    auto reports = [&board] {
        int count = 0;
        for (const auto &event : board.events())
            count += event.first == VyoEventToolChanged;
        return count;
    };
    const LineParam pen(ItemTypeTraceLine, Qt::blue, 4, LineStyleSolid);
    board.view().setLineParam(pen, true);
    board.view().setLineParam(pen, true);
    QCOMPARE(board.view().getLineParam(), pen);
    QCOMPARE(reports(), 1);
    board.view().setTextParam(TextParam(Qt::green, 24));
    board.view().setTextParam(TextParam(Qt::green, 24));
    QCOMPARE(board.view().getTextParam().textSize(), 24);
    QCOMPARE(reports(), 2);
    board.view().setEraserParam(QSizeF(64, 96));
    // On a fresh board 64 by 96 counts as no change, so the total stays at 2.
    QCOMPARE(reports(), 2);
    board.view().setEraserParam(QSizeF(92, 138));
    QCOMPARE(board.view().getEraserParam(), QSizeF(92, 138));
    // The view hands the eraser size on to the controller, and both must give the same answer.
    QCOMPARE(board.controller().getEraserParam(), QSizeF(92, 138));
    QCOMPARE(reports(), 3);
}

// Of these cases only the dashed style at width 2 has a pattern. An empty list stands for no
// pattern, also for a style number the function does not know.
void TestBoardView::lineStyleData_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<qreal>>("pattern");
    QTest::newRow("dashed 2") << 1 << 2 << QVector<qreal>{6, 7};
    QTest::newRow("dashed 3") << 1 << 3 << QVector<qreal>{};
    QTest::newRow("solid 4") << 0 << 4 << QVector<qreal>{};
    QTest::newRow("unknown style 2") << 7 << 2 << QVector<qreal>{};
}

void TestBoardView::lineStyleData()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(QVector<qreal>, pattern);
    QCOMPARE(VyoGraphicsViewBase::getLineStyleData(style, width), pattern);
}

// Each row starts on page 1. A negative horizontal travel goes on to 2, while zero or positive
// travel goes back to 0. A vertical swipe, or one on another widget, leaves the target at 1.
void TestBoardView::horizontalSwipeTurns_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("totalDelta");
    QTest::addColumn<bool>("onViewport");
    QTest::addColumn<double>("target");
    QTest::newRow("leftwards: next") << int(Qt::Horizontal) << -40 << true << 2.0;
    QTest::newRow("no travel: back") << int(Qt::Horizontal) << 0 << true << 0.0;
    QTest::newRow("rightwards: back") << int(Qt::Horizontal) << 40 << true << 0.0;
    QTest::newRow("vertical") << int(Qt::Vertical) << -40 << true << 1.0;
    QTest::newRow("another widget") << int(Qt::Horizontal) << -40 << false << 1.0;
}

void TestBoardView::horizontalSwipeTurns()
{
    QFETCH(int, orientation);
    QFETCH(int, totalDelta);
    QFETCH(bool, onViewport);
    QFETCH(double, target);
    PagedBoard board(3);
    board.view.turnToPage(1, false, false);
    QWidget other;
    // The gesture object is shared by the process, so each board hears each swipe and has to
    // compare the widget with its own viewport.
    emit VyoGesture::instance()->swipeStart(onViewport ? static_cast<QObject *>(board.view.viewport()) : &other,
                                            Qt::Orientation(orientation), totalDelta, totalDelta);
    // The target is set within the emit, so it can be checked without waiting for the position to
    // catch up.
    QCOMPARE(board.view.getCurrentTargetPageIndex(), target);
}

// Run in the sanitizer build: boards made and destroyed with content, a
// selection and a running turn leave nothing behind and use nothing freed.
void TestBoardView::boardsComeAndGo()
{
    QTimer *timer = VyoGraphicsViewBase::pixmapCacheTimer();
    for (int round = 0; round < 12; ++round) {
        TestBoard board;
        board.view().changeTotalPageCount(1280, 720, 3);
        board.view().getViewControl()->setSelectedItems(drawnStrokes(board, 2), true);
        // The rounds alternate between erasing and drawing, so boards are destroyed in both modes.
        board.view().setCurrentPaintMode(round % 2 ? PaintModeErase : PaintModeDraw);
        // The turn is animated and the board leaves scope right after it, so destruction meets a
        // turn in progress.
        board.view().getTurnPageHandler()->turnToPage(2.0, true);
    }
    // The shared timer must outlive the twelve boards and still be the same object.
    QCOMPARE(VyoGraphicsViewBase::pixmapCacheTimer(), timer);
}

OCUVI_TEST_CLASS(TestBoardView)
#include "tst_boardview.moc"
