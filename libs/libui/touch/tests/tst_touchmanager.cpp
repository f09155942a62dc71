/*
 * Feeds made-up touch, pen, mouse and key events to windows and compares what VyoTouch counts,
 * emits and blocks with what reaches the window. The VyoTouch instance is shared by the whole run,
 * so cleanup has to bring it back to a neutral state: no fingers down, no tap pending, cursor
 * back, lock off. TouchDriver gathers finger changes, and a change takes effect when sendTo
 * delivers it, which is why the tests alternate press or release with sendTo. The last test starts
 * this program again as a child process, because it needs application objects it can build and
 * destroy.
 */
#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoGestureEvents.h"
#include "touch/VyoTouch.h"

#include "TestRecognizer.h"
#include "TestSuite.h"
#include "TouchDriver.h"

#include <QCursor>
#include <QDir>
#include <QProcess>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QTouchDevice>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// Records what reaches a window or widget after the application's filters.
class Reached : public QObject
{
public:
    // Types in order of arrival. The list grows until someone clears it, so counts cover
    // everything since the last clear.
    QList<int> types;
    QList<QPoint> grabPoints;

    // A filter on the receiver runs after those on the application object, so an event blocked
    // there is not recorded here.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type is recorded first, so a grab event shows up in both lists.
        types.append(event->type());
        if (event->type() == VyoGrabTriggered)
            grabPoints.append(static_cast<VyoGrabTriggeredEvent *>(event)->point());
        // False lets the event go on to its receiver, so recording does not change the outcome.
        return false;
    }
    int count(int type) const { return types.count(type); }
};

// The one point (20, 20) stands for the local, window and screen position. The source and time
// stamp are left to the caller because the manager's answers depend on them: whether a press is a
// copy, and how long after the pen it came.
QMouseEvent mouseAt20(QEvent::Type type, Qt::MouseEventSource source, ulong timestamp)
{
    const QPointF at(20, 20);
    QMouseEvent event(type, at, at, at, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier, source);
    event.setTimestamp(timestamp);
    return event;
}

// The event is sent, not posted, so the manager has dealt with it when this returns and the caller
// can check the device type at once. The time stamp is what the pen's distance to a later mouse
// press is measured from.
void sendTablet(QWindow *window, QEvent::Type type, ulong timestamp)
{
    const QPointF at(30, 30);
    QTabletEvent event(type, at, at, QTabletEvent::Stylus, QTabletEvent::Pen, 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, 1,
                       Qt::LeftButton, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(window, &event);
}

// Both the registration of the child mode and the start of the child use this text, so the two
// cannot drift apart.
const char kReleaseChild[] = "touch-release";

// Counts the entries of the process's own descriptor directory. QDir::System is needed because
// pipes, sockets and the like are not regular files and would be left out by QDir::Files alone.
// The number is good for comparison between calls in one process, not as an exact figure.
int openFiles()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
}

// A process of its own that builds and drops its application object twice,
// the second time with the manager started: prints the files left open
// after each.
int releaseChild(int argc, char **argv)
{
    // The first application object gives the baseline. Whatever stays open after it for the life
    // of the process is in this number already and is not charged to the manager.
    int bare = 0;
    {
        QGuiApplication app(argc, argv);
        QCoreApplication::processEvents();
    }
    bare = openFiles();
    int watching = 0;
    {
        QGuiApplication app(argc, argv);
        VyoTouch::instance();
        QCoreApplication::processEvents();
        // Counted while the application object still lives and after a turn of the event loop, so
        // what the manager opens on starting is included.
        watching = openFiles();
    }
    // The third number is taken after the second application object has gone out of scope. With
    // nothing left behind it equals the first, for example 5 9 5.
    printf("%d %d %d\n", bare, watching, openFiles());
    return 0;
}

}

// Ties the argument to releaseChild, so that the program started with it runs that function in
// place of the tests.
OCUVI_TEST_CHILD_MODE(kReleaseChild, releaseChild)

class TestTouchManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void threeFingerDoubleTap_data();
    void threeFingerDoubleTap();
    void fourFingersGrabOnce_data();
    void fourFingersGrabOnce();
    void touchInTwoWindows();
    void windowDestroyedDuringATouch();
    void penAndTheMouseRule();
    void lockBlocksTouchButCounts();
    void watchedKeys();
    void keysForEdit_data();
    void keysForEdit();
    void touchPadIsAMouseAndTheCursorFollows();
    void releasedWithTheApplication();

private:
    // Fingers put down in window at once and lifted again.
    void tap(QWindow *window, int fingers);

    // Both devices are made once in initTestCase and shared by the tests. A touch from the pad is
    // expected to count as a mouse, one from the screen as fingers.
    QTouchDevice *m_screen = nullptr;
    QTouchDevice *m_pad = nullptr;
    // A new window for each test. It is never shown, since the events are sent to it directly.
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<TouchDriver> m_touch;
    // Outlives the windows it filters, so cleanup has to empty it between tests.
    Reached m_reached;
};

void TestTouchManager::initTestCase()
{
    m_screen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    m_pad = QTest::createTouchDevice(QTouchDevice::TouchPad);
    // The kind that fourFingersGrabOnce later grabs for its widget.
    TestRecognizer::offer(VyoGesture::TwoFingerScale);
    VyoTouch::instance();
    // The filter goes in from the event loop.
    QCoreApplication::processEvents();
}

// The new driver starts with no fingers down, and the filter goes on before any event of the test
// is sent.
void TestTouchManager::init()
{
    m_window = std::make_unique<QWindow>();
    m_window->installEventFilter(&m_reached);
    m_touch = std::make_unique<TouchDriver>(m_screen);
}

// The order matters: fingers are lifted while the window still exists to receive the end, and the
// records are cleared after the last event, because these closing events are recorded too.
void TestTouchManager::cleanup()
{
    m_touch->releaseAll();
    m_touch->sendTo(m_window.get());
    // A one-finger tap leaves no three-finger tap pending; a real mouse move hands back the cursor.
    tap(m_window.get(), 1);
    QMouseEvent move = mouseAt20(QEvent::MouseMove, Qt::MouseEventNotSynthesized, 1);
    QCoreApplication::sendEvent(m_window.get(), &move);
    m_window.reset();
    m_reached.types.clear();
    m_reached.grabPoints.clear();
    VyoTouch::instance()->disableTouchLocker();
}

// Uses a driver of its own, so fingers held by m_touch stay as they are. The fingers go down in
// one event and up in another: with three of them the points are at x = 100, 140 and 180, and the
// count goes from 0 to 3 in one step.
void TestTouchManager::tap(QWindow *window, int fingers)
{
    TouchDriver driver(m_screen);
    for (int i = 0; i < fingers; ++i)
        driver.press(i, QPointF(100 + 40 * i, 100));
    driver.sendTo(window);
    driver.releaseAll();
    driver.sendTo(window);
}

// The column emitted is the number of signals expected after both taps. One comes only when both
// taps have exactly three fingers and the first was short; three then four gives none.
void TestTouchManager::threeFingerDoubleTap_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("firstHoldMs");
    QTest::addColumn<int>("emitted");
    QTest::newRow("three, three") << 3 << 3 << 0 << 1;
    QTest::newRow("two, two") << 2 << 2 << 0 << 0;
    QTest::newRow("four, four") << 4 << 4 << 0 << 0;
    QTest::newRow("three, four") << 3 << 4 << 0 << 0;
    // A first tap of 550 ms is already a hold, so the quick second tap has nothing to pair with.
    QTest::newRow("first held 550 ms") << 3 << 3 << 550 << 0;
}

