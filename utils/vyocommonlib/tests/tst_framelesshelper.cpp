/*
 * Drives FramelessHelper with synthetic mouse events and checks the cursor, the geometry and the
 * rubber bands that result. Each test function and data row gets a new frameless window and helper
 * from init. A typical test sets the helper's switches, calls showWindow to place the window at a
 * fixed geometry and activate the helper on it, then presses, moves and releases. Border width,
 * title height and the corner-area values are shared by the helpers of the process, so they are
 * put back both before and after each row.
 */
#include "widgets/FramelessHelper.h"

#include "TestSuite.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QRubberBand>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// The local points in the data rows are worked out for this size: columns run from 0 to 299 and
// rows from 0 to 199. A change here means new numbers in the tables below.
const QRect kStartGeometry(200, 150, 300, 200);
// Qt::ArrowCursor has the value 0 and the other shapes are positive, so -1 cannot be mistaken for
// a real shape.
constexpr int kNoCursor = -1;

// Window-system moves of the pointer, given in global coordinates, so a
// drag stays right while the window moves under it.
void moveTo(QWidget *widget, const QPoint &global)
{
    // The mapping is done at the moment of the call, against the window's present position. Once a
    // window has gone from (200, 150) to (230, 170), global (380, 190) is local (150, 20) and no
    // longer (180, 40).
    QTest::mouseMove(widget, widget->mapFromGlobal(global));
}

QPoint globalOf(const QWidget *widget, const QPoint &local)
{
    return widget->mapToGlobal(local);
}

// A window keeps Qt::WA_SetCursor after unsetCursor; its cursor is then the arrow.
int cursorOf(const QWidget *widget)
{
    // Two states count as no cursor: none was set, or the one set is the arrow. A test can thus
    // compare with one value before and after the helper has touched the cursor.
    if (!widget->testAttribute(Qt::WA_SetCursor) || widget->cursor().shape() == Qt::ArrowCursor)
        return kNoCursor;
    return int(widget->cursor().shape());
}

QRubberBand *visibleRubberBand()
{
    // Gives the first band that is shown, or null. Hidden bands are passed over, since the helper
    // may keep them between drags.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *band = qobject_cast<QRubberBand *>(widget);
        if (band && band->isVisible())
            return band;
    }
    return nullptr;
}

// Rubber bands are windows of their own, shown or not.
int rubberBandCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<QRubberBand *>(widget) ? 1 : 0;
    return count;
}

// The shared values back at their starting point.
void resetSharedValues()
{
    // The setters write values shared between helpers, so a short-lived instance is enough to
    // reset them for the helpers that live on or come later.
    FramelessHelper helper;
    helper.setBorderWidth(5);
    helper.setTitleHeight(50);
    helper.setRightBottomAreaExtraPix(10);
    helper.setEnabelRightBottomAreaResize(false);
}

} // namespace

// Qt Test runs init and cleanup around each data row as well as around each plain test, so rows
// cannot inherit a window, a helper or its switches from one another.
class TestFramelessHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void edgeCursor_data();
    void edgeCursor();
    void maximisedGetsNoCursor();
    void titleBandMoves_data();
    void titleBandMoves();
    void dragStopsAtTheScreenEdge();
    void borderResizes_data();
    void borderResizes();
    void rubberBandOnResize();
    void missedReleaseEndsTheDrag();
    void sharedValues();
    void takeOverAndGiveBack();
    void widgetDestroyedFirst();

private:
    void showWindow();

    // Declared before the helper, so that an implicit destruction also takes the helper first, as
    // cleanup does.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<FramelessHelper> m_helper;
};

void TestFramelessHelper::init()
{
    // Done here as well as in cleanup, so the first test does not depend on the defaults the
    // helper comes with.
    resetSharedValues();
    m_window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    m_helper = std::make_unique<FramelessHelper>();
}

