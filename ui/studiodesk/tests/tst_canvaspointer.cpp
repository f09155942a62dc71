/*
 * Drives the graphics scene through a real QGraphicsView with synthetic pointer and wheel input,
 * then compares item rectangles, the cursor, the guide lines and emitted signals with worked-out
 * values. One view is created before the tests and shared by them; a test that needs a canvas
 * builds its own PointerCanvas on that view, so no items carry over between rows. The usual path
 * is to add items, hover to make one active, read a handle or button position from its frame,
 * press, move and release, and then check the result. Snapping is checked twice: as plain
 * rectangle arithmetic through CanvasGuideSnap, and through actual drags. Several checks wait in
 * the event loop first, because some effects of a click come later than the click itself.
 */
#include "ChannelItemTestAccess.h"
#include "CanvasPointerFixture.h"
#include "LoggedSlides.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/CanvasGuideSnap.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsBenchmarkLineItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "studiodesk/ChannelType.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "TestSuite.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using OcuviGraphics::CanvasGuideSnap;
using OcuviGraphics::VyoGraphicsScene;

// The pointer on a real canvas in a real view: which area it picks, what a
// press, a drag and a release do, and where the guides snap an area.
namespace {

using Item = vyoGraphicsRectItem;
// The two areas overlap in x 300 to 500 and y 200 to 300. The hover rows depend on this: the lower
// area's top-left corner (300, 200) lies inside the top area's body. Changing either rectangle
// means working out the expected values again in most tables below.
const QRectF kTopRect(100, 100, 400, 200);
const QRectF kLowerRect(300, 200, 400, 250);

// The centre of an area's control, once the area is active.
QPointF controlCentre(Item *item, int area)
{
    // The control is looked up each time because it belongs to the frame: once the area moves or
    // is maximised, a centre read earlier no longer points at the button.
    return item->frame().controlRect(area).center();
}

} // namespace

class TestCanvasPointer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test pairs a test with its table by name alone, so a slot and its _data twin must be
    // renamed together. The tests run in the order declared here.
    void hoverPicksTheCurrentArea_data();
    void hoverPicksTheCurrentArea();
    void rightButtonMovesNothing();
    void guideAnalysis_data();
    void guideAnalysis();
    void resizeByAnchorSnaps_data();
    void resizeByAnchorSnaps();
    void moveLightsTheGuidesAndSnaps();
    void moveKeepsTheCentreOnTheCanvas();
    void doubleClickMaximises_data();
    void doubleClickMaximises();
    void maximiseClickThenDoubleClickTogglesOnce();
    void farReleaseDisarmsTheClick();
    void releaseAnnouncesTheRectangleOnce_data();
    void releaseAnnouncesTheRectangleOnce();
    void guidesFollowTheView();
    void wheelStepsTheActiveSlideShow();

private:
    // A widget needs a live QApplication, so the view is made in initTestCase and dropped in
    // cleanupTestCase instead of living as long as the test object.
    std::unique_ptr<QGraphicsView> m_view;
};

void TestCanvasPointer::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so the setting below is not written
    // into a store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
    // The expected rectangles are worked out for a landscape canvas of 1280 x 720.
    SettingsDataManager::Instance()->setViewPortrait(false);
    m_view = std::make_unique<QGraphicsView>();
}

void TestCanvasPointer::cleanupTestCase()
{
    m_view.reset();
}