void TestTouchManager::threeFingerDoubleTap()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, firstHoldMs);
    QFETCH(int, emitted);
    // The spy is set up before the first tap, so a signal sent too early, after one tap, would be
    // counted as well.
    QSignalSpy tapped(VyoTouch::instance(), &VyoTouch::threeFingerDblClicked);
    for (int i = 0; i < first; ++i)
        m_touch->press(i, QPointF(100 + 40 * i, 100));
    m_touch->sendTo(m_window.get());
    QCOMPARE(VyoTouch::instance()->getTouchCount(), first);
    if (firstHoldMs > 0) {
        QElapsedTimer held;
        held.start();
        // The waiting macro keeps the event loop turning, so timers can run out during the hold as
        // they would under a real finger.
        QTRY_VERIFY(held.elapsed() >= firstHoldMs);
    }
    m_touch->releaseAll();
    m_touch->sendTo(m_window.get());
    // Lifting moves the peak: the last sequence's maximum keeps it, while the maximum of the
    // running sequence goes back to 0. This must be read before the second tap, which overwrites
    // it.
    QCOMPARE(VyoTouch::instance()->getLastMaxTouchCount(), first);
    QCOMPARE(VyoTouch::instance()->getMaxTouchCount(), 0);
    tap(m_window.get(), second);
    QCOMPARE(tapped.size(), emitted);
}

// The column then names what the fingers do after the grab event has been sent. Lifting early
// still triggers; sliding one finger by 9 px calls the trigger off.
void TestTouchManager::fourFingersGrabOnce_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("triggers");
    QTest::newRow("held still") << "hold" << true;
    QTest::newRow("lifted within the hold") << "lift" << true;
    QTest::newRow("one slides 9 px") << "slide" << false;
}

// There are two stages. The fourth finger makes the manager send the widget a grab event at once,
// and the signal fourFingerTouchTriggered follows when the hold is over, unless a finger has moved
// too far.
void TestTouchManager::fourFingersGrabOnce()
{
    QFETCH(QString, then);
    QFETCH(bool, triggers);
    QWidget widget;
    widget.setGeometry(100, 100, 600, 400);
    // Any kind makes the widget one that takes gestures.
    QVERIFY(VyoGesture::grab(&widget, VyoGesture::TwoFingerScale));
    widget.show();
    // The native window and its place on the screen are needed below, for windowHandle and for
    // turning widget points into screen points.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    Reached reached;
    widget.installEventFilter(&reached);
    QSignalSpy grabbed(VyoGesture::instance(), &VyoGesture::fourFingerTouchTriggered);

    QWindow *window = widget.windowHandle();
    const QPoint origin = widget.mapToGlobal(QPoint());
    TouchDriver fingers(m_screen);
    fingers.press(0, origin + QPointF(100, 100));
    fingers.press(1, origin + QPointF(200, 100));
    fingers.press(2, origin + QPointF(300, 100));
    fingers.sendTo(window);
    // Three fingers are not enough, so nothing may have been sent yet.
    QVERIFY(reached.grabPoints.isEmpty());
    fingers.press(3, origin + QPointF(300, 300));
    fingers.sendTo(window);
    // The centre is the middle of the box round the fingers, not their mean. x runs from 100 to
    // 300 and y from 100 to 300, which gives (200, 200); the mean would be (225, 150).
    const QPoint centre = origin + QPoint(200, 200);
    // Checked without waiting: the grab event has to arrive while the fourth finger's touch event
    // is being handled.
    QCOMPARE(reached.grabPoints, QList<QPoint>{centre});
    // A finger lifted and put back in the same sequence sends nothing more.
    fingers.release(3);
    fingers.sendTo(window);
    fingers.press(3, origin + QPointF(300, 300));
    fingers.sendTo(window);
    QCOMPARE(reached.grabPoints.size(), 1);

    if (then == QLatin1String("slide")) {
        // Finger 0 goes from x = 100 to x = 109 while the other three stay where they are.
        fingers.move(0, origin + QPointF(109, 100));
        fingers.sendTo(window);
    } else if (then == QLatin1String("lift")) {
        fingers.releaseAll();
        fingers.sendTo(window);
    }
    // The hold's end reaches the widget as a timer event whatever the outcome.
    QTRY_VERIFY(reached.count(QEvent::Timer) > 0);
    // Meaningful only after the wait above; before the hold ends the count would be 0 in every
    // row.
    QCOMPARE(grabbed.size(), triggers ? 1 : 0);
    // In the slide row the spy is empty, and first() on an empty list is not allowed.
    if (triggers)
        QCOMPARE(grabbed.first().first().toPoint(), centre);
    fingers.releaseAll();
    fingers.sendTo(window);
}

