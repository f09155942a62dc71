/*
 * Sends raw kit records to the one shared SkizzePen and checks the clicks, pressure, connection
 * state and touch lock it derives from them. Two clocks are at work: press and hold times come
 * from m_now, which the tests set, while the double-click interval runs in real time and has to be
 * waited out. sendAt() sets the clock, sends the record and then runs the event loop, since part
 * of the handling is queued. The pen outlives each test, so m_now only moves forward and cleanup()
 * releases every button.
 */
#include "hardware/RenkoPen/RenkoPen.h"
#include "touch/SkizzePen/SkizzePen.h"
#include "touch/VyoTouch.h"

#include "DezareKitControl.h"
#include "MessageCapture.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

using Reports = QList<QPair<int, int>>;

// A made-up handle that tells the kit's control which pen is meant; nothing here reads through it.
SkizzeDevice const Pen = reinterpret_cast<SkizzeDevice>(quintptr(0x5c1));

// Builds a record of 26 bytes with the code in byte 1 and the payload from byte 2 on; the rest
// stays 0. A payload of up to 24 bytes keeps the length.
QByteArray record(int code, const QByteArray &payload)
{
    QByteArray bytes(26, '\0');
    bytes[1] = char(code);
    bytes.replace(2, payload.size(), payload);
    return bytes;
}

QByteArray buttons(int bits)
{
    return record(3, QByteArray(1, char(bits)));
}

QByteArray tip(int bits, int pressure)
{
    QByteArray payload(3, '\0');
    payload[0] = char(bits);
    // The pressure goes in with its low byte first: 1024 becomes 0x00 0x04 and 2047 becomes 0xff
    // 0x07.
    payload[1] = char(pressure & 0xff);
    payload[2] = char(pressure >> 8);
    return record(4, payload);
}

}

// The pen through its kit's control: records arrive on the kit's threads;
// the click tracking reads a clock the test sets.
class TestSkizzePen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void clickTiming_data();
    void clickTiming();
    void badRecordsChangeNothing();
    void eraserWhileTheTipIsDown();
    void connectionAndBattery();
    void heldPageUpTogglesTheLockOnTheGuiThread();
    void renkoKeysArePageKeys();

private:
    // One record from the kit at a given time, then its queued handling.
    void sendAt(qint64 ms, const QByteArray &bytes);

    qint64 m_now = 0;
};

void TestSkizzePen::initTestCase()
{
    SkizzePen *pen = SkizzePen::instance();
    // The clock is in place before the pen arrives, so that no record is timed by another one.
    pen->setClock([this] { return m_now; });
    pen->setDoubleClickInterval(300);
    DezareKitControl::arrive(Pen, "/dev/hidraw9");
    QVERIFY(pen->hasPen());
    // Raw data is expected to be off for indexes 0 to 2 once the pen has arrived.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!DezareKitControl::rawDataEnabled(Pen, i));
}

void TestSkizzePen::cleanup()
{
    // A release 5 s later ends whatever a test left pressed; the wait then lets a click still
    // being held back come out before the next spy is set up.
    sendAt(m_now + 5000, buttons(0));
    QTest::qWait(400); // a pending double-click interval runs out
    VyoTouch::instance()->disableTouchLocker();
}

void TestSkizzePen::sendAt(qint64 ms, const QByteArray &bytes)
{
    // The clock goes first because the handling of the record reads it.
    m_now = ms;
    DezareKitControl::send(Pen, bytes);
    QCoreApplication::processEvents();
}

void TestSkizzePen::clickTiming_data()
{
    QTest::addColumn<int>("key");
    // (time, buttons down) reports in order.
    QTest::addColumn<Reports>("reports");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");
    using R = Reports;
    const int up = SkizzePen::ButtonPageUp;
    const int down = SkizzePen::ButtonPageDown;
    const int top = SkizzePen::ButtonTop;
    // A single click is known only once the double-click interval has passed without a second
    // press, which is why the test waits before it counts.
    QTest::newRow("page up click") << up << R{{0, up}, {100, 0}} << 1 << 0;
    // The second press follows 150 ms after the first release, within the 300 ms, so the pair
    // counts as one double click and no single ones.
    QTest::newRow("page up double click") << up << R{{0, up}, {100, 0}, {250, up}, {300, 0}} << 0 << 1;
    QTest::newRow("top click") << top << R{{0, top}, {100, 0}} << 1 << 0;
    // Repeats at steps 5, 6 and 7 (800, 900, 1050 ms), then the release.
    QTest::newRow("page down held 1.1 s")
        << down << R{{0, down}, {500, down}, {800, down}, {850, down}, {900, down}, {1050, down}, {1100, 0}} << 4 << 0;
    // Repeats are driven by reports, not by a timer: held for 900 ms without any in between, the
    // key gives just the click of the release. In the row above, 800 and 850 ms lie in the same
    // step, so its reports give three repeats, and the release makes four clicks.
    QTest::newRow("page down long press without repeats") << down << R{{0, down}, {900, 0}} << 1 << 0;
}

