#include "hardware/RawMouseWatch.h"
#include "touch/VyoTouch.h"

#include "TestSuite.h"
#include "XInputFaker.h"

#include <QtTest>

// The lock against real clicks on the test display: XTest input raises the
// raw button events the lock watches on the root window.
class TestTouchLock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void leftClickTogglesWhileTheConditionAgrees();
    void otherButtonsAndRefusedClicksDoNothing();
    void penToggleCallsBackFromTheEventLoop();
    void disableUnlocksSilently();

private:
    void enable(bool enableTwice = false);
    // One press and release of a button at a fixed place.
    void clickAndSettle(int button);

    XInputFaker m_input;
    bool m_toggle = true;
    int m_asked = 0;
    bool m_applies = true;
    QList<bool> m_changes;
};

void TestTouchLock::cleanup()
{
    VyoTouch::instance()->disableTouchLocker();
    m_toggle = true;
    m_applies = true;
    m_asked = 0;
    m_changes.clear();
}

void TestTouchLock::enable(bool enableTwice)
{
    VyoTouch *touch = VyoTouch::instance();
    for (int i = 0; i < (enableTwice ? 2 : 1); ++i)
        touch->enableTouchLocker([this] {
            ++m_asked;
            return m_toggle;
        }, [this] { return m_applies; },
                                 [this](bool locked) { m_changes.append(locked); });
}

void TestTouchLock::clickAndSettle(int button)
{
    m_input.moveTo(QPoint(30, 30));
    m_input.pressButton(button);
    m_input.releaseButton(button);
}

void TestTouchLock::leftClickTogglesWhileTheConditionAgrees()
{
    QVERIFY(m_input.isValid());
    enable(true);
    QCOMPARE(m_changes, (QList<bool>{false, false}));
    m_changes.clear();
    clickAndSettle(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_changes, QList<bool>{true}, TestSuite::guardMs(5000));
    QVERIFY(VyoTouch::instance()->isTouchLocked());
    clickAndSettle(1);
    // Enabled twice, watched once: each click toggles once.
    QTRY_COMPARE_WITH_TIMEOUT(m_changes, (QList<bool>{true, false}), TestSuite::guardMs(5000));
}

void TestTouchLock::otherButtonsAndRefusedClicksDoNothing()
{
    enable();
    m_changes.clear();
    clickAndSettle(3);
    clickAndSettle(2);
    clickAndSettle(4);
    clickAndSettle(5);
    clickAndSettle(1); // the marker: once it is seen, the others were too
    QTRY_COMPARE_WITH_TIMEOUT(m_changes, QList<bool>{true}, TestSuite::guardMs(5000));
    QCOMPARE(m_asked, 1);

    m_toggle = false;
    clickAndSettle(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_asked, 2, TestSuite::guardMs(5000));
    QCOMPARE(m_changes, QList<bool>{true});
}

void TestTouchLock::penToggleCallsBackFromTheEventLoop()
{
    VyoTouch *touch = VyoTouch::instance();
    QVERIFY(!touch->toggleTouchLocker()); // not enabled
    enable();
    m_changes.clear();
    m_applies = false;
    QVERIFY(!touch->toggleTouchLocker());
    m_applies = true;
    QVERIFY(touch->toggleTouchLocker());
    QVERIFY(touch->toggleTouchLocker());
    QVERIFY(m_changes.isEmpty());
    QVERIFY(!touch->isTouchLocked());
    // Each queued call passes the state at the time it runs.
    QTRY_COMPARE_WITH_TIMEOUT(m_changes, (QList<bool>{false, false}), TestSuite::guardMs(5000));
}

void TestTouchLock::disableUnlocksSilently()
{
    enable();
    QVERIFY(VyoTouch::instance()->toggleTouchLocker());
    VyoTouch::instance()->disableTouchLocker();
    QVERIFY(!VyoTouch::instance()->isTouchLocked());
    QCoreApplication::processEvents();
    // A watch of the test's own sees the click's release, which comes after
    // the press the lock would have acted on.
    RawMouseWatch marker;
    bool released = false;
    QVERIFY(marker.install([&released](int kind, int, int, bool pressed) {
        released = released || (kind == RawMouseWatch::LeftButton && !pressed);
    }));
    clickAndSettle(1);
    QTRY_VERIFY_WITH_TIMEOUT(released, TestSuite::guardMs(5000));
    QCOMPARE(m_changes, QList<bool>{false}); // only the call of enable
    QCOMPARE(m_asked, 0);
}

OCUVI_TEST_CLASS(TestTouchLock)
#include "tst_touchlock.moc"
