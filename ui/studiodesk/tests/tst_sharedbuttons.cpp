// The studio's small buttons: the tool-tip button (text by state, place,
// hiding on leave) and the rotating chalk and close buttons (one turn at a
// time, the disc under the circular look only, the style back afterwards).
#include "studiodesk/ChalkRotateButton.h"
#include "studiodesk/CloseAnimationButton.h"
#include "studiodesk/CommonTooltipButton.h"

#include "TestSuite.h"
#include "ToolTipProbe.h"

#include <QPropertyAnimation>
#include <QtTest>

namespace {

// Gives the tests a handle on the running turn, so they can jump to a moment with setCurrentTime()
// instead of sleeping. findChild returns the first match, so this relies on the button owning a
// single property animation.
QPropertyAnimation *turnOf(QWidget *button)
{
    return button->findChild<QPropertyAnimation *>();
}

// The margin of 5 per channel allows for rounding in painting. Alpha is checked too, so a
// see-through pixel does not pass as white.
bool isWhite(const QColor &colour)
{
    return colour.red() > 250 && colour.green() > 250 && colour.blue() > 250 && colour.alpha() > 250;
}

} // namespace

class TestSharedButtons : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void tooltipText_data();
    void tooltipText();
    void tooltipPlaceAndLeave();
    void chalkTurnsOnce_data();
    void chalkTurnsOnce();
    void chalkLooks();
    void closeButtonTurn();
};

// The tool tip is one shared instance, so a text left showing by one row could be mistaken for the
// next row's.
void TestSharedButtons::cleanup()
{
    QCustomToolTip::hideText();
}

void TestSharedButtons::tooltipText_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::newRow("normal") << false << true << "Record";
    QTest::newRow("checked") << true << true << "Stop";
    QTest::newRow("disabled") << false << false << "Unavailable";
    // Being checked wins over being disabled: the button still says "Stop".
    QTest::newRow("checked and disabled") << true << false << "Stop";
}