void TestFramelessHelper::cleanup()
{
    // The helper goes while its window is still alive. The opposite order has a test of its own,
    // widgetDestroyedFirst. Where a test has already emptied one of the pointers, reset does
    // nothing.
    m_helper.reset();
    m_window.reset();
    // Also reached after a failed check, so the 8, 30 and 4 set in sharedValues do not leak into
    // later tests.
    resetSharedValues();
}

// Switches that a test wants in force from the start are set before this call, because the helper
// takes over the window in its last step.
void TestFramelessHelper::showWindow()
{
    m_window->setGeometry(kStartGeometry);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // A window system may apply the geometry some time after show. The tests compare exact
    // positions, so they wait until the window really is where it was put.
    QTRY_COMPARE(m_window->geometry(), kStartGeometry);
    m_helper->activateOn(m_window.get());
}

// With a border of 5 in a 300 by 200 window, the left and top bands take coordinates 0 to 5, the
// right band starts at 300 - 5 = 295 and the bottom one at 200 - 5 = 195. The rows probe the last
// point inside a band and the first one outside.
void TestFramelessHelper::edgeCursor_data()
{
    QTest::addColumn<QPoint>("local");
    QTest::addColumn<QVector<bool>>("directions");   // left, top, right, bottom
    QTest::addColumn<bool>("bottomRightArea");
    QTest::addColumn<int>("cursor");

    const QVector<bool> all{true, true, true, true};
    // Held as int so that the real shapes and kNoCursor fit in the same column.
    const int hor = Qt::SizeHorCursor;
    const int ver = Qt::SizeVerCursor;
    const int fdiag = Qt::SizeFDiagCursor;
    const int bdiag = Qt::SizeBDiagCursor;
    QTest::newRow("on the left border") << QPoint(0, 100) << all << false << hor;
    QTest::newRow("left band, far end") << QPoint(5, 100) << all << false << hor;
    QTest::newRow("past the left band") << QPoint(6, 100) << all << false << kNoCursor;
    QTest::newRow("right band") << QPoint(295, 100) << all << false << hor;
    QTest::newRow("before the right band") << QPoint(294, 100) << all << false << kNoCursor;
    QTest::newRow("top band") << QPoint(150, 5) << all << false << ver;
    QTest::newRow("bottom band") << QPoint(150, 195) << all << false << ver;
    // The point lies on the inner limit of both bands at once, and the corner wins over either
    // single edge.
    QTest::newRow("top-left") << QPoint(5, 5) << all << false << fdiag;
    QTest::newRow("top-right") << QPoint(297, 2) << all << false << bdiag;
    QTest::newRow("bottom-left") << QPoint(2, 197) << all << false << bdiag;
    QTest::newRow("bottom-right") << QPoint(299, 199) << all << false << fdiag;
    QTest::newRow("inside") << QPoint(150, 100) << all << false << kNoCursor;
    QTest::newRow("left switched off") << QPoint(3, 100) << QVector<bool>{false, true, true, true} << false
                                       << kNoCursor;
    // With the left edge switched off, a point in the top-left corner is no longer a corner: the
    // top band alone decides, which gives the vertical cursor.
    QTest::newRow("left off, top-left is top") << QPoint(3, 3) << QVector<bool>{false, true, true, true} << false
                                               << ver;
    // The corner area reaches border plus extra pixels, 5 + 10 = 15, from the far edges: it starts
    // at 300 - 15 = 285 and 200 - 15 = 185.
    QTest::newRow("corner area, 15 from the corner") << QPoint(285, 185) << all << true << fdiag;
    // The corner area has its own switch and works even though the right and bottom edges are both
    // off.
    QTest::newRow("corner area, right and bottom off") << QPoint(285, 185) << QVector<bool>{true, true, false, false}
                                                       << true << fdiag;
    // One column short of 285. Both coordinates have to be in the area, so a matching y of 185 is
    // not enough.
    QTest::newRow("corner area, 16 from the right") << QPoint(284, 185) << all << true << kNoCursor;
    // The same point as above without the area: it is 10 pixels short of both the right and the
    // bottom band, so nothing applies.
    QTest::newRow("corner area off, 15 from the corner") << QPoint(285, 185) << all << false << kNoCursor;
}