// Two drivers make two separate touch sequences, with different finger ids, that overlap in time.
// The manager adds their fingers up, but the window touched first owns the sequence as a whole.
void TestTouchManager::touchInTwoWindows()
{
    VyoTouch *touch = VyoTouch::instance();
    QWindow other;
    QSignalSpy ended(touch, &VyoTouch::touchEnded);
    QSignalSpy began(touch, &VyoTouch::touchBegin);
    TouchDriver second(m_screen);
    m_touch->press(0, QPointF(10, 10));
    m_touch->press(1, QPointF(30, 10));
    m_touch->sendTo(m_window.get());
    second.press(5, QPointF(900, 10));
    second.sendTo(&other);
    // Two fingers in the first window and one in the second.
    QCOMPARE(touch->getTouchCount(), 3);
    // The second window's begin joins the running sequence, so touchBegin came once, with the
    // first finger's place.
    QCOMPARE(began.size(), 1);
    QCOMPARE(began.first().first().toPoint(), QPoint(10, 10));
    // The second window's end takes only its own points.
    second.releaseAll();
    second.sendTo(&other);
    QCOMPARE(touch->getTouchCount(), 2);
    QVERIFY(ended.isEmpty());
    second.press(6, QPointF(900, 10));
    second.sendTo(&other);
    QCOMPARE(touch->getTouchCount(), 3);
    // The window the sequence began in ends it all.
    m_touch->releaseAll();
    m_touch->sendTo(m_window.get());
    // Finger 6 is still down in the other window here, yet the count is 0.
    QCOMPARE(touch->getTouchCount(), 0);
    QCOMPARE(ended.size(), 1);
    // The peak of 2 + 1 fingers over both windows.
    QCOMPARE(touch->getLastMaxTouchCount(), 3);
    second.releaseAll();
    second.sendTo(&other);
    // The late end from the second window finds no running sequence and must not emit touchEnded
    // again.
    QCOMPARE(ended.size(), 1);
}

void TestTouchManager::windowDestroyedDuringATouch()
{
    VyoTouch *touch = VyoTouch::instance();
    QSignalSpy ended(touch, &VyoTouch::touchEnded);
    auto doomed = std::make_unique<QWindow>();
    TouchDriver driver(m_screen);
    driver.press(0, QPointF(10, 10));
    driver.press(1, QPointF(40, 10));
    driver.sendTo(doomed.get());
    QCOMPARE(touch->getTouchCount(), 2);
    // No touch end will come from a window that is gone, so its destruction has to end the
    // sequence and take both fingers out of the count.
    doomed.reset();
    QCOMPARE(touch->getTouchCount(), 0);
    QCOMPARE(ended.size(), 1);
    // Events without points change nothing; a new sequence starts cleanly.
    QTouchEvent empty(QEvent::TouchBegin, m_screen, Qt::NoModifier, Qt::TouchPointPressed, {});
    QCoreApplication::sendEvent(m_window.get(), &empty);
    QTouchEvent emptyEnd(QEvent::TouchEnd, m_screen, Qt::NoModifier, Qt::TouchPointReleased, {});
    QCoreApplication::sendEvent(m_window.get(), &emptyEnd);
    QCOMPARE(touch->getTouchCount(), 0);
    // The end without points still emits touchEnded, which makes 1 + 1 = 2, though the count stays
    // 0.
    QCOMPARE(ended.size(), 2);
    m_touch->press(0, QPointF(10, 10));
    m_touch->sendTo(m_window.get());
    QCOMPARE(touch->getTouchCount(), 1);
}