void TestCanvasPointer::hoverPicksTheCurrentArea_data()
{
    QTest::addColumn<QPointF>("before");   // a first stop of the pointer; null for none
    QTest::addColumn<bool>("topHidden");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("cursor");

    // A default QPointF is (0, 0) and counts as null, so a row cannot use the canvas origin as its
    // first stop.
    const QPointF none;
    // The top area shows a video: its bar below it is 262 wide, centred under it.
    const QPointF play(169 + 75 + 11, 306 + 6 + 11);
    // The bar's left edge is the area's centre less half the bar, 300 - 131 = 169, and its top is
    // 6 below the area's bottom at 300. That puts the play point at (255, 323), outside both
    // overlapping areas.
    QTest::newRow("top area's body") << none << false << QPointF(150, 150) << "ch-0" << int(Item::NoArea)
                                     << int(Qt::ArrowCursor);
    // The point is 100 from the lower area's left edge and 50 from its top edge, so none of its
    // anchors is in reach and the upper body wins.
    QTest::newRow("overlap: the top body") << none << false << QPointF(400, 250) << "ch-0" << int(Item::NoArea)
                                           << int(Qt::ArrowCursor);
    // An anchor of a lower area beats the body of the area above it; otherwise a covered corner
    // could not be grabbed.
    QTest::newRow("lower corner under a body") << none << false << QPointF(300, 200) << "ch-1" << int(Item::LeftTop)
                                               << int(Qt::SizeFDiagCursor);
    // An anchor has some depth: 3 pixels inside the edge still counts as the edge.
    QTest::newRow("lower edge under a body") << none << false << QPointF(450, 203) << "ch-1" << int(Item::Top)
                                             << int(Qt::SizeVerCursor);
    QTest::newRow("background only") << none << false << QPointF(1000, 650) << "ch-2" << int(Item::NoArea)
                                     << int(Qt::ArrowCursor);
    QTest::newRow("background has no anchors") << none << false << QPointF(1, 360) << "ch-2" << int(Item::NoArea)
                                               << int(Qt::ArrowCursor);
    QTest::newRow("hidden area passed over") << none << true << QPointF(150, 150) << "ch-2" << int(Item::NoArea)
                                             << int(Qt::ArrowCursor);
    // The first stop at (150, 150) makes ch-0 active, which brings up its bar. The next row uses
    // the same point without that stop and falls through to the background.
    QTest::newRow("bar of the active area") << QPointF(150, 150) << false << play << "ch-0" << int(Item::PlayPause)
                                            << int(Qt::PointingHandCursor);
    QTest::newRow("bar unseen before the area is active") << none << false << play << "ch-2" << int(Item::NoArea)
                                                          << int(Qt::ArrowCursor);
}

void TestCanvasPointer::hoverPicksTheCurrentArea()
{
    QFETCH(QPointF, before);
    QFETCH(bool, topHidden);
    QFETCH(QPointF, point);
    QFETCH(QString, current);
    QFETCH(int, area);
    QFETCH(int, cursor);

    PointerCanvas shown(*m_view);
    QVERIFY(shown.exposed);
    // The first argument gives both the id, as in "ch-0", and the stacking: 0 lies above 1, and
    // the background at 2 lies under both.
    Item *top = shown.add(0, kTopRect, SourceType::Video);
    Item *lower = shown.add(1, kLowerRect, SourceType::Picture);
    Item *background = shown.add(2, QRectF(), SourceType::Picture, ChannelType::Background);
    QVERIFY(top && lower && background);
    top->setItemVisible(!topHidden);
    if (!before.isNull())
        shown.hover(before);

    shown.hover(point);

    QCOMPARE(shown.currentId(), current);
    Item *chosen = VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas);
    // The scene point can go to the frame unmapped because items stay at position (0, 0) and only
    // their rectangles move, so scene and item coordinates agree.
    QCOMPARE(chosen->frame().hitArea(point), area);
    QVERIFY(chosen->isItemActive());
    QVERIFY(ChannelItemTestAccess::isItemHovered(*chosen));
    QCOMPARE(shown.cursor(), cursor);
    QCOMPARE(shown.canvas.getCurChannelIndex(), chosen->getChannelOrder());
    // Activity is exclusive: picking one area must leave the other two inactive, including one
    // activated by the first stop.
    for (Item *other : {top, lower, background}) {
        if (other != chosen)
            QVERIFY(!other->isItemActive());
    }
}