void TestFramelessHelper::edgeCursor()
{
    QFETCH(QPoint, local);
    QFETCH(QVector<bool>, directions);
    QFETCH(bool, bottomRightArea);
    QFETCH(int, cursor);

    m_helper->setDragDirection(directions[0], directions[1], directions[2], directions[3]);
    m_helper->setEnabelRightBottomAreaResize(bottomRightArea);
    showWindow();
    // Starts from the middle, clear of every band, so a cursor found after the next move must come
    // from that move.
    QTest::mouseMove(m_window.get(), QPoint(150, 100));
    QCOMPARE(cursorOf(m_window.get()), kNoCursor);
    QTest::mouseMove(m_window.get(), local);
    QCOMPARE(cursorOf(m_window.get()), cursor);

    if (cursor == kNoCursor)
        return;
    // Leaving the border takes the cursor away again.
    QTest::mouseMove(m_window.get(), QPoint(150, 100));
    QCOMPARE(cursorOf(m_window.get()), kNoCursor);
}

// Does not use showWindow, whose fixed geometry would work against the maximised state.
void TestFramelessHelper::maximisedGetsNoCursor()
{
    m_window->setWindowState(Qt::WindowMaximized);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_helper->activateOn(m_window.get());
    // Without this check a platform that ignores the request would fail below for the wrong
    // reason, since (2, 100) and (2, 2) do get cursors in a normal window.
    QVERIFY(m_window->isMaximized());
    QTest::mouseMove(m_window.get(), QPoint(2, 100));
    QCOMPARE(cursorOf(m_window.get()), kNoCursor);
    QTest::mouseMove(m_window.get(), QPoint(2, 2));
    QCOMPARE(cursorOf(m_window.get()), kNoCursor);
}

// A title height of 50 covers rows 0 to 49, hence the pair of presses at 49 and 50. The last two
// rows press at 20, well inside the band, so only the button or the switch can stop the move.
void TestFramelessHelper::titleBandMoves_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<bool>("moves");

    QTest::newRow("last row of the title band") << QPoint(150, 49) << int(Qt::LeftButton) << true << true;
    QTest::newRow("first row below it") << QPoint(150, 50) << int(Qt::LeftButton) << true << false;
    QTest::newRow("right button") << QPoint(150, 20) << int(Qt::RightButton) << true << false;
    QTest::newRow("not movable") << QPoint(150, 20) << int(Qt::LeftButton) << false << false;
}

void TestFramelessHelper::titleBandMoves()
{
    QFETCH(QPoint, press);
    QFETCH(int, button);
    QFETCH(bool, movable);
    QFETCH(bool, moves);

    m_helper->setWidgetMovable(movable);
    showWindow();
    const QPoint start = globalOf(m_window.get(), press);
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(m_window.get(), mouseButton, Qt::NoModifier, press);
    // Two moves in different directions show that the offset is taken from the press and not added
    // up: the window must end at (200 - 40, 150 + 25) = (160, 175), while a sum of both moves
    // would give (190, 195).
    moveTo(m_window.get(), start + QPoint(30, 20));
    moveTo(m_window.get(), start + QPoint(-40, 25));
    // The local point is worked out after the moves. If the window has followed the pointer, this
    // is the pressed point again.
    QTest::mouseRelease(m_window.get(), mouseButton, Qt::NoModifier, m_window->mapFromGlobal(start + QPoint(-40, 25)));

    const QPoint expected = moves ? kStartGeometry.topLeft() + QPoint(-40, 25) : kStartGeometry.topLeft();
    QTRY_COMPARE(m_window->pos(), expected);
    // A press in the title band may move the window but must not resize it.
    QCOMPARE(m_window->size(), kStartGeometry.size());
}

