/*
 * Exercises where the circle bar puts itself: dragging, docking at a screen edge, animated moves,
 * folding when idle, and the places of the widgets that follow it. Most tests build a Menu, which
 * shows a bar at a chosen global point and feeds it mouse events given in global positions, then
 * read back the window position, the model and the border state. Time is not waited for where it
 * can be driven: animations run on a manual clock and the idle timer's signal is emitted by hand.
 * The two-screen test starts itself again in a child process on a private X server.
 */
#include "VyoBasicWidgets/CircleBarWidget/CircleBarPlacement.h"
#include "VyoBasicWidgets/CircleBarWidget/CircleBarWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/ShrinkCircleWidget.h"

#include "ManualAnimationClock.h"
#include "PrivateXServer.h"
#include "ShrinkCircleTestAccess.h"
#include "SignalValues.h"
#include "TestSuite.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

// Screen positions are derived from the primary screen's geometry where an edge matters, so those
// tests do not depend on one resolution. Inner points such as (600, 500) do assume that the screen
// is large enough.
class TestCircleBarDocking : public QObject
{
    Q_OBJECT

private slots:
    void dragNeedsMoreThanTenPixels();
    void dragOnlyFromTheInnerRing();
    void dragOffScreenIgnored();
    void dragToAnEdgeDocks_data();
    void dragToAnEdgeDocks();
    void borderAdjustKeepsTheWindowOnScreen();
    void animatedMoves();
    void idleCollapse();
    void followWidgetsAndHandUp();
    void offEveryScreen();
    void secondScreen();
};

namespace {

QRect screenGeometry()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// A shown menu whose ring centre is at the global point.
struct Menu
{
    // The type is set and the widget shown before the move, because the centre is worked out from
    // the size the widget has at that time.
    explicit Menu(const QPoint &centre)
    {
        widget.setCircleType(CIRCLE_FULL);
        widget.show();
        moveCentreTo(centre);
    }
    void moveCentreTo(const QPoint &centre) { widget.move(centre - widget.rect().center()); }
    // Uses the same rounded rect().center() as moveCentreTo, so the two agree to the pixel even
    // for an even width, where the true middle lies between two pixels.
    QPoint centre() const { return widget.mapToGlobal(widget.rect().center()); }
    // Drives the bar by global positions.
    void mouse(QEvent::Type type, const QPoint &global)
    {
        // The local point is worked out anew for each event, since an earlier move may have
        // shifted the window under the same global point.
        const QPoint local = widget.mapFromGlobal(global);
        // Follows Qt's convention: a move has no causing button but left is held, and a release
        // names left while no button is held any more.
        QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    CircleBarWidget widget{1.0, nullptr};
};

} // namespace

// The threshold is a distance, not a value per axis. (6, 8) is exactly 10 pixels away and does not
// move the bar; (7, 8) is about 10.6 away and does, and the bar then takes up the whole offset,
// without losing the first 10 pixels.
void TestCircleBarDocking::dragNeedsMoreThanTenPixels()
{
    Menu menu(QPoint(600, 500));
    QVERIFY(QTest::qWaitForWindowExposed(&menu.widget));
    const QPoint start = menu.centre();
    menu.mouse(QEvent::MouseButtonPress, start);
    menu.mouse(QEvent::MouseMove, start + QPoint(6, 8));
    QCOMPARE(menu.centre(), start);
    menu.mouse(QEvent::MouseMove, start + QPoint(7, 8));
    QCOMPARE(menu.centre(), start + QPoint(7, 8));
    // Once moving, every step follows.
    menu.mouse(QEvent::MouseMove, start + QPoint(8, 8));
    QCOMPARE(menu.centre(), start + QPoint(8, 8));
    menu.mouse(QEvent::MouseButtonRelease, start + QPoint(8, 8));
    // The helper still reports the left button as held in this move, so it is the release seen
    // before it that has to end the drag.
    menu.mouse(QEvent::MouseMove, start + QPoint(60, 8));
    QCOMPARE(menu.centre(), start + QPoint(8, 8));
}

void TestCircleBarDocking::dragOnlyFromTheInnerRing()
{
    Menu menu(QPoint(600, 500));
    const QPoint start = menu.centre();
    // 80 pixels from the centre lies outside the inner ring's radius of 60. The following move
    // covers 40 pixels, well over the threshold, so the starting point is what prevents the drag.
    menu.mouse(QEvent::MouseButtonPress, start + QPoint(80, 0));
    menu.mouse(QEvent::MouseMove, start + QPoint(120, 0));
    QCOMPARE(menu.centre(), start);
}

void TestCircleBarDocking::dragOffScreenIgnored()
{
    const QRect s = screenGeometry();
    // The centre starts 30 pixels above the bottom, so a move of 100 down would put it 70 below
    // the screen. Such a step is dropped as a whole, not cut off at the edge.
    Menu menu(QPoint(s.center().x(), s.bottom() - 30));
    const QPoint start = menu.centre();
    menu.mouse(QEvent::MouseButtonPress, start);
    menu.mouse(QEvent::MouseMove, start + QPoint(0, 100));
    QCOMPARE(menu.centre(), start);
    // The press is still on: a move back on screen drags.
    menu.mouse(QEvent::MouseMove, start + QPoint(0, -40));
    QCOMPARE(menu.centre(), start + QPoint(0, -40));
}

void TestCircleBarDocking::dragToAnEdgeDocks_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("left") << false;
    QTest::newRow("right") << true;
}

