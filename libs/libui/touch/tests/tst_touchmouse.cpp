/*
 * Checks how VyoMouseRecognizer turns a touch and the system's mouse copies of it into clicks,
 * drags and menus. The tests call recognize by hand: touchStep passes a touch event to a separate
 * window, where VyoTouch counts the fingers, and then to the recogniser, while mouseStep hands it
 * a mouse copy. What the recogniser lets out reaches a MouseLog widget, whose list of words is
 * compared at the end. A touch step has to come before the mouse copies that belong to it, as the
 * copies are judged by the touch in progress.
 */
#include "touch/Gesture/VyoGestureEvents.h"
#include "touch/Gesture/VyoMouseGesture.h"
#include "touch/Gesture/VyoMouseRecognizer.h"
#include "touch/VyoTouch.h"

#include "TestSuite.h"
#include "TouchDriver.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTouchDevice>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

using Result = QGestureRecognizer::Result;

namespace {

// A widget that writes down the mouse input reaching it.
class MouseLog : public QWidget
{
public:
    // One entry per event in order of arrival, such as "press left", so a comparison checks order
    // and number together.
    QStringList seen;

protected:
    // Mouse and menu events stop here and count as handled, so they do not go on to a parent. A
    // long touch is noted and then takes the normal way.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const char *kind = event->type() == QEvent::MouseButtonPress     ? "press"
                               : event->type() == QEvent::MouseButtonRelease ? "release"
                                                                             : "move";
            // A move has no button of its own, only held ones, and a release no longer holds its
            // button, so both are asked. Whatever is not right is written as left.
            seen << QStringLiteral("%1 %2").arg(QLatin1String(kind),
                                                mouse->button() == Qt::RightButton || mouse->buttons() == Qt::RightButton
                                                    ? QStringLiteral("right")
                                                    : QStringLiteral("left"));
            return true;
        }
        case QEvent::ContextMenu:
            seen << QStringLiteral("menu");
            return true;
        default:
            if (event->type() == VyoLongTouched)
                seen << QStringLiteral("long touched");
            return QWidget::event(event);
        }
    }
};

// The source marks the event as the system's copy of a touch; without it the recogniser would take
// it for a real mouse and ignore it.
QMouseEvent systemMouse(QEvent::Type type, const QPointF &global)
{
    return QMouseEvent(type, global, global, global, Qt::LeftButton,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier,
                       Qt::MouseEventSynthesizedBySystem);
}

}

class TestTouchMouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tapClicks();
    void holdGivesARightClickAndAMenu();
    void dragPassesOn();
    void secondFingerDropsWhatIsHeld();
    void targetGoneWhileHeld();
    void longTouchModeTellsTheWidget();

private:
    // The event to the manager's window (the counts), then to the recogniser.
    Result touchStep(ulong at = 0);
    Result mouseStep(QEvent::Type type, const QPointF &global);
    void waitLongPress();

    QTouchDevice *m_screen = nullptr;
    // Receives the touches in the widget's place, so what the widget logs comes from the
    // recogniser and not from the touch itself.
    QWindow m_window;
    std::unique_ptr<MouseLog> m_widget;
    std::unique_ptr<VyoMouseRecognizer> m_recognizer;
    std::unique_ptr<QGesture> m_gesture;
    std::unique_ptr<TouchDriver> m_touch;
    // The widget's point (100, 100) in screen coordinates, worked out again for each new widget.
    QPointF m_at;
};

void TestTouchMouse::initTestCase()
{
    m_screen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    VyoTouch::instance();
    // Lets the manager finish starting before the first touch is counted.
    QCoreApplication::processEvents();
}