// Dragged far past two edges, the window stops wholly on the screen.
void TestFramelessHelper::dragStopsAtTheScreenEdge()
{
    showWindow();
    // The area without the space reserved for panels and the like, which is the limit the helper
    // is expected to keep to.
    const QRect available = m_window->screen()->availableGeometry();
    const QPoint press(150, 20);
    const QPoint start = globalOf(m_window.get(), press);
    QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, press);
    moveTo(m_window.get(), start + QPoint(30, 20));
    // Far enough to pass the left and bottom edges in one go, so both directions are limited by
    // the same move.
    const QPoint far = start + QPoint(-5000, 5000);
    moveTo(m_window.get(), far);
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, m_window->mapFromGlobal(far));
    // QRect::bottom() is the last row inside, one less than top plus height, hence the + 1. With
    // an available area of 1040 rows from 0, bottom() is 1039 and the window's top must be 1040 -
    // 200 = 840.
    QTRY_COMPARE(m_window->pos(), QPoint(available.left(), available.bottom() + 1 - kStartGeometry.height()));
}

// The dragged edge lands on the pointer itself and does not keep its distance from it. A press at
// column 297 moved by -50 ends at 247; the last column was 299, so the right edge goes in by 52,
// not 50. From the left, 2 - 40 = -38 becomes the new edge.
void TestFramelessHelper::borderResizes_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QRect>("expected");

    const QSize none(0, 0);
    const QRect start = kStartGeometry;
    QTest::newRow("right border inwards") << QPoint(297, 100) << QPoint(-50, 0) << none << true
                                          << start.adjusted(0, 0, -52, 0);
    QTest::newRow("left border outwards") << QPoint(2, 100) << QPoint(-40, 0) << none << true
                                          << start.adjusted(-38, 0, 0, 0);
    // Both edges follow in one drag: 297 - 20 = 277 is 22 short of 299, and 2 + 10 = 12 is the new
    // top. The left and bottom edges stay.
    QTest::newRow("top-right corner") << QPoint(297, 2) << QPoint(-20, 10) << none << true
                                      << start.adjusted(0, 12, -22, 0);
    QTest::newRow("bottom border") << QPoint(150, 197) << QPoint(0, -30) << none << true
                                   << start.adjusted(0, 0, 0, -32);
    // The pointer ends at column 97, which would leave a width of 98, below 200. The window then
    // keeps its whole start geometry; it is not cut down to the minimum.
    QTest::newRow("right border below the minimum width") << QPoint(297, 100) << QPoint(-200, 0) << QSize(200, 100)
                                                          << true << start;
    // The left edge would land at 202 and leave 98 columns. The window must not be pushed to the
    // right either, so its position counts here as much as its size.
    QTest::newRow("left border below the minimum width") << QPoint(2, 100) << QPoint(200, 0) << QSize(200, 100)
                                                         << true << start;
    // The pointer ends at row 197 - 260 = -63, above the window's own top. The height would be
    // negative, and the geometry stays as it was although no minimum is set.
    QTest::newRow("bottom border above the top") << QPoint(150, 197) << QPoint(0, -260) << none << true << start;
    QTest::newRow("not resizable") << QPoint(297, 100) << QPoint(-50, 0) << none << false << start;
}

void TestFramelessHelper::borderResizes()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(QSize, minimum);
    QFETCH(bool, resizable);
    QFETCH(QRect, expected);

    m_window->setMinimumSize(minimum);
    m_helper->setWidgetResizable(resizable);
    // Leaves resizing as the sole way to change the geometry. The press at (297, 2) of the corner
    // row lies in the title band too.
    m_helper->setWidgetMovable(false);
    showWindow();
    const QPoint start = globalOf(m_window.get(), press);
    QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, press);
    moveTo(m_window.get(), start + delta);
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, m_window->mapFromGlobal(start + delta));
    QTRY_COMPARE(m_window->geometry(), expected);
}

