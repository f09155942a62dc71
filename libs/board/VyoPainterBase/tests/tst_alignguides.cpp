/*
 * Places items of known geometry on a board, hands GraphicsItemAlignMgr a moving rectangle and
 * checks which guides show, where they run and which offset a snap would take. Edges are numbered
 * 0 to 5 as top, middle, bottom, left, centre and right, and bit n of a mask stands for edge n.
 * Both updateGuides() and computeSnapOffset() search only the visible area set beforehand and find
 * nothing without one. Most tests use a manager of their own; the drag test goes through the
 * view's control, which keeps its own manager up to date.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/view/GraphicsItemAlignMgr.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/utils/QAlignIndicatorItem.h"

#include <QGraphicsScene>
#include <QtTest>

#include <cmath>

using namespace VyoPainterBase;

namespace {

using GuideItems = QList<QPointer<BaseItemData>>;

VyoXUuid guideItemId(int n) { return VyoXUuid(8, 0, 0, quint64(2600 + n)); }

// Puts a finished rectangle on the board. The geometry is updated before the item is added, and
// callers take the edges from its boundingRect() instead of reusing the rectangle they passed.
BaseItemData *guideBox(TestBoard &board, int n, const QRectF &rect)
{
    auto *box = new ItemDataRectangle(ItemTypeRectangle, guideItemId(n), n, 2, Qt::black, {});
    box->startPoint(TestBoard::sample(rect.topLeft()));
    box->addPoints({TestBoard::sample(rect.bottomRight())});
    box->updateGeometry();
    board.controller().addItemData(box);
    return box;
}

// Builds a stroke of three samples, the middle one halfway: from (100, 100) to (200, 100) it
// passes (150, 100).
BaseItemData *guideStroke(TestBoard &board, int n, const QPointF &from, const QPointF &to)
{
    auto *item = new ItemDataTraceline(ItemTypeTraceLine, guideItemId(n), n, 4, Qt::black, {});
    item->startPoint(TestBoard::sample(from));
    item->addPoints({TestBoard::sample((from + to) / 2), TestBoard::sample(to)});
    item->updateGeometry();
    board.controller().addItemData(item);
    return item;
}

// The edges (as an AlignEdge mask) whose guides are shown.
int shownGuides(const GraphicsItemAlignMgr &mgr)
{
    // Top, middle and bottom together give 1 + 2 + 4 = 7, written 0b111 in the tests. An indicator
    // that has left its scene is null and counts as hidden.
    int shown = 0;
    for (int edge = 0; edge < GraphicsItemAlignMgr::kEdgeCount; ++edge) {
        if (mgr.indicator(edge) && mgr.indicator(edge)->isVisible())
            shown |= 1 << edge;
    }
    return shown;
}

// The smallest moving edge not below the threshold away from the candidate.
double atThreshold(double candidateEdge)
{
    // The sum may round to a value whose distance from the candidate is a hair below the
    // threshold, which would still match. Stepping up one representable double at a time ends at
    // the first distance that no longer does.
    double edge = candidateEdge + GraphicsItemAlignMgr::kGuideThreshold;
    while (std::abs(edge - candidateEdge) < GraphicsItemAlignMgr::kGuideThreshold)
        edge = std::nextafter(edge, 1e9);
    return edge;
}

// The position travels only as a global screen point, so it goes through the view's current
// transform. mapFromScene() rounds to whole pixels, so a drag that should meet an edge exactly
// needs whole distances.
VyoXGesturePoint guidePoint(TestBoard &board, const QPointF &scene, VyoXGesturePoint::PointStatus status)
{
    const QPointF global = board.view().viewport()->mapToGlobal(board.view().mapFromScene(scene));
    VyoXGesturePoint made(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
    made.setDeviceType(VyoXGesturePoint::Mouse);
    return made;
}

AlignEdgeOffsets offsetsOf(const QList<double> &six)
{
    // NaN marks an edge without a match.
    AlignEdgeOffsets offsets;
    // Validity is kept apart from the value because 0.0 is a real offset, that of an edge already
    // in line. The list {0.5, NaN} gives edge 0 as valid with 0.5 and edge 1 as invalid with 0.0.
    for (int edge = 0; edge < six.size(); ++edge)
        offsets.edges[edge] = {!std::isnan(six.at(edge)), std::isnan(six.at(edge)) ? 0.0 : six.at(edge)};
    return offsets;
}

} // namespace

// The red guides of a selection drag: which items line up with the moving
// rectangle, where the lines run, their pens and the snap choice.
class TestAlignGuides : public QObject
{
    Q_OBJECT

private slots:
    void edgeMatching_data();
    void edgeMatching();
    void topGuideSpansEveryMatchedItem();
    void dragShowsGuidesAndReleaseHidesThem();
    void pensFollowTheViewScale_data();
    void pensFollowTheViewScale();
    void chooseSnap_data();
    void chooseSnap();
    void snapOffsetOnTheBoard();
    void indicatorLeavingItsScene();
    void shapeMembersStandForTheirGroup();
};

void TestAlignGuides::edgeMatching_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("shown");
    const int top = 1 << 0;
    QTest::newRow("null visible area") << "null" << 0;
    // The comparison is strict: 0.849 still shows the guide, while the distance atThreshold()
    // produces does not.
    QTest::newRow("top 0.849 away") << "near" << top;
    QTest::newRow("top 0.85 away") << "threshold" << 0;
    // The candidate sits above the moving rectangle, whose top touches the candidate's bottom:
    // opposite edges match too.
    QTest::newRow("stacked directly above") << "above" << top;
    // In this row and the two after it the tops are exactly level, so showing nothing means the
    // candidate was skipped, not that it was too far away.
    QTest::newRow("stroke of kind 0") << "stroke" << 0;
    QTest::newRow("item being moved") << "moving" << 0;
    QTest::newRow("outside the visible area") << "offscreen" << 0;
}

void TestAlignGuides::edgeMatching()
{
    QFETCH(QString, setup);
    QFETCH(int, shown);
    TestBoard board;
    BaseItemData *candidate = setup == "stroke" ? guideStroke(board, 1, {100, 100}, {200, 100})
                                                : guideBox(board, 1, QRectF(100, 100, 100, 80));
    const QRectF r = candidate->boundingRect();
    GraphicsItemAlignMgr mgr(board.view().getBoardScene(), board.view().getBoardScene()->getDataMngr());
    // The offscreen area starts at x = 300, while the candidate ends near x = 200.
    if (setup != "null")
        mgr.setVisibleSceneRect(setup == "offscreen" ? QRectF(300, 0, 980, 720) : QRectF(0, 0, 1280, 720));
    if (setup == "moving")
        mgr.setMovingItems({candidate});
    // Far to the right and of another height, so only its top can line up.
    QRectF moving(r.right() + 300, r.top(), 50, r.height() / 3);
    if (setup == "near")
        moving.moveTop(r.top() + 0.849);
    else if (setup == "threshold")
        moving.moveTop(atThreshold(r.top()));
    else if (setup == "above")
        moving.moveTop(r.bottom());
    mgr.updateGuides(moving);
    QCOMPARE(shownGuides(mgr), shown);
    // A hidden guide keeps no line that could be painted.
    for (int edge = 1; edge < GraphicsItemAlignMgr::kEdgeCount; ++edge)
        QCOMPARE(mgr.indicator(edge)->line(), QLineF(-1, -1, 0, 0));
}

// One guide serves every item matched on that edge, so its line has to reach across all of them
// and not just to the nearest.
void TestAlignGuides::topGuideSpansEveryMatchedItem()
{
    TestBoard board;
    BaseItemData *left = guideBox(board, 1, QRectF(100, 100, 100, 80));
    BaseItemData *right = guideBox(board, 2, QRectF(900, 100.5, 60, 200));
    GraphicsItemAlignMgr mgr(board.view().getBoardScene(), board.view().getBoardScene()->getDataMngr());
    mgr.setVisibleSceneRect(QRectF(0, 0, 1280, 720));
    // The top lies 0.3 below the left box's and about 0.2 above the right box's, so both match.
    // With a height of 40 neither its middle nor its bottom comes near an edge.
    const QRectF moving(500, left->boundingRect().top() + 0.3, 80, 40);
    mgr.updateGuides(moving);
    QCOMPARE(shownGuides(mgr), 1);
    const QPointer<QAlignIndicatorItem> top = mgr.indicator(0);
    QCOMPARE(top->scene(), board.view().scene());
    // Items of lower z are painted beneath the guide, so the huge value keeps it visible over the
    // board's content.
    QCOMPARE(top->zValue(), 999999999999999.0);
    QCOMPARE(top->pen().color(), QColor(0xF3, 0x43, 0x36));
    // At the moving rectangle's own top, from the leftmost to the rightmost.
    QCOMPARE(top->line(), QLineF(left->boundingRect().left(), moving.top(), right->boundingRect().right(), moving.top()));

    // The vertical centres line up once the rectangle sits level with the
    // left box: middle and both horizontal edges, then nothing again.
    mgr.updateGuides(QRectF(500, left->boundingRect().top(), 80, left->boundingRect().height()));
    // Masked to the three horizontal guides, the ones this step is about.
    QCOMPARE(shownGuides(mgr) & 0b111, 0b111);
    mgr.updateGuides(QRectF(500, 600, 80, 40));
    QCOMPARE(shownGuides(mgr), 0);
}

void TestAlignGuides::dragShowsGuidesAndReleaseHidesThem()
{
    TestBoard board;
    board.view().resize(1280, 720);
    board.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
    // Fixes the modifier keys to none, so that a key held during the run cannot alter the drag.
    board.view().setModifierSource([] { return Qt::NoModifier; });
    BaseItemData *dragged = guideBox(board, 1, QRectF(100, 400, 100, 80));
    BaseItemData *still = guideBox(board, 2, QRectF(600, 100, 100, 80));
    VyoViewControl &control = *board.view().getViewControl();
    GraphicsItemAlignMgr &mgr = control.alignMgr();
    // Both boxes have the same size, so the distance between their tops is that of their
    // rectangles, 100 - 400 = -300. Moving by it brings top, middle and bottom level at once,
    // while the left and right edges stay 500 apart.
    const double down = still->boundingRect().top() - dragged->boundingRect().top();

    // The press lands on the left edge of the dragged box, at x = 100 between y = 400 and 480.
    control.onPress(guidePoint(board, {100, 440}, VyoXGesturePoint::Start), false);
    control.onMove(guidePoint(board, {150, 430}, VyoXGesturePoint::Move), false);
    QCOMPARE(control.getState(), int(VyoViewControl::StateMoving));
    // The dragged box never lines up with its own start.
    QCOMPARE(shownGuides(mgr), 0);
    // Here the control has set the search area itself, which the tests with their own manager do
    // by hand.
    QVERIFY(mgr.visibleSceneRect().contains(QRectF(0, 0, 1280, 720).adjusted(10, 10, -10, -10)));
    control.onMove(guidePoint(board, {100, 440 + down}, VyoXGesturePoint::Move), false);
    QCOMPARE(shownGuides(mgr), 0b111);
    QCOMPARE(mgr.indicator(0)->line().y1(), control.moveStartRect().top() + down);
    control.onRelease(guidePoint(board, {100, 440 + down}, VyoXGesturePoint::End), false);
    QCOMPARE(shownGuides(mgr), 0);

    // A drag ended from outside hides them too.
    control.onPress(guidePoint(board, {100, 440 + down}, VyoXGesturePoint::Start), false);
    // The second drag starts where the first one left the box. It moves away and back, so the box
    // is level with the still one again and guides are showing when reset() ends the drag.
    control.onMove(guidePoint(board, {150, 450 + down}, VyoXGesturePoint::Move), false);
    control.onMove(guidePoint(board, {100, 440 + down}, VyoXGesturePoint::Move), false);
    QVERIFY(shownGuides(mgr) != 0);
    control.reset();
    QCOMPARE(shownGuides(mgr), 0);
}

// A guide is one unit wide on screen, so its pen is 1 / scale: 2.0 gives 0.5 and 4.0 gives 0.25. A
// vertical line's thickness runs along x and follows the x scale; a horizontal line's follows y.
// Scales of 0 and 0.05 fall back to 1.0, which avoids a division by zero and very thick lines.
void TestAlignGuides::pensFollowTheViewScale_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("verticalWidth");
    QTest::addColumn<double>("horizontalWidth");
    QTest::newRow("2.0 and 0.05") << 2.0 << 0.05 << 0.5 << 1.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 1.0 << 1.0;
    QTest::newRow("0.5 and 4") << 0.5 << 4.0 << 2.0 << 0.25;
}

void TestAlignGuides::pensFollowTheViewScale()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, verticalWidth);
    QFETCH(double, horizontalWidth);
    TestBoard board;
    GraphicsItemAlignMgr mgr(board.view().getBoardScene(), board.view().getBoardScene()->getDataMngr());
    mgr.setViewScale(x, y);
    for (int edge = 0; edge < GraphicsItemAlignMgr::kEdgeCount; ++edge)
        QCOMPARE(mgr.indicator(edge)->pen().widthF(), edge < 3 ? horizontalWidth : verticalWidth);

    // The board's own guides follow its view's zoom.
    board.view().scale = x;
    // The assignment above only stores the number; this call has to follow for the new scale to
    // reach the pens.
    board.view().resetRatio();
    const GraphicsItemAlignMgr &own = board.view().getViewControl()->alignMgr();
    QCOMPARE(own.indicator(5)->pen().widthF(), verticalWidth);
}

void TestAlignGuides::chooseSnap_data()
{
    const double none = std::nan("");
    QTest::addColumn<QList<double>>("offsets");
    QTest::addColumn<int>("verticalEdge");
    QTest::addColumn<double>("verticalOffset");
    QTest::addColumn<int>("horizontalEdge");
    QTest::addColumn<double>("horizontalOffset");
    // Offsets in edge order: top, middle, bottom, left, centre, right.
    QTest::newRow("near top beats far centre") << QList<double>{0.5, 2.0, none, none, none, none} << 1 << 0.5 << 0
                                               << 0.0;
    QTest::newRow("far centre beats far top") << QList<double>{1.0, 2.0, none, none, none, none} << 2 << 2.0 << 0
                                              << 0.0;
    QTest::newRow("equal sides take the last") << QList<double>{-0.4, none, 0.4, 1.5, none, -1.5} << 4 << 0.4
                                               << 32 << -1.5;
    // On the horizontal axis the centre at 0.6 wins although the left edge at -0.3 is nearer,
    // because both count as near. On the vertical axis both sides are far and there is no centre,
    // so 2.0 beats -2.5.
    QTest::newRow("strictly nearer first side") << QList<double>{2.0, none, -2.5, -0.3, 0.6, none} << 1 << 2.0
                                                << 16 << 0.6;
    QTest::newRow("near side beats far centre") << QList<double>{none, 2.5, -0.84, none, none, 2.9} << 4 << -0.84
                                                << 32 << 2.9;
    // Without a match both the edge and the offset are 0, so a caller has to look at the edge to
    // tell this from an exact alignment.
    QTest::newRow("nothing valid") << QList<double>{none, none, none, none, none, none} << 0 << 0.0 << 0 << 0.0;
}

void TestAlignGuides::chooseSnap()
{
    QFETCH(QList<double>, offsets);
    AlignSnapResult result;
    GraphicsItemAlignMgr::chooseSnap(offsetsOf(offsets), result);
    QTEST(result.verticalEdge, "verticalEdge");
    QTEST(result.verticalOffset, "verticalOffset");
    QTEST(result.horizontalEdge, "horizontalEdge");
    QTEST(result.horizontalOffset, "horizontalOffset");
}

// An offset is the distance the moving rectangle must travel, the item's edge minus its own.
// Snapping reaches further than the guides: 2 and 2.5 units match here, although neither would
// show a line.
void TestAlignGuides::snapOffsetOnTheBoard()
{
    TestBoard board;
    BaseItemData *box = guideBox(board, 1, QRectF(100, 100, 100, 80));
    const QRectF r = box->boundingRect();
    GraphicsItemAlignMgr mgr(board.view().getBoardScene(), board.view().getBoardScene()->getDataMngr());
    AlignSnapResult result;
    // Nothing to search before an area is set.
    mgr.computeSnapOffset(r.translated(2, 2), result, 0b111111);
    QCOMPARE(result.verticalEdge, 0);
    mgr.setVisibleSceneRect(QRectF(0, 0, 1280, 720));
    // 2 units off in both axes: the centres win over the equally far sides.
    const QRectF moving = r.translated(2, -2);
    mgr.computeSnapOffset(moving, result, 0b111111);
    QCOMPARE(result.verticalEdge, int(AlignEdgeVerticalCenter));
    QCOMPARE(result.verticalOffset, 2.0);
    QCOMPARE(result.horizontalEdge, int(AlignEdgeHorizontalCenter));
    QCOMPARE(result.horizontalOffset, -2.0);
    // Edges outside the mask are not considered; bottom alone against the
    // top of the box just below (opposite edge).
    mgr.computeSnapOffset(QRectF(r.left() + 20, r.top() - 42.5, 30, 40), result, AlignEdgeBottom | AlignEdgeRight);
    // The bottom edge is at r.top() - 42.5 + 40, which is 2.5 above the box, so moving down by 2.5
    // closes the gap. The right edge is 50 from the box's left side, too far to match.
    QCOMPARE(result.verticalEdge, int(AlignEdgeBottom));
    QCOMPARE(result.verticalOffset, 2.5);
    QCOMPARE(result.horizontalEdge, 0);
    // A guide is never shown by the snap computation.
    QCOMPARE(shownGuides(mgr), 0);
}

// Removing an item from a scene hands it to the caller, so the manager has to forget the indicator
// at once, yet still dispose of it if the caller does not.
void TestAlignGuides::indicatorLeavingItsScene()
{
    TestBoard board;
    const QRectF r = guideBox(board, 1, QRectF(100, 100, 100, 80))->boundingRect();
    const QRectF level(500, r.top(), 50, r.height());
    QGraphicsScene *scene = board.view().scene();
    GraphicsItemAlignMgr mgr(board.view().getBoardScene(), board.view().getBoardScene()->getDataMngr());
    mgr.setVisibleSceneRect(QRectF(0, 0, 1280, 720));

    // Taken out and deleted by the caller at once: no second delete later.
    QPointer<QAlignIndicatorItem> right = mgr.indicator(5);
    scene->removeItem(right);
    QVERIFY(!mgr.indicator(5));
    delete right.data();
    // Deferred deletes are not carried out by themselves here, as the test does not return to an
    // event loop. Sending them by hand would expose a delete still pending for the object just
    // freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The top one still there: a missing slot stays missing.
    mgr.updateGuides(level);
    QVERIFY(!mgr.indicator(5));

    // Taken out and left: it goes later; without a top one, all come back.
    QPointer<QAlignIndicatorItem> top = mgr.indicator(0);
    scene->removeItem(top);
    QVERIFY(!mgr.indicator(0));
    QVERIFY(top);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!top);
    // The missing top indicator makes the manager build the whole set again, which also brings
    // back the right one lost earlier.
    mgr.updateGuides(level);
    for (int edge = 0; edge < GraphicsItemAlignMgr::kEdgeCount; ++edge)
        QCOMPARE(mgr.indicator(edge)->scene(), scene);
    QCOMPARE(shownGuides(mgr), 0b111);
}

// The order of the list is kept. The first stroke becomes its group, the second adds no repeat of
// that group, and the null entry is dropped. Only groups are merged: the plain box listed twice
// stays twice.
void TestAlignGuides::shapeMembersStandForTheirGroup()
{
    TestBoard board;
    BaseItemData *s1 = guideStroke(board, 1, {100, 100}, {200, 100});
    BaseItemData *s2 = guideStroke(board, 2, {200, 100}, {150, 200});
    BaseItemData *plain = guideBox(board, 3, QRectF(400, 400, 50, 50));
    BaseItemData *orphan = guideStroke(board, 4, {600, 100}, {700, 100});
    // Marked as a group member but belonging to no group, this stroke has nothing to stand for it
    // and is left out of the result.
    orphan->setInShapeGroup(true);
    ItemDataShapeGroup group(ItemTypeShapeGroup, guideItemId(10), 10, 4, Qt::black);
    group.setItems({s1, s2});
    // Resolving groups works from the items alone, so the manager needs neither a scene nor a data
    // manager here.
    GraphicsItemAlignMgr mgr(nullptr, nullptr);
    QCOMPARE(mgr.resolveShapeGroups({s1, nullptr, plain, s2, plain, orphan}),
             (GuideItems{&group, plain, plain}));
}

OCUVI_TEST_CLASS(TestAlignGuides)
#include "tst_alignguides.moc"