// Called by targetGoneWhileHeld as well, so it must work when run a second time within one test.
void TestTouchMouse::init()
{
    m_widget = std::make_unique<MouseLog>();
    m_widget->setGeometry(200, 200, 400, 300);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
    // False leaves the long touch mode off: a hold then gives a right click.
    // longTouchModeTellsTheWidget passes true.
    m_recognizer = std::make_unique<VyoMouseRecognizer>(VyoGesture::Mouse, false);
    m_gesture.reset(m_recognizer->create(m_widget.get()));
    m_touch = std::make_unique<TouchDriver>(m_screen);
    m_at = m_widget->mapToGlobal(QPoint(100, 100));
}

// The end goes to the window alone, which sets the manager's count back to 0 for the next test.
// The gesture goes before the recogniser that made it, and the widget goes last.
void TestTouchMouse::cleanup()
{
    m_touch->releaseAll();
    m_touch->sendTo(&m_window);
    m_gesture.reset();
    m_recognizer.reset();
    m_widget.reset();
}

// The same event goes to both, the manager first, so that its finger count is up to date when the
// recogniser decides.
Result TestTouchMouse::touchStep(ulong at)
{
    QTouchEvent *event = m_touch->take(at);
    QCoreApplication::sendEvent(&m_window, event);
    return m_recognizer->recognize(m_gesture.get(), m_widget.get(), event);
}

// The copy does not go to the widget itself, so an entry in its log means that the recogniser sent
// it on.
Result TestTouchMouse::mouseStep(QEvent::Type type, const QPointF &global)
{
    QMouseEvent event = systemMouse(type, global);
    return m_recognizer->recognize(m_gesture.get(), m_widget.get(), &event);
}

void TestTouchMouse::waitLongPress()
{
    // The 1000 ms timer may come up to 5 % late; once it is due the next turn delivers it.
    QElapsedTimer held;
    held.start();
    // 1000 ms plus 5 % is 1050 ms, so 1100 ms leaves 50 ms to spare.
    QTRY_VERIFY_WITH_TIMEOUT(held.elapsed() >= 1100, TestSuite::guardMs(5000));
    QCoreApplication::processEvents();
}