void TestCanvasPointer::rightButtonMovesNothing()
{
    PointerCanvas shown(*m_view);
    Item *item = shown.add(0, kTopRect, SourceType::Picture);
    QSignalSpy announced(&shown.canvas, &VyoGraphicsScene::sig_updateChannelItemRect);

    shown.drag(QPointF(150, 150), QPointF(350, 250), Qt::RightButton);
    // The second drag starts on the bottom-right corner, so resizing is covered as well as moving.
    shown.drag(kTopRect.bottomRight(), QPointF(900, 600), Qt::RightButton);
    // Gives a delayed announcement time to arrive; without the wait, the empty spy would prove
    // less.
    QTest::qWait(50);

    QCOMPARE(item->itemRect(), kTopRect);
    QVERIFY(!item->isSelected());
    QVERIFY(announced.isEmpty());
}

void TestCanvasPointer::guideAnalysis_data()
{
    QTest::addColumn<QRectF>("item");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("horizontalEdge");
    QTest::addColumn<int>("verticalEdge");
    QTest::addColumn<QRectF>("snapped");

    // The guide is the 1280 x 720 visible area; items stay clear of the
    // centre lines unless a row is about them.
    const int none = Item::NoArea;
    // As the rows show, horizontalEdge is 0 for the left edge, 1 for the left inner line, 2 for
    // the right edge and 4 for both edges at once; verticalEdge 2 is the bottom.
    const int no = CanvasGuideSnap::NoEdge;
    QTest::newRow("left 10 inside") << QRectF(10, 100, 300, 200) << false << none << 0 << no
                                    << QRectF(0, 100, 300, 200);
    QTest::newRow("left on the edge") << QRectF(0, 100, 300, 200) << false << none << 0 << no
                                      << QRectF(0, 100, 300, 200);
    QTest::newRow("left 10 outside") << QRectF(-10, 100, 300, 200) << false << none << 0 << no
                                     << QRectF(0, 100, 300, 200);
    // Together with the row for 10 this fixes the limit: a distance of 10 still snaps, 11 does
    // not.
    QTest::newRow("left 11 inside: no snap") << QRectF(11, 100, 300, 200) << false << none << no << no
                                             << QRectF(11, 100, 300, 200);
    // The inner line lies 22 from the edge, so a left side at 32 is exactly 10 away and is drawn
    // to it.
    QTest::newRow("left 32 inside: the inner line") << QRectF(32, 100, 300, 200) << false << none << 1 << no
                                                    << QRectF(22, 100, 300, 200);
    // The right side is at 990 + 300 = 1290. A move keeps the width, so the left side goes back to
    // 1280 - 300 = 980.
    QTest::newRow("right 10 beyond") << QRectF(990, 100, 300, 200) << false << none << 2 << no
                                     << QRectF(980, 100, 300, 200);
    QTest::newRow("bottom 5 beyond") << QRectF(800, 425, 300, 300) << false << none << no << 2
                                     << QRectF(800, 420, 300, 300);
    // Near both edges the centre is near the centre line too, and wins a move.
    QTest::newRow("both edges, moved: centred") << QRectF(8, 100, 1262, 200) << false << none << 4 << no
                                                << QRectF(9, 100, 1262, 200);
    // The sides are at 8 and 1270, each within 10 of the canvas edge. The centre at 639 is also
    // near 640, so a move shifts the item by 1 to x = 9, while a resize stretches it to both
    // edges.
    QTest::newRow("both edges, resized: the whole width") << QRectF(8, 100, 1262, 200) << true << int(Item::Right)
                                                          << 4 << no << QRectF(0, 100, 1280, 200);
    // The centre is at (645, 357), so it shifts by -5 and +3 to reach (640, 360). Both edge codes
    // stay at NoEdge: a centre snap shows in the rectangle, not in them.
    QTest::newRow("centre within 10") << QRectF(495, 207, 300, 300) << false << none << no << no
                                      << QRectF(490, 210, 300, 300);
    // What lands on the centre line is the item's centre, not its top edge. With the bottom held
    // at 450, the centre at 362.5 has to come to 360, which puts the top at 270 and makes the
    // height 180.
    QTest::newRow("top-left resize on the centre line") << QRectF(200, 275, 300, 175) << true << int(Item::LeftTop)
                                                        << no << no << QRectF(200, 270, 300, 180);
    // Here a side, not the centre, meets the line: 645 goes to 640 with the size unchanged.
    QTest::newRow("left edge on the centre line") << QRectF(645, 100, 300, 200) << false << none << no << no
                                                  << QRectF(640, 100, 300, 200);
}