// With this switch on, the drag changes the band alone and the window takes the new geometry on
// release.
void TestFramelessHelper::rubberBandOnResize()
{
    m_helper->setRubberBandOnResize(true);
    QVERIFY(m_helper->rubberBandOnResisze());
    showWindow();
    const QPoint start = globalOf(m_window.get(), QPoint(297, 100));
    QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(297, 100));
    // The pointer is used again after the release, so the test also relies on the band being
    // hidden then, not deleted.
    QRubberBand *band = visibleRubberBand();
    QVERIFY(band);
    QCOMPARE(band->geometry(), kStartGeometry);

    moveTo(m_window.get(), start + QPoint(-60, 0));
    // The pointer is at local column 297 - 60 = 237, and 299 - 237 = 62 is what the right edge
    // loses.
    QCOMPARE(band->geometry(), kStartGeometry.adjusted(0, 0, -62, 0));
    QCOMPARE(m_window->geometry(), kStartGeometry);

    // The window has not moved or shrunk yet, so the local point needs no mapping.
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(237, 100));
    QVERIFY(!band->isVisible());
    QTRY_COMPARE(m_window->geometry(), kStartGeometry.adjusted(0, 0, -62, 0));

    // A move from the title band moves the window itself: no rubber band.
    QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    // Bands for moves have a switch of their own, which is off unless set.
    QVERIFY(!visibleRubberBand());
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));

    m_helper->setRubberBandOnResize(false);
    // The window is now 300 - 62 = 238 wide. Column 237 is its last one and lies in the right
    // band, so this press does start a resize, this time without a band.
    QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(237, 100));
    QVERIFY(!visibleRubberBand());
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(237, 100));
}

// A child that takes the press gets the release too; the window must not
// follow the pointer afterwards.
void TestFramelessHelper::missedReleaseEndsTheDrag()
{
    showWindow();
    QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    const QPoint global = globalOf(m_window.get(), QPoint(180, 40));
    // Built by hand to report no pressed button, the state a window sees when the release went
    // elsewhere. Its point is (30, 20) away from the press, so a drag still in progress would move
    // the window.
    QMouseEvent move(QEvent::MouseMove, QPointF(180, 40), QPointF(global), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &move);
    QCOMPARE(m_window->pos(), kStartGeometry.topLeft());
    // Pairs with the press above, so that no button is left down for the tests that follow.
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
}

void TestFramelessHelper::sharedValues()
{
    FramelessHelper other;
    // The getters return unsigned values and QCOMPARE wants the same type on both sides, hence the
    // u suffix.
    QCOMPARE(other.borderWidth(), 5u);
    QCOMPARE(other.titleHeight(), 50u);
    QCOMPARE(other.rightBottomAreaExtraPix(), 10u);
    QVERIFY(!other.enableRightBottomAreaResizeState());

    m_helper->setBorderWidth(8);
    m_helper->setTitleHeight(30);
    m_helper->setRightBottomAreaExtraPix(4);
    m_helper->setEnabelRightBottomAreaResize(true);
    QCOMPARE(other.borderWidth(), 8u);
    QCOMPARE(other.titleHeight(), 30u);
    QCOMPARE(other.rightBottomAreaExtraPix(), 4u);
    QVERIFY(other.enableRightBottomAreaResizeState());

    // Zero is refused by all three setters and the value before it stays, for both helpers.
    other.setBorderWidth(0);
    other.setTitleHeight(0);
    other.setRightBottomAreaExtraPix(0);
    QCOMPARE(m_helper->borderWidth(), 8u);
    QCOMPARE(m_helper->titleHeight(), 30u);
    QCOMPARE(m_helper->rightBottomAreaExtraPix(), 4u);

    // The other helper's windows use the new band at once.
    other.activateOn(m_window.get());
    m_window->setGeometry(kStartGeometry);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::mouseMove(m_window.get(), QPoint(150, 100));
    // Column 8 is the last one of the new band and lies outside the old one of 5, so the cursor
    // proves that the value set through m_helper is in use.
    QTest::mouseMove(m_window.get(), QPoint(8, 100));
    QCOMPARE(cursorOf(m_window.get()), int(Qt::SizeHorCursor));

    // Per-helper switches stay per helper.
    m_helper->setWidgetMovable(false);
    // Both switches are on by default, so a change that reached the other helper would show in the
    // checks below.
    m_helper->setWidgetResizable(false);
    QVERIFY(other.widgetMovable());
    QVERIFY(other.widgetResizable());
    QVERIFY(!other.rubberBandOnMove());
    QVERIFY(!other.rubberBandOnResisze());
}