void TestSharedButtons::tooltipText()
{
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    CommonTooltipButton button(QStringLiteral("Record"), QStringLiteral("Stop"), QStringLiteral("Unavailable"));
    // Must precede setChecked(), which has no effect on a button that is not checkable.
    button.setCheckable(true);
    button.setChecked(checked);
    button.setEnabled(enabled);
    button.resize(40, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(toolTipAfterEnter(&button), text);
}

void TestSharedButtons::tooltipPlaceAndLeave()
{
    QWidget window;
    window.resize(400, 300);
    auto *button = new CommonTooltipButton(QStringLiteral("Record"), QStringLiteral("Stop"), QString(), &window);
    button->setGeometry(180, 200, 40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(toolTipAfterEnter(button), QStringLiteral("Record"));
    QCustomToolTip *tip = QCustomToolTip::instance();
    // Centred over the button, its top 30 px above the button's top.
    const QPoint anchor = button->mapToGlobal(QPoint(20, -30));
    // pos() is the tip's top-left corner, hence half its width is subtracted: a tip 80 wide starts
    // 40 px left of the button's middle.
    QCOMPARE(tip->pos(), QPoint(anchor.x() - tip->width() / 2, anchor.y()));
    leave(button);
    QVERIFY(!tip->isVisible());

    // Shown without arming, leaving keeps it.
    button->updateToolTip(false);
    QVERIFY(tip->isVisible());
    leave(button);
    QVERIFY(tip->isVisible());
}

// Both looks end at 0 but come from opposite sides, -135 and 135. The circular one is also the
// checkable one, which the test derives from the same flag.
void TestSharedButtons::chalkTurnsOnce_data()
{
    QTest::addColumn<bool>("square");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("from");
    QTest::newRow("square") << true << QSize(36, 36) << -135;
    QTest::newRow("circular") << false << QSize(32, 32) << 135;
}

// A second start while turning changes nothing; the turn ends by itself.
void TestSharedButtons::chalkTurnsOnce()
{
    QFETCH(bool, square);
    QFETCH(QSize, size);
    QFETCH(int, from);
    ChalkRotateButton button(square);
    QCOMPARE(button.size(), size);
    QCOMPARE(button.isCheckable(), !square);
    QPropertyAnimation *turn = turnOf(&button);
    QVERIFY(turn);
    QCOMPARE(turn->duration(), 300);
    button.startRotateAnimation();
    QVERIFY(button.isTurning());
    QCOMPARE(turn->startValue().toInt(), from);
    QCOMPARE(turn->endValue().toInt(), 0);
    // Jumps to the middle of the 300 ms. A running animation advances through the event loop, and
    // none runs before the comparison, so an unchanged 150 shows that the second start was
    // ignored; a restart would read 0.
    turn->setCurrentTime(150);
    button.startRotateAnimation();
    QCOMPARE(turn->currentTime(), 150);
    QTRY_VERIFY(!button.isTurning());
    QCOMPARE(button.property("rotate").toInt(), 0);
}

// The circular look turns on a white disc; the square one on nothing.
void TestSharedButtons::chalkLooks()
{
    for (bool square : {true, false}) {
        QWidget backdrop;
        backdrop.setStyleSheet(QStringLiteral("background:#202020;"));
        backdrop.resize(60, 60);
        auto *button = new ChalkRotateButton(square, &backdrop);
        button->move(10, 10);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        // The point lies 3 px inside the button's left edge at half its height. For the circular
        // button, 32 px high and placed at (10, 10), that is (13, 26), where the disc shows during
        // the turn.
        const QPoint nearRim(10 + 3, 10 + button->height() / 2);
        QVERIFY(!isWhite(backdrop.grab().toImage().pixelColor(nearRim)));
        button->startRotateAnimation();
        // Moves the turn to a fixed moment in which the disc must be painted, whatever the speed
        // of the machine.
        turnOf(button)->setCurrentTime(100);
        QCOMPARE(isWhite(backdrop.grab().toImage().pixelColor(nearRim)), !square);
        button->setButtonStyle(QStringLiteral("a.svg"), QStringLiteral("b.svg"), QStringLiteral("c.svg"),
                               QStringLiteral("unused.svg"));
        // Of the four pictures, the second belongs to the checked rule, while the fourth must not
        // appear in the style at all.
        QVERIFY(!button->styleSheet().contains(QLatin1String("unused.svg")));
        QVERIFY(button->styleSheet().contains(QLatin1String("QToolButton:checked{border:none; border-radius: 0px;"
                                                            " background:transparent; image:url(b.svg);}")));
    }
}

void TestSharedButtons::closeButtonTurn()
{
    QWidget backdrop;
    backdrop.resize(60, 60);
    auto *button = new CloseAnimationButton(&backdrop);
    button->move(10, 10);
    backdrop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
    QCOMPARE(button->size(), QSize(32, 32));
    // Taken before the turn begins, as the picture to compare the turned cross with.
    const QImage still = button->grab().toImage();

    // The event is sent directly, so the turn starts no matter where the real mouse pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    QPropertyAnimation *turn = turnOf(button);
    QVERIFY(button->isTurning());
    QCOMPARE(turn->endValue().toInt(), -180);
    turn->setCurrentTime(75);
    // Leaving and entering again within the turn does not restart it.
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(button, &leaveEvent);
    QApplication::sendEvent(button, &enter);
    QCOMPARE(turn->currentTime(), 75);
    // A quarter through, the cross stands upright: the button paints it, not its style.
    const auto isTurningBlue = [](const QColor &colour) { return colour.blue() > colour.red() + 80; };
    // A quarter of the way to -180 is -45 degrees, which sets a diagonal cross upright. The pixel
    // is on the vertical middle line, 6 px above the centre (16, 16): an arm covers it during the
    // turn, while at rest it falls between the arms.
    QVERIFY(isTurningBlue(button->grab().toImage().pixelColor(16, 10)));
    QVERIFY(!isTurningBlue(still.pixelColor(16, 10)));
    QTRY_VERIFY(!button->isTurning());
    // The angle stays at -180 after the turn and is not set back to 0, unlike the chalk button,
    // whose turn ends at 0.
    QCOMPARE(button->property("rotate").toInt(), -180);
}

OCUVI_TEST_CLASS(TestSharedButtons)
#include "tst_sharedbuttons.moc"