void TestCanvasPointer::guideAnalysis()
{
    QFETCH(QRectF, item);
    QFETCH(bool, resize);
    QFETCH(int, anchor);
    QFETCH(int, horizontalEdge);
    QFETCH(int, verticalEdge);
    QFETCH(QRectF, snapped);
    const QRectF guide(QPointF(0, 0), QSizeF(kPointerArea));

    const CanvasGuideSnap::Analysis analysis = CanvasGuideSnap::analyse(guide, item);

    QCOMPARE(analysis.horizontalEdge, horizontalEdge);
    QCOMPARE(analysis.verticalEdge, verticalEdge);
    QCOMPARE(analysis.leftInner, horizontalEdge == 1);
    // The same analysis can give different rectangles, since reposition also needs to know whether
    // the item is being resized and by which anchor.
    QCOMPARE(CanvasGuideSnap::reposition(guide, item, analysis, resize, anchor), snapped);
}

void TestCanvasPointer::resizeByAnchorSnaps_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("snapped");

    // The item starts at (300, 200, 400, 250); each anchor is dragged to 5
    // pixels from the canvas edges it moves towards.
    QTest::newRow("left-top") << int(Item::LeftTop) << QPointF(5, 5) << QRectF(0, 0, 700, 450);
    QTest::newRow("top") << int(Item::Top) << QPointF(500, 5) << QRectF(300, 0, 400, 450);
    QTest::newRow("right-top") << int(Item::RightTop) << QPointF(1275, 5) << QRectF(300, 0, 980, 450);
    QTest::newRow("right") << int(Item::Right) << QPointF(1275, 300) << QRectF(300, 200, 980, 250);
    QTest::newRow("right-bottom") << int(Item::RightBottom) << QPointF(1275, 715) << QRectF(300, 200, 980, 520);
    QTest::newRow("bottom") << int(Item::Bottom) << QPointF(500, 715) << QRectF(300, 200, 400, 520);
    QTest::newRow("left-bottom") << int(Item::LeftBottom) << QPointF(5, 715) << QRectF(0, 200, 700, 520);
    QTest::newRow("left") << int(Item::Left) << QPointF(5, 300) << QRectF(0, 200, 700, 250);
    // The centre rules need the anchor: the edge that was not dragged stays.
    QTest::newRow("top onto the centre line") << int(Item::Top) << QPointF(500, 275) << QRectF(300, 270, 400, 180);
    // With the top held at 200 and the bottom at 515, the centre is at 357.5. Bringing it to 360
    // moves the bottom to 520, so the height is 320.
    QTest::newRow("bottom onto the centre line") << int(Item::Bottom) << QPointF(500, 515)
                                                 << QRectF(300, 200, 400, 320);
}