// The copies are consumed while it is still open what the touch will be; lifting the finger in
// time settles it as a left click.
void TestTouchMouse::tapClicks()
{
    m_touch->press(0, m_at);
    QCOMPARE(touchStep(), Result(QGestureRecognizer::MayBeGesture));
    QCOMPARE(mouseStep(QEvent::MouseButtonPress, m_at), Result(QGestureRecognizer::ConsumeEventHint));
    QCOMPARE(mouseStep(QEvent::MouseButtonRelease, m_at), Result(QGestureRecognizer::ConsumeEventHint));
    m_touch->releaseAll();
    QCOMPARE(touchStep(), Result(QGestureRecognizer::FinishGesture));
    QTRY_COMPARE(m_widget->seen, (QStringList{"press left", "release left"}));
    // A real mouse passes untouched.
    QMouseEvent real(QEvent::MouseButtonPress, m_at, m_at, m_at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Built without a source, the event counts as not synthesized, and the answer is Ignore where
    // the copy of a press got ConsumeEventHint.
    QCOMPARE(m_recognizer->recognize(m_gesture.get(), m_widget.get(), &real), Result(QGestureRecognizer::Ignore));
}

// The copies that go in are left ones. Because the finger stays down past the long press time,
// they come out as a right click.
void TestTouchMouse::holdGivesARightClickAndAMenu()
{
    m_touch->press(0, m_at);
    touchStep();
    mouseStep(QEvent::MouseButtonPress, m_at);
    waitLongPress();
    mouseStep(QEvent::MouseButtonRelease, m_at);
    m_touch->releaseAll();
    QCOMPARE(touchStep(), Result(QGestureRecognizer::FinishGesture));
    // Qt raises the menu from the right press, once.
    QTRY_COMPARE(m_widget->seen.size(), 3);
    // The log has no left press: the held one was replaced, not sent in addition.
    QCOMPARE(m_widget->seen, (QStringList{"press right", "menu", "release right"}));
}

void TestTouchMouse::dragPassesOn()
{
    m_touch->press(0, m_at);
    touchStep();
    mouseStep(QEvent::MouseButtonPress, m_at);
    // A move of 20 px is enough to make the touch a drag, which lets the held press out before any
    // move.
    m_touch->move(0, m_at + QPointF(20, 0));
    QCOMPARE(touchStep(), Result(QGestureRecognizer::TriggerGesture));
    QTRY_COMPARE(m_widget->seen, QStringList{"press left"});
    // Later copies pass at once.
    QCOMPARE(mouseStep(QEvent::MouseMove, m_at + QPointF(20, 0)), Result(QGestureRecognizer::ConsumeEventHint));
    QTRY_COMPARE(m_widget->seen, (QStringList{"press left", "move left"}));
    mouseStep(QEvent::MouseButtonRelease, m_at + QPointF(20, 0));
    m_touch->releaseAll();
    QCOMPARE(touchStep(), Result(QGestureRecognizer::FinishGesture));
    QTRY_COMPARE(m_widget->seen, (QStringList{"press left", "move left", "release left"}));
}

void TestTouchMouse::secondFingerDropsWhatIsHeld()
{
    m_touch->press(0, m_at);
    touchStep();
    mouseStep(QEvent::MouseButtonPress, m_at);
    m_touch->press(1, m_at + QPointF(100, 0));
    // Two fingers are no mouse, so the recogniser gives the touch up.
    QCOMPARE(touchStep(), Result(QGestureRecognizer::Ignore));
    // The rest of the touch's copies are swallowed.
    QCOMPARE(mouseStep(QEvent::MouseButtonRelease, m_at), Result(QGestureRecognizer::ConsumeEventHint));
    m_touch->releaseAll();
    touchStep();
    // Gives anything still queued the chance to arrive; without this turn the empty log would
    // prove little.
    QCoreApplication::processEvents();
    QVERIFY(m_widget->seen.isEmpty());
}

void TestTouchMouse::targetGoneWhileHeld()
{
    m_touch->press(0, m_at);
    touchStep();
    mouseStep(QEvent::MouseButtonPress, m_at);
    // Gesture and widget go while the press is held, but the recogniser lives on, so it must not
    // deliver the press to the old target.
    m_gesture.reset();
    m_widget.reset();
    QCoreApplication::processEvents();
    m_touch->releaseAll();
    QTouchEvent *end = m_touch->take();
    // Only the manager gets this end, because there is no gesture left to hand to the recogniser.
    QCoreApplication::sendEvent(&m_window, end);
    // Init makes a fresh widget: the old sequence gave it nothing.
    init();
    QCoreApplication::processEvents();
    QVERIFY(m_widget->seen.isEmpty());
}

void TestTouchMouse::longTouchModeTellsTheWidget()
{
    // Replaces the recogniser from init by one in long touch mode, and the next line replaces the
    // gesture, which belongs to the old one.
    m_recognizer = std::make_unique<VyoMouseRecognizer>(VyoGesture::Mouse, true);
    m_gesture.reset(m_recognizer->create(m_widget.get()));
    m_touch->press(0, m_at);
    touchStep();
    mouseStep(QEvent::MouseButtonPress, m_at);
    // In this mode the hold is reported to the widget, which then decides; no right click is made.
    QTRY_VERIFY_WITH_TIMEOUT(m_widget->seen.contains(QStringLiteral("long touched")), TestSuite::guardMs(5000));
    // The widget asks the recogniser through the same event: the held press goes out.
    VyoLongTouchedEvent longTouched;
    QCOMPARE(m_recognizer->recognize(m_gesture.get(), m_widget.get(), &longTouched),
             Result(QGestureRecognizer::TriggerGesture));
    // The complete list also shows that no right press or menu was sent. The finger is still down
    // here, and cleanup lifts it.
    QTRY_COMPARE(m_widget->seen, (QStringList{"long touched", "press left"}));
}

OCUVI_TEST_CLASS(TestTouchMouse)
#include "tst_touchmouse.moc"