// Starts 200 pixels from the edge and drags the centre to 15 pixels from it, which docks the bar
// during the move, before any release. Docking is reported once, folds the bar to its shrink form
// and puts the window flush with the screen edge.
void TestCircleBarDocking::dragToAnEdgeDocks()
{
    QFETCH(bool, right);
    const QRect s = screenGeometry();
    Menu menu(QPoint(right ? s.right() - 200 : s.left() + 200, s.center().y()));
    QSignalSpy state(&menu.widget, &CircleBarWidget::showStateChange);
    const QPoint start = menu.centre();
    menu.mouse(QEvent::MouseButtonPress, start);
    // The right edge is written as x + width because QRect::right() is one less than that.
    const QPoint edge(right ? s.x() + s.width() - 15 : s.x() + 15, start.y());
    menu.mouse(QEvent::MouseMove, edge);
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.first().at(0).toBool(), true);
    QVERIFY(menu.widget.isBorderModel());
    QCOMPARE(int(menu.widget.getModel()), int(MODEL_SHRINK));
    QCOMPARE(int(menu.widget.getBorderDirection()), right ? int(BORDER_RIGHT) : int(BORDER_LEFT));
    QCOMPARE(menu.widget.x(), right ? s.x() + s.width() - menu.widget.width() : s.x());
    QVERIFY(ShrinkCircleTestAccess::isDocked(*menu.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))));
    // Docked by a drag, the follow widgets stand in a column.
    QCOMPARE(qobject_cast<QBoxLayout *>(menu.widget.findChild<QWidget *>(QStringLiteral("followContainer"))->layout())->direction(),
             QBoxLayout::TopToBottom);
    // Docked, the ring does not drag; the shrink form's click undocks.
    const QPoint docked = menu.widget.pos();
    menu.mouse(QEvent::MouseMove, edge + QPoint(0, 100));
    QCOMPARE(menu.widget.pos(), docked);
    // Emitting the shrink form's signal stands for a click on it. Undocking reports a second state
    // change.
    emit menu.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))->showToolbar(false);
    QVERIFY(!menu.widget.isBorderModel());
    QCOMPARE(state.count(), 2);
}

void TestCircleBarDocking::borderAdjustKeepsTheWindowOnScreen()
{
    const QRect s = screenGeometry();
    Menu menu(QPoint(500, s.bottom() - 20));
    menu.widget.borderAdjust(BORDER_LEFT);
    // The centre is 20 pixels above the bottom, so the lower half of the window would hang off the
    // screen. Docking sets x to the edge and also pulls y back until the window fits.
    QCOMPARE(menu.widget.pos(), QPoint(s.x(), s.bottom() - menu.widget.height()));
    QCOMPARE(menu.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))->x(), 0);
    menu.moveCentreTo(QPoint(500, s.top() - 100));
    menu.widget.borderAdjust(BORDER_RIGHT);
    QCOMPARE(menu.widget.pos(), QPoint(s.x() + s.width() - menu.widget.width(), s.top()));
    // Within the window the shrink form sits at the side that touches the screen edge: at 0 on the
    // left, and 36 pixels before the window's right side on the right.
    QCOMPARE(menu.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))->x(), int(menu.widget.width() - 36));
}