void TestCanvasPointer::resizeByAnchorSnaps()
{
    QFETCH(int, anchor);
    QFETCH(QPointF, to);
    QFETCH(QRectF, snapped);

    PointerCanvas shown(*m_view);
    Item *item = shown.add(0, kLowerRect, SourceType::Picture);
    // The hover makes the area active before its handle is looked up and tested.
    shown.hover(QPointF(500, 300));
    const QPointF handle = item->frame().geometry().anchorRect(anchor).center();
    // Confirms that the press will land on the intended anchor; otherwise a wrong handle would
    // show up later as a puzzling rectangle.
    QCOMPARE(item->frame().hitArea(handle), anchor);
    shown.press(handle);
    shown.moveHeld(handle + (to - handle) / 2);
    shown.moveHeld(to);
    // The guide lines belong to a drag in progress: visible while the button is held, gone after
    // the release.
    QVERIFY(shown.guide()->isVisible());

    shown.release(to);

    QVERIFY(!shown.guide()->isVisible());
    QCOMPARE(item->itemRect(), snapped);
    QVERIFY(!item->isBeingMoved());
}

// The analysis of a move sees the rectangle of the step before, so the drag
// ends with a step of no length.
void TestCanvasPointer::moveLightsTheGuidesAndSnaps()
{
    PointerCanvas shown(*m_view);
    Item *item = shown.add(0, kTopRect, SourceType::Picture);
    const QPointF grip(300, 120);
    shown.press(grip);
    // Seven steps of 10 bring the left side from 100 to 30. The last of them is still analysed at
    // 40, which is 18 from the inner line and too far to light it.
    for (int x = 290; x >= 230; x -= 10)
        shown.moveHeld(QPointF(x, 120));
    // This repeat lets the analysis see the side at 30, now 8 from the inner line at 22.
    shown.moveHeld(QPointF(230, 120));
    // While the button is held the rectangle follows the pointer unsnapped; the jump from 30 to 22
    // comes with the release.
    QCOMPARE(item->itemRect(), QRectF(30, 100, 400, 200));
    QVERIFY(shown.guide()->isVisible());
    QVERIFY(shown.guide()->isLit(vyoGraphicsBenchmarkLineItem::LeftInner));
    QVERIFY(!shown.guide()->isLit(vyoGraphicsBenchmarkLineItem::TopInner));

    shown.release(QPointF(230, 120));

    QVERIFY(!shown.guide()->isVisible());
    QCOMPARE(item->itemRect(), QRectF(22, 100, 400, 200));
}

void TestCanvasPointer::moveKeepsTheCentreOnTheCanvas()
{
    PointerCanvas shown(*m_view);
    Item *item = shown.add(0, kTopRect, SourceType::Picture);
    // The pointer travels -900, which would put the left side at -800. The move stops at -200,
    // where the item's centre lies on the canvas edge at x = 0.
    shown.drag(QPointF(300, 200), QPointF(-600, 200));
    QCOMPARE(item->itemRect(), QRectF(-200, 100, 400, 200));
    // The item itself never leaves the origin; its rectangle moves.
    QCOMPARE(item->pos(), QPointF(0, 0));
}

void TestCanvasPointer::doubleClickMaximises_data()
{
    QTest::addColumn<bool>("onBar");
    QTest::addColumn<bool>("moveBetween");
    QTest::addColumn<QRectF>("afterSecond");

    const QRectF visible(QPointF(0, 0), QSizeF(kPointerArea));
    QTest::newRow("inside: on and back") << false << false << kTopRect;
    QTest::newRow("on the bar: nothing") << true << false << kTopRect;
    // Moved while maximised, it is maximised no longer: the next
    // double-click maximises again.
    QTest::newRow("moved while maximised") << false << true << visible;
}