void TestSkizzePen::clickTiming()
{
    QFETCH(int, key);
    QFETCH(Reports, reports);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);
    SkizzePen *pen = SkizzePen::instance();
    QSignalSpy click(pen, key == SkizzePen::ButtonPageUp ? &SkizzePen::buttonPageUpClicked
                          : key == SkizzePen::ButtonTop  ? &SkizzePen::buttonTopClicked
                                                         : &SkizzePen::buttonPageDownClicked);
    QSignalSpy doubleClick(pen, key == SkizzePen::ButtonPageUp ? &SkizzePen::buttonPageUpDblClicked
                                : key == SkizzePen::ButtonTop  ? &SkizzePen::buttonTopDblClicked
                                                               : &SkizzePen::buttonPageDownDblClicked);
    // The gap of 10 s keeps the first press from pairing with one of the row before.
    const qint64 start = m_now + 10000;
    for (const auto &report : reports)
        sendAt(start + report.first, buttons(report.second));
    // Waits in real time, because moving m_now does not make the interval run out.
    QTest::qWait(400); // past the double-click interval
    QCOMPARE(click.size(), clicks);
    QCOMPARE(doubleClick.size(), doubleClicks);
}

void TestSkizzePen::badRecordsChangeNothing()
{
    SkizzePen *pen = SkizzePen::instance();
    QSignalSpy pressed(pen, &SkizzePen::buttonPressed);
    MessageCapture capture;
    sendAt(m_now + 10, buttons(0x40));
    QCOMPARE(capture.count("unexpected button"), 1);
    // This record is one byte short and the next has an unknown code. Both carry the eraser
    // button, so accepting either of them would show up in the spy.
    DezareKitControl::send(Pen, buttons(SkizzePen::ButtonEraser).left(25));
    DezareKitControl::send(Pen, record(9, QByteArray(1, char(SkizzePen::ButtonEraser))));
    QCoreApplication::processEvents();
    QVERIFY(pressed.isEmpty());

    // Pressure past the kit's range reads as full.
    sendAt(m_now + 10, tip(SkizzePen::ButtonTip, 1024));
    // The full range is 2047, so 1024 reads as about 0.5.
    QCOMPARE(pen->pressure(), 1024 / 2047.0);
    sendAt(m_now + 10, tip(SkizzePen::ButtonTip, 4000));
    // 4000 / 2047 would be about 1.95; the result is held at 1.0.
    QCOMPARE(pen->pressure(), 1.0);
    // Starts as true so that the false below can only have been written by pressure().
    bool down = true;
    sendAt(m_now + 10, tip(0, 0));
    QCOMPARE(pen->pressure(&down), 0.0);
    QVERIFY(!down);
}

void TestSkizzePen::eraserWhileTheTipIsDown()
{
    SkizzePen *pen = SkizzePen::instance();
    QSignalSpy pressed(pen, &SkizzePen::buttonPressed);
    QSignalSpy eraserPressed(pen, &SkizzePen::buttonEraserPressed);
    QSignalSpy pressure(pen, &SkizzePen::pressureChanged);
    sendAt(m_now + 10, tip(SkizzePen::ButtonTip, 1024));
    sendAt(m_now + 10, tip(SkizzePen::ButtonTip, 2047));
    // Two tip records give one change: the first is the press itself, the second the change to
    // 2047.
    QCOMPARE(pressure.size(), 1);
    QCOMPARE(pressure.first().at(0).toInt(), 2047);
    MessageCapture capture;
    sendAt(m_now + 10, tip(SkizzePen::ButtonTip | SkizzePen::ButtonEraser, 2047));
    // The tip was already down and is not reported again; the second press is that of the eraser
    // button.
    QCOMPARE(pressed.size(), 2);
    QCOMPARE(pressed.last().at(0).value<SkizzePen::Button>(), SkizzePen::ButtonEraser);
    QCOMPARE(capture.count("not only one"), 1);
    // With the tip down the eraser button is reported as pressed in general, but neither its own
    // signal nor its long press follows.
    QVERIFY(eraserPressed.isEmpty());
    QVERIFY(!pen->isEraserButtonLongPressed());

    sendAt(m_now + 10, buttons(0));
    QSignalSpy eraserClicked(pen, &SkizzePen::buttonEraserClicked);
    sendAt(m_now + 10, buttons(SkizzePen::ButtonEraser));
    // Pressed on its own, the eraser button counts as long pressed at once, without any holding
    // time.
    QVERIFY(pen->isEraserButtonLongPressed());
    sendAt(m_now + 100, buttons(0));
    QCOMPARE(eraserPressed.size(), 1);
    QCOMPARE(eraserClicked.size(), 1);
}