void TestCircleBarDocking::animatedMoves()
{
    // Animations advance by advanceBy and not by real time, so the states halfway can be checked
    // exactly.
    ManualAnimationClock clock;
    const QRect s = screenGeometry();
    Menu menu(QPoint(700, 500));
    // False selects the left edge. The bar is not docked after 100 ms and is docked once 250 ms
    // have passed, so docking belongs to the end of the move.
    menu.widget.adjustToBorder(false);
    clock.advanceBy(100);
    QVERIFY(!menu.widget.isBorderModel());
    clock.advanceBy(150);
    QTRY_VERIFY(menu.widget.isBorderModel());
    QCOMPARE(int(menu.widget.getBorderDirection()), int(BORDER_LEFT));

    Menu second(QPoint(700, 500));
    const auto moveAnimation = [&second] {
        // Searches direct children only, so an animation owned by a widget inside the bar is not
        // picked up. It gives null until the first move has been asked for.
        return second.widget.findChild<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    };
    QVERIFY(!moveAnimation());
    second.widget.adjustPositionByPos(QPoint(900, 600));
    QPropertyAnimation *animation = moveAnimation();
    QVERIFY(animation);
    QCOMPARE(animation->duration(), 500);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::InOutQuint);
    clock.advanceBy(100);
    // A new target during a move reuses the running animation. After 100 of 500 ms the duration
    // may be at most the 400 left, and the curve changes to one that does not start slowly again.
    second.widget.adjustPositionByPos(QPoint(10, 600));
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutQuad);
    QVERIFY(animation->duration() <= 400);
    clock.advanceBy(500);
    // The target is kept the centre disc's radius inside the screen; the
    // window's corner goes to it less 141 on both axes.
    const QPoint target(s.x() + 20, 600);
    // With a screen starting at 0, the requested x of 10 becomes 20 and the corner ends at (20 -
    // 141, 600 - 141) = (-121, 459). The window may thus reach past the edge while its centre disc
    // stays visible.
    QTRY_COMPARE(second.widget.pos(), target + QPoint(9 - 150, 9 - 150));
}

void TestCircleBarDocking::idleCollapse()
{
    Menu menu(QPoint(600, 500));
    QTimer *idle = menu.widget.findChild<QTimer *>(QStringLiteral("hideTimer"));
    QCOMPARE(idle->interval(), 60000);
    QVERIFY(idle->isActive());
    // Emits the timer's signal at once instead of waiting out the 60 seconds. The first timeout
    // folds the bar to the capsule with its detail shown, the second folds the detail away too.
    QMetaObject::invokeMethod(idle, "timeout");
    QCOMPARE(int(menu.widget.getModel()), int(MODEL_SHRINK));
    QVERIFY(menu.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))->isVisible());
    QVERIFY(ShrinkCircleTestAccess::isDetailShown(*menu.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))));
    QMetaObject::invokeMethod(idle, "timeout");
    QVERIFY(!ShrinkCircleTestAccess::isDetailShown(*menu.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))));
    // Unread messages keep the capsule open.
    menu.widget.chatCountChange(5);
    QVERIFY(ShrinkCircleTestAccess::isDetailShown(*menu.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))));
    QCOMPARE(int(menu.widget.getModel()), int(MODEL_SHRINK));
    QVERIFY(menu.widget.findChild<ChatNumberWidget *>(QStringLiteral("chatNumberWidget"))->isVisible());
}