void TestCanvasPointer::doubleClickMaximises()
{
    QFETCH(bool, onBar);
    QFETCH(bool, moveBetween);
    QFETCH(QRectF, afterSecond);

    PointerCanvas shown(*m_view);
    Item *item = shown.add(0, kTopRect, SourceType::Picture);
    // The hover makes the area active, so that the bar row has a bar to aim at.
    shown.hover(QPointF(300, 200));
    const QPointF point = onBar ? item->frame().geometry().toolBarRect().topLeft() + QPointF(50, 3) : QPointF(300, 200);
    // Guards the row itself: the chosen point must really be on the bar, or off it, as the row
    // says.
    QCOMPARE(item->frame().geometry().toolBarRect().contains(point), onBar);

    shown.doubleClick(point);
    QCOMPARE(item->isMaximized(), !onBar);
    QCOMPARE(item->itemRect(), onBar ? kTopRect : QRectF(QPointF(0, 0), QSizeF(kPointerArea)));
    if (moveBetween) {
        // A shift of 40 is more than the snap distance of 10, so the item is not pulled straight
        // back to the full canvas.
        shown.drag(QPointF(600, 300), QPointF(560, 300));
        QVERIFY(!item->isMaximized());
    }
    // Keeps the two double-clicks apart, so the second counts as a new one and not as a
    // continuation of the first.
    QTest::qWait(550);
    // The point (300, 200) lies inside the item whether it is maximised, moved by -40 or back at
    // its first place, so it serves for the second double-click too.
    shown.doubleClick(onBar ? item->frame().geometry().toolBarRect().topLeft() + QPointF(50, 3) : QPointF(300, 200));

    QCOMPARE(item->itemRect(), afterSecond);
    // Works because a row ends either at kTopRect or maximised; a row with another final rectangle
    // would need a column of its own.
    QCOMPARE(item->isMaximized(), afterSecond != kTopRect);
}

// The maximise button's click waits 200 ms for a double-click, which
// toggles in its place.
void TestCanvasPointer::maximiseClickThenDoubleClickTogglesOnce()
{
    PointerCanvas shown(*m_view);
    Item *item = shown.add(0, kTopRect, SourceType::Picture);
    shown.hover(QPointF(300, 200));
    const QPointF maximise = controlCentre(item, Item::MaximizeButton);
    shown.hover(maximise);

    shown.click(maximise);
    shown.doubleClick(QPointF(300, 200));
    QVERIFY(item->isMaximized());
    // Longer than the 200 ms wait of the click. If the double-click had not cancelled it, the
    // click would fire in this time and undo the maximising.
    QTest::qWait(350);

    QVERIFY(item->isMaximized());
    QCOMPARE(item->itemRect(), QRectF(QPointF(0, 0), QSizeF(kPointerArea)));

    // Alone, the click toggles once its wait is over.
    QTest::qWait(300);
    shown.hover(QPointF(300, 200));
    // The button is looked up again because maximising has moved the frame and its controls.
    shown.click(controlCentre(item, Item::MaximizeButton));
    // Straight after the click nothing has changed yet; the next line polls until the delayed
    // toggle happens.
    QVERIFY(item->isMaximized());
    QTRY_VERIFY(!item->isMaximized());
    QCOMPARE(item->itemRect(), kTopRect);
}

// A press on a button released beyond the drag distance is no click, and
// leaves nothing behind: a later drag that ends near that press is a move.
void TestCanvasPointer::farReleaseDisarmsTheClick()
{
    PointerCanvas shown(*m_view);
    Item *item = shown.add(0, kTopRect, SourceType::Picture);
    shown.hover(QPointF(300, 200));
    const QPointF maximise = controlCentre(item, Item::MaximizeButton);
    shown.hover(maximise);
    shown.press(maximise);
    // The release is 60 to the right of the press, beyond the drag distance.
    shown.release(maximise + QPointF(60, 0));

    shown.press(QPointF(300, 150));
    // This release is exactly where the first press was. If that press were still remembered, the
    // pair would pass for a click on the button.
    shown.release(maximise);
    // Outlasts the 200 ms wait of a maximise click, so a toggle started by mistake would show in
    // the check below.
    QTest::qWait(300);

    QVERIFY(!item->isMaximized());
}