void TestFramelessHelper::takeOverAndGiveBack()
{
    QWidget plain;
    const Qt::WindowFlags original = plain.windowFlags();
    QVERIFY(!plain.hasMouseTracking());

    m_helper->activateOn(&plain);
    // A second activation must change nothing. If it recorded the state anew, mouse tracking would
    // be noted as on and could not be switched off again; one removeFrom has to undo both calls.
    m_helper->activateOn(&plain);
    QVERIFY(plain.hasMouseTracking());
    QVERIFY(plain.testAttribute(Qt::WA_Hover));
    QCOMPARE(plain.windowFlags(), original);

    // Flags changed while the widget is managed are dropped as well: removeFrom goes back to those
    // found at activation.
    plain.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_helper->removeFrom(&plain);
    QVERIFY(!plain.hasMouseTracking());
    QVERIFY(!plain.testAttribute(Qt::WA_Hover));
    QCOMPARE(plain.windowFlags(), original);

    // Once given back the widget no longer moves.
    m_window->setMouseTracking(true);
    // The window is not managed yet. Removing it must leave alone the mouse tracking that was set
    // by hand.
    m_helper->removeFrom(m_window.get());
    QVERIFY(m_window->hasMouseTracking());
    showWindow();
    m_helper->removeFrom(m_window.get());
    const QPoint start = globalOf(m_window.get(), QPoint(150, 20));
    QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    moveTo(m_window.get(), start + QPoint(30, 30));
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(180, 50));
    // The window has stayed in place, so the release above could use a plain local point.
    QCOMPARE(m_window->pos(), kStartGeometry.topLeft());
}

// A managed window destroyed before its helper: the helper drops it with its
// rubber band and goes on with the others.
void TestFramelessHelper::widgetDestroyedFirst()
{
    showWindow();
    // Has the same geometry as m_window. That does no harm, because the mouse events are sent to a
    // named widget and not to whatever is on top.
    QWidget other(nullptr, Qt::FramelessWindowHint);
    other.setGeometry(kStartGeometry);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTRY_COMPARE(other.geometry(), kStartGeometry);
    m_helper->activateOn(&other);
    m_helper->setRubberBandOnMove(true);
    // One band for each managed window, made as soon as the switch is set and before any drag; the
    // count includes hidden ones.
    QCOMPARE(rubberBandCount(), 2);
    m_window.reset();
    QCOMPARE(rubberBandCount(), 1);
    // Neither moves nor resizes ask for a band now, so the last one has to go.
    m_helper->setRubberBandOnMove(false);
    QCOMPARE(rubberBandCount(), 0);

    const QPoint start = globalOf(&other, QPoint(150, 20));
    QTest::mousePress(&other, Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    moveTo(&other, start + QPoint(30, 30));
    QTest::mouseRelease(&other, Qt::LeftButton, Qt::NoModifier, other.mapFromGlobal(start + QPoint(30, 30)));
    QTRY_COMPARE(other.pos(), kStartGeometry.topLeft() + QPoint(30, 30));
    // The helper goes before the window it still manages, which lives to the end of the function.
    m_helper.reset();

    // The usual owner: the helper is a child of the window it manages and
    // goes with it.
    auto *window = new QWidget(nullptr, Qt::FramelessWindowHint);
    // QPointer becomes null when the object dies, which lets the test see that the window took its
    // child helper along.
    QPointer<FramelessHelper> helper = new FramelessHelper(window);
    helper->activateOn(window);
    helper->setRubberBandOnMove(true);
    QCOMPARE(rubberBandCount(), 1);
    delete window;
    QVERIFY(helper.isNull());
    QCOMPARE(rubberBandCount(), 0);
}

OCUVI_TEST_CLASS(TestFramelessHelper)
#include "tst_framelesshelper.moc"