void TestSkizzePen::connectionAndBattery()
{
    SkizzePen *pen = SkizzePen::instance();
    QSignalSpy connection(pen, &SkizzePen::connectionChanged);
    QSignalSpy battery(pen, &SkizzePen::batteryChanged);
    DezareKitControl::send(Pen, record(1, QByteArray(1, 1)));
    DezareKitControl::send(Pen, record(1, QByteArray(1, 1)));
    DezareKitControl::send(Pen, record(7, QByteArray(1, 80)));
    DezareKitControl::send(Pen, record(7, QByteArray(1, 80)));
    // Each state is sent twice and reported once. The checks follow the sending without
    // processEvents, unlike in sendAt().
    QCOMPARE(connection.size(), 1);
    QVERIFY(pen->isConnected());
    QCOMPARE(battery.size(), 1);
    QCOMPARE(pen->battery(), 80);
    // The first payload byte tells the state: 1 was connected, 2 is not.
    DezareKitControl::send(Pen, record(1, QByteArray(1, 2)));
    QCOMPARE(connection.size(), 2);
    QVERIFY(!pen->isConnected());
}

void TestSkizzePen::heldPageUpTogglesTheLockOnTheGuiThread()
{
    QThread *changedOn = nullptr;
    int changes = 0;
    VyoTouch::instance()->enableTouchLocker([] { return false; }, [] { return true; },
                                            [&](bool) {
                                                changedOn = QThread::currentThread();
                                                ++changes;
                                            });
    // Enabling the locker may call the callback itself; counting starts after that.
    changes = 0;
    SkizzePen *pen = SkizzePen::instance();
    QSignalSpy click(pen, &SkizzePen::buttonPageUpClicked);
    const qint64 start = m_now + 10000;
    sendAt(start, buttons(SkizzePen::ButtonPageUp));
    sendAt(start + 850, buttons(SkizzePen::ButtonPageUp));
    // The key is still held at 1000 ms, but the lock must not toggle a second time.
    sendAt(start + 1000, buttons(SkizzePen::ButtonPageUp));
    sendAt(start + 1100, buttons(0));
    QTRY_COMPARE_WITH_TIMEOUT(changes, 1, TestSuite::guardMs(5000));
    // The records come in on the kit's threads, while the callback has to run on the thread of the
    // application object.
    QCOMPARE(changedOn, QCoreApplication::instance()->thread());
    QVERIFY(VyoTouch::instance()->isTouchLocked());
    QTest::qWait(400);
    // A press that toggled the lock is used up: even after the double-click interval no click
    // follows.
    QVERIFY(click.isEmpty());
}

void TestSkizzePen::renkoKeysArePageKeys()
{
    SkizzePen *pen = SkizzePen::instance();
    auto *renko = pen->findChild<RenkoPen *>();
    QVERIFY(renko);
    QSignalSpy pressed(pen, &SkizzePen::buttonPressed);
    QSignalSpy down(pen, &SkizzePen::buttonPageDownClicked);
    MessageCapture capture;
    // Keys from this pen do not pass through sendAt(), so the clock is moved by hand.
    m_now += 10000;
    emit renko->keyDataChanged(0x03);
    QCoreApplication::processEvents();
    // 0x03 has two key bits set: each key is reported as pressed, and each of them logs that it is
    // not the only one.
    QCOMPARE(pressed.size(), 2);
    QCOMPARE(capture.count("not only one"), 2);
    emit renko->keyDataChanged(0);
    m_now += 10000;
    // Bit 0x02 is the page-down key; released after 100 ms it makes a click, which comes out only
    // after the double-click interval.
    emit renko->keyDataChanged(0x02);
    QCoreApplication::processEvents();
    m_now += 100;
    emit renko->keyDataChanged(0);
    QTRY_COMPARE_WITH_TIMEOUT(down.size(), 1, TestSuite::guardMs(5000));
}

OCUVI_TEST_CLASS(TestSkizzePen)
#include "tst_skizzepen.moc"