void TestCanvasPointer::releaseAnnouncesTheRectangleOnce_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("announcements");

    QTest::newRow("click: nothing") << QPointF(300, 200) << 0;
    QTest::newRow("move") << QPointF(400, 260) << 1;
    // A shift of -95 puts the left side at 5, within reach of the canvas edge. The snap must be
    // part of the one announcement, not cause a second.
    QTest::newRow("move that snaps") << QPointF(205, 200) << 1;
}

void TestCanvasPointer::releaseAnnouncesTheRectangleOnce()
{
    QFETCH(QPointF, to);
    QFETCH(int, announcements);

    PointerCanvas shown(*m_view);
    Item *item = shown.add(0, kTopRect, SourceType::Picture);
    QSignalSpy announced(&shown.canvas, &VyoGraphicsScene::sig_updateChannelItemRect);

    if (to == QPointF(300, 200))
        shown.click(to);
    else
        shown.drag(QPointF(300, 200), to);
    // Leaves time for a surplus announcement to arrive, so the count can catch one that is too
    // many as well as one that is missing.
    QTest::qWait(100);

    QCOMPARE(announced.count(), announcements);
    // The spy is empty in the click row, and calling last() on an empty list is not allowed.
    if (announcements == 0)
        return;
    // In the 1280 x 720 reference frame, which this canvas equals.
    QCOMPARE(announced.last().at(2).toRectF(), item->itemRect());
}

void TestCanvasPointer::guidesFollowTheView()
{
    PointerCanvas shown(*m_view);
    shown.add(0, kTopRect, SourceType::Picture);
    QCOMPARE(shown.guide()->benchmarkRect(), QRectF(QPointF(0, 0), QSizeF(kPointerArea)));
    QVERIFY(!shown.guide()->isVisible());

    // The canvas shrinks from 1280 x 720 to 960 x 540, a factor of 0.75. The guide takes the new
    // size and the item scales with it: 100 becomes 75, 400 becomes 300 and 200 becomes 150.
    shown.canvas.resizeAllItemRect(QRect(QPoint(0, 0), kPointerArea), QRect(0, 0, 960, 540), false);

    QCOMPARE(shown.guide()->benchmarkRect(), QRectF(0, 0, 960, 540));
    QCOMPARE(shown.canvas.findChannelItemById(QStringLiteral("ch-0"))->itemRect(), QRectF(75, 75, 300, 150));
}

// The wheel over the active area steps its slide show: down forward, up back.
void TestCanvasPointer::wheelStepsTheActiveSlideShow()
{
    PointerCanvas shown(*m_view);
    Item *item = shown.add(0, kTopRect, SourceType::SinglePageDocument);
    // The test keeps this pointer to read the recorded scripts, and does so before the sources are
    // cleared at the end.
    auto *script = new ScriptLog;
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new LoggedSlides(script)),
                                          SourceType::SinglePageDocument, QStringLiteral("src-0"));
    item->setSlideShowSource(true);
    shown.hover(QPointF(300, 200));
    QVERIFY(item->isItemActive());

    for (int delta : {-120, 120}) {
        // A wheel event carries its position in the coordinates of the widget that receives it,
        // here the viewport, so the scene point has to be mapped first.
        const QPoint at = m_view->mapFromScene(QPointF(300, 200));
        QWheelEvent wheel(at, m_view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The view takes its wheel input through the viewport. sendEvent returns after delivery,
        // so the event can live on the stack and the log can be read right after the loop.
        QApplication::sendEvent(m_view->viewport(), &wheel);
    }

    // The order matters: the delta of -120 comes first and must give the next slide, then +120 the
    // previous one.
    QCOMPARE(script->scripts, (QStringList{QStringLiteral("syncClient.apiNode('gotoNextSlide')"),
                                           QStringLiteral("syncClient.apiNode('gotoPreviousSlide')")}));
    item->clearChannelSources();
}

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// declaration, for the slots to be found and run.
OCUVI_TEST_CLASS(TestCanvasPointer)
#include "tst_canvaspointer.moc"