// A system may repeat pen input as mouse input. The manager tells the copy from a real mouse by
// time: a press within 100 ms of the pen's last event is taken for a copy. The time stamps are
// made up, so the test does not depend on how fast it runs.
void TestTouchManager::penAndTheMouseRule()
{
    VyoTouch *touch = VyoTouch::instance();
    QWindow *window = m_window.get();
    sendTablet(window, QEvent::TabletPress, 1000);
    QCOMPARE(touch->deviceType(), VyoTouch::TabletDevice);
    sendTablet(window, QEvent::TabletMove, 1020);
    sendTablet(window, QEvent::TabletRelease, 1050);
    // The mouse copy of the pen: neither its press 50 ms later nor its release makes a mouse.
    QMouseEvent press = mouseAt20(QEvent::MouseButtonPress, Qt::MouseEventNotSynthesized, 1100);
    QCoreApplication::sendEvent(window, &press);
    QCOMPARE(touch->deviceType(), VyoTouch::TabletDevice);
    QMouseEvent release = mouseAt20(QEvent::MouseButtonRelease, Qt::MouseEventNotSynthesized, 1120);
    QCoreApplication::sendEvent(window, &release);
    QCOMPARE(touch->deviceType(), VyoTouch::TabletDevice);
    // Pen up again, then a real press more than 100 ms later: the mouse.
    sendTablet(window, QEvent::TabletPress, 2000);
    sendTablet(window, QEvent::TabletRelease, 2050);
    // Set up just before the late press, so the count below covers that press alone.
    QSignalSpy pressed(touch, &VyoTouch::mousePressed);
    // The pen left at 2050, so 2151 is 101 ms later, just over the limit.
    QMouseEvent late = mouseAt20(QEvent::MouseButtonPress, Qt::MouseEventNotSynthesized, 2151);
    QCoreApplication::sendEvent(window, &late);
    QCOMPARE(touch->deviceType(), VyoTouch::Mouse);
    QCOMPARE(pressed.size(), 1);
    // The third argument is false for a real mouse; lockBlocksTouchButCounts sees true for a press
    // made from touch.
    QCOMPARE(pressed.first().at(2).toBool(), false);
}

void TestTouchManager::lockBlocksTouchButCounts()
{
    VyoTouch *touch = VyoTouch::instance();
    QList<bool> changes;
    // The first callback refuses clicks and the second allows toggling, so the lock changes
    // through toggleTouchLocker. The third writes to a local list, so the locker must be off
    // before that list goes away.
    touch->enableTouchLocker([] { return false; }, [] { return true; }, [&changes](bool locked) { changes << locked; });
    QVERIFY(touch->toggleTouchLocker());
    QVERIFY(touch->isTouchLocked());
    QSignalSpy began(touch, &VyoTouch::touchBegin);
    QSignalSpy pressed(touch, &VyoTouch::mousePressed);
    m_touch->press(0, QPointF(10, 10));
    m_touch->press(1, QPointF(60, 10));
    m_touch->sendTo(m_window.get());
    // The lock keeps touches from the window and holds back touchBegin, but the fingers are still
    // counted. That way the count is right whenever the lock is lifted.
    QCOMPARE(touch->getTouchCount(), 2);
    QVERIFY(began.isEmpty());
    QCOMPARE(m_reached.count(QEvent::TouchBegin), 0);
    QMouseEvent fromTouch = mouseAt20(QEvent::MouseButtonPress, Qt::MouseEventSynthesizedBySystem, 500);
    QCoreApplication::sendEvent(m_window.get(), &fromTouch);
    QMouseEvent byQt = mouseAt20(QEvent::MouseButtonPress, Qt::MouseEventSynthesizedByQt, 500);
    QCoreApplication::sendEvent(m_window.get(), &byQt);
    // Neither copy got through, whether the system or Qt made it from the touch.
    QCOMPARE(m_reached.count(QEvent::MouseButtonPress), 0);
    // What the application itself makes, with no time stamp, always passes.
    QMouseEvent made = mouseAt20(QEvent::MouseButtonPress, Qt::MouseEventSynthesizedByApplication, 0);
    QCoreApplication::sendEvent(m_window.get(), &made);
    QCOMPARE(m_reached.count(QEvent::MouseButtonPress), 1);
    // The application's own press reached the window, but it is not announced as a mouse press
    // either.
    QVERIFY(pressed.isEmpty());
    m_touch->releaseAll();
    m_touch->sendTo(m_window.get());
    QCOMPARE(touch->getTouchCount(), 0);

    touch->disableTouchLocker();
    QMouseEvent unlocked = mouseAt20(QEvent::MouseButtonPress, Qt::MouseEventSynthesizedBySystem, 600);
    QCoreApplication::sendEvent(m_window.get(), &unlocked);
    // The application's press from before plus this one: the same kind of copy that was blocked
    // passes once the lock is off.
    QCOMPARE(m_reached.count(QEvent::MouseButtonPress), 2);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.first().at(2).toBool(), true);
}