void TestCircleBarDocking::followWidgetsAndHandUp()
{
    Menu menu(QPoint(600, 400));
    // Placing the widgets in the container's layout makes them its children, so they are deleted
    // with the menu and not here.
    auto *first = new QWidget;
    first->setFixedSize(40, 20);
    auto *newest = new QWidget;
    newest->setFixedSize(30, 20);
    menu.widget.addFollowWidget(first);
    menu.widget.addFollowWidget(newest);
    QWidget *container = menu.widget.findChild<QWidget *>(QStringLiteral("followContainer"));
    auto *row = qobject_cast<QBoxLayout *>(container->layout());
    QCOMPARE(row->itemAt(0)->widget(), newest);
    QCOMPARE(row->direction(), QBoxLayout::LeftToRight);
    // 40 + 30 gives 70, so the layout adds no spacing or margins. The size is polled because
    // layouts are applied when events are processed.
    QTRY_COMPARE(container->size(), QSize(70, 20));
    // Below the inner ring, centred.
    const QPoint c = menu.widget.rect().center();
    // -35 is half of the 70 wide container, which centres it; 60 is the inner ring's radius and 11
    // the gap below it.
    QTRY_COMPARE(container->pos(), c + QPoint(-35, 60 + 11));
    // Carried along with the menu.
    menu.moveCentreTo(QPoint(700, 450));
    QCOMPARE(menu.widget.getFollowContainerPos(), menu.widget.mapToGlobal(container->pos()));
    QCOMPARE(container->mapToGlobal(QPoint()), menu.widget.mapToGlobal(c + QPoint(-35, 60 + 11)));

    QWidget list;
    list.resize(200, 300);
    menu.widget.setHandupWidget(&list);
    menu.widget.setModel(MODEL_TOOL);
    QPoint pos;
    Qt::ArrowType arrow = Qt::NoArrow;
    // The place of the list depends on the model and on the room beside the bar. In MODEL_TOOL the
    // point is 105 left of the centre, the outer ring's edge, and the arrow points right, back at
    // the bar.
    menu.widget.getHandUpPosInfo(pos, arrow);
    QCOMPARE(arrow, Qt::RightArrow);
    QCOMPARE(pos, menu.centre() - QPoint(105, 0));
    // With the centre 250 from the left edge and an offset of 70, just 180 pixels remain for a
    // list 200 wide, so it goes to the right side with the arrow turned round.
    menu.moveCentreTo(QPoint(screenGeometry().x() + 250, 450));
    menu.widget.setModel(MODEL_NORMAL);
    menu.widget.getHandUpPosInfo(pos, arrow);
    QCOMPARE(arrow, Qt::LeftArrow);
    QCOMPARE(pos, menu.centre() + QPoint(70, 0));
    QCOMPARE(list.size(), QSize(200, 300));
}

void TestCircleBarDocking::offEveryScreen()
{
    const QRect primary = screenGeometry();
    // A point on no screen falls back to the primary screen's geometry, so placement has a
    // rectangle to work with.
    QCOMPARE(CircleBarPlacement::screenRect(QPoint(-50000, -50000)), primary);
    QCOMPARE(CircleBarPlacement::screenRect(primary.center()), primary);
    Menu menu(QPoint(-50000, -50000));
    menu.widget.borderAdjust(BORDER_RIGHT);
    QVERIFY(primary.contains(menu.widget.geometry().topLeft()));
    menu.moveCentreTo(QPoint(-50000, -50000));
    QMetaObject::invokeMethod(menu.widget.findChild<QTimer *>(QStringLiteral("hideTimer")), "timeout");
    // No result is compared after this call or the timeout before it; the test asks that both
    // return with the bar far off the desktop.
    menu.widget.adjustPositionByPos(QPoint(-50000, 300));
}

// On a display of two screens side by side: the bar docks at the left edge of
// the screen it is on, not of the whole desktop.
void TestCircleBarDocking::secondScreen()
{
    // A Qt application picks its display when it starts, so the parent cannot switch. It starts
    // the server, runs this same test in a child with DISPLAY set, and returns; the checks below
    // run in the child.
    if (!TestSuite::inChild()) {
        PrivateXServer server({}, PrivateXServer::Screens::Two);
        const QString display = server.waitDisplay();
        QVERIFY(!display.isEmpty());
        QVERIFY_CHILD(TestSuite::runInChild("TestCircleBarDocking", "secondScreen",
                                            {QStringLiteral("DISPLAY=") + display}));
        return;
    }
    QCOMPARE(QGuiApplication::screens().size(), 2);
    const QRect other = QGuiApplication::screens().at(1)->geometry();
    QCOMPARE(other, QRect(1920, 0, 1280, 720));
    Menu menu(other.center());
    menu.widget.borderAdjust(BORDER_LEFT);
    // The expected x is 1920, the second screen's left edge, not 0.
    QCOMPARE(menu.widget.x(), other.x());
}

OCUVI_TEST_CLASS(TestCircleBarDocking)
#include "tst_circlebardocking.moc"