void TestTouchManager::watchedKeys()
{
    VyoTouch *touch = VyoTouch::instance();
    QList<QWindow *> pressedOn;
    // Keeps the window alone. The key event pointer belongs to a local of the loop below and must
    // not be stored.
    connect(touch, &VyoTouch::watchedKeyPressed, this, [&pressedOn](QWindow *w, QKeyEvent *) { pressedOn << w; });
    QSignalSpy pressed(touch, &VyoTouch::watchedKeyPressed);
    QSignalSpy released(touch, &VyoTouch::watchedKeyReleased);
    for (int key : {int(Qt::Key_Space), int(Qt::Key_Left), int(Qt::Key_A), int(Qt::Key_F5), int(Qt::Key_End)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &release);
    }
    // Five keys are sent and three of them are watched; the other two emit nothing.
    QCOMPARE(pressed.size(), 3);
    QCOMPARE(released.size(), 3);
    QCOMPARE(pressedOn.first(), m_window.get());
    // Only window receivers count.
    QObject plain;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &press);
    QCOMPARE(pressed.size(), 3);
    // The connection is bound to the test object, which outlives pressedOn, so it has to be cut
    // before the list goes out of scope.
    disconnect(touch, &VyoTouch::watchedKeyPressed, this, nullptr);
}

// Keys and modifiers travel as plain int and are turned back into Qt's types in keysForEdit.
void TestTouchManager::keysForEdit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("edits");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << true;
    QTest::newRow("Shift+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << true;
    // Selecting counts as editing here, although it changes no text.
    QTest::newRow("Ctrl+A, select all") << int(Qt::Key_A) << int(Qt::ControlModifier) << true;
    QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << false;
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << false;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << true;
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << false;
}

void TestTouchManager::keysForEdit()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, edits);
    // The event carries no text, so the answer has to come from the key and its modifiers.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(VyoTouch::isKeyForEdit(&event), edits);
    QVERIFY(!VyoTouch::isKeyForEdit(nullptr));
}

void TestTouchManager::touchPadIsAMouseAndTheCursorFollows()
{
    VyoTouch *touch = VyoTouch::instance();
    // Holds only because cleanup's real mouse move takes away the blank cursor that earlier
    // touches set.
    QVERIFY(!QGuiApplication::overrideCursor());
    m_touch->press(0, QPointF(10, 10));
    m_touch->sendTo(m_window.get());
    QCOMPARE(touch->deviceType(), VyoTouch::TouchScreen);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // The finger is lifted before the pad is used, so the count of 0 below speaks for the pad
    // alone.
    m_touch->releaseAll();
    m_touch->sendTo(m_window.get());

    TouchDriver pad(m_pad);
    pad.press(0, QPointF(10, 10));
    pad.sendTo(m_window.get());
    QCOMPARE(touch->deviceType(), VyoTouch::Mouse);
    QVERIFY(!QGuiApplication::overrideCursor());
    // A touch pad is no finger on the screen.
    QCOMPARE(touch->getTouchCount(), 0);
    pad.releaseAll();
    pad.sendTo(m_window.get());
}

// Needs a second process, since this one already has its application object and Qt allows one at a
// time. The child prints three counts of open files: before the manager, with it, and after it.
void TestTouchManager::releasedWithTheApplication()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kReleaseChild)});
    QVERIFY(child.waitForFinished(TestSuite::guardMs(60000)));
    QCOMPARE(child.exitCode(), 0);
    const QStringList counts = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
    QCOMPARE(counts.size(), 3);
    // The device monitor and the settings watch were open, and went with the application.
    QVERIFY2(counts.at(1).toInt() > counts.at(0).toInt(), qPrintable(counts.join(QLatin1Char(' '))));
    // The last number still has the line break from printf, hence the trim.
    QCOMPARE(counts.at(2).trimmed().toInt(), counts.at(0).toInt());
}

OCUVI_TEST_CLASS(TestTouchManager)
#include "tst_touchmanager.moc"
