/*
 * Drives a RenkoPen through a scripted HID interface and checks what it writes to the device and
 * which keys it reports. An arrival signal makes the pen open the node, send a switch-on report
 * and start a reader thread that turns input reports into keyDataChanged. Removal, quitting,
 * leaving the mode and destruction each send the switch-back report. The feature reports can be
 * compared right after the signal, while keys and closing handles come from the reader thread and
 * have to be waited for.
 */
#include "hardware/RenkoPen/RenkoPen.h"
#include "touch/VyoTouch.h"

#include "MessageCapture.h"
#include "ScriptedHid.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The two reports differ in a single byte, so comparing whole lists shows both how often and in
// which order the pen was switched.
const QByteArray SwitchOn = QByteArray::fromHex("0301020304010101");
const QByteArray SwitchBack = QByteArray::fromHex("0301020304000101");

QList<char> keys(const QSignalSpy &spy)
{
    QList<char> result;
    for (const QList<QVariant> &call : spy)
        result.append(call.at(0).value<char>());
    return result;
}

}

// The pen against a replayed hidraw node; arrivals and removals come as the
// touch-device manager announces them.
class TestRenkoPen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pluggedInLaterSwitchesOverAndRepeatsAHeldKey();
    void otherReportsAreNotKeys();
    void removalSwitchesBackAndStopsTheReader();
    void quitAndDestructionSwitchBack();
    void modeOffAndOn();
    void controlThatCannotOpenIsTriedAgain();

private:
    void plugIn() { emit VyoTouch::instance()->hidDeviceInserted(RenkoPen::VendorId, RenkoPen::ProductId); }
    void pullOut() { emit VyoTouch::instance()->hidDeviceRemoved(RenkoPen::VendorId, RenkoPen::ProductId); }

    std::unique_ptr<ScriptedHid> m_hid;
};

void TestRenkoPen::init()
{
    // Each test gets its own script and its own record of reports. The pen is listed twice under
    // the same path.
    m_hid = std::make_unique<ScriptedHid>();
    m_hid->setDevices({{RenkoPen::VendorId, RenkoPen::ProductId, "/dev/hidraw7", 0xff00, 2},
                       {RenkoPen::VendorId, RenkoPen::ProductId, "/dev/hidraw7", 0xff00, 3}});
}

void TestRenkoPen::cleanup()
{
    // Reader threads delete themselves as they end; let them.
    QTRY_COMPARE_WITH_TIMEOUT(m_hid->openHandles(), 0, TestSuite::guardMs(5000));
    // Only after the last handle is closed: a reader still running would go on calling into the
    // scripted interface.
    m_hid.reset();
}

void TestRenkoPen::pluggedInLaterSwitchesOverAndRepeatsAHeldKey()
{
    RenkoPen pen(m_hid->api(), nullptr);
    QCOMPARE(m_hid->featureReports().size(), 0);
    QSignalSpy spy(&pen, &RenkoPen::keyDataChanged);
    // Queued before the pen arrives so that the reader finds both at once. The release comes 350
    // ms after the press, long enough for the held key to repeat.
    m_hid->queueReport({QByteArray::fromHex("02000001"), 0});
    m_hid->queueReport({QByteArray::fromHex("02000000"), 350});
    plugIn();
    QCOMPARE(m_hid->featureReports(), QList<QByteArray>{SwitchOn});
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty() && keys(spy).last() == 0, TestSuite::guardMs(5000));
    const QList<char> seen = keys(spy);
    QCOMPARE(seen.first(), char(1));
    // The release is reported once and is not repeated as the held key is.
    QCOMPARE(seen.count(char(0)), 1);
    // About three repeats while held; the exact count follows the machine's timing.
    QVERIFY2(seen.count(char(1)) >= 2, qPrintable(QString::number(seen.count(char(1)))));
    // The node is opened twice, once for the control and once for the reader.
    QCOMPARE(m_hid->openedPaths(), (QStringList{"/dev/hidraw7", "/dev/hidraw7"}));
}

void TestRenkoPen::otherReportsAreNotKeys()
{
    RenkoPen pen(m_hid->api(), nullptr);
    QSignalSpy spy(&pen, &RenkoPen::keyDataChanged);
    m_hid->queueReport({QByteArray::fromHex("01000005"), 0});
    m_hid->queueReport({QByteArray::fromHex("020100"), 0});
    m_hid->queueReport({QByteArray(), 0, true});
    // The valid report comes last. Since its key 2 is the first one to arrive, the three before it
    // were dropped, and no fixed waiting time is needed to show that.
    m_hid->queueReport({QByteArray::fromHex("02000002"), 0});
    plugIn();
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), TestSuite::guardMs(5000));
    QCOMPARE(spy.first().at(0).value<char>(), char(2));
}

void TestRenkoPen::removalSwitchesBackAndStopsTheReader()
{
    RenkoPen pen(m_hid->api(), nullptr);
    plugIn();
    // Waits until control and reader are both open, so that the removal meets a reader that is
    // really running.
    QTRY_COMPARE_WITH_TIMEOUT(m_hid->openHandles(), 2, TestSuite::guardMs(5000));
    MessageCapture capture;
    pullOut();
    QCOMPARE(m_hid->featureReports(), (QList<QByteArray>{SwitchOn, SwitchBack}));
    QCOMPARE(capture.count("did not stop"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_hid->openHandles(), 0, TestSuite::guardMs(5000));
    // Back again: the pen is taken once more.
    plugIn();
    // The third report is the new switch-on, after one on and one back.
    QCOMPARE(m_hid->featureReports().size(), 3);
}

void TestRenkoPen::quitAndDestructionSwitchBack()
{
    auto pen = std::make_unique<RenkoPen>(m_hid->api(), nullptr);
    connect(VyoTouch::instance(), &VyoTouch::appAboutToQuit, pen.get(), &RenkoPen::revertPen);
    plugIn();
    emit VyoTouch::instance()->appAboutToQuit();
    QCOMPARE(m_hid->featureReports(), (QList<QByteArray>{SwitchOn, SwitchBack}));
    emit VyoTouch::instance()->appAboutToQuit();
    QCOMPARE(m_hid->featureReports().size(), 2); // already switched back

    // Takes the pen again so that the destructor has something to switch back; after the quit it
    // was already released.
    pen->onPenInserted();
    QCOMPARE(m_hid->featureReports().size(), 3);
    pen.reset();
    QCOMPARE(m_hid->featureReports().last(), SwitchBack);
}

void TestRenkoPen::modeOffAndOn()
{
    RenkoPen pen(m_hid->api(), nullptr);
    pen.changeMode(true); // the pen is not present: nothing opens
    QCOMPARE(m_hid->featureReports().size(), 0);
    plugIn(); // both arrival handlers run; the second finds the pen taken
    QCOMPARE(m_hid->featureReports(), QList<QByteArray>{SwitchOn});
    pen.changeMode(false);
    QCOMPARE(m_hid->featureReports(), (QList<QByteArray>{SwitchOn, SwitchBack}));
    // Leaving the mode twice sends one switch-back only, because the pen is no longer held.
    pen.changeMode(false);
    QCOMPARE(m_hid->featureReports().size(), 2);
}

void TestRenkoPen::controlThatCannotOpenIsTriedAgain()
{
    ScriptedHid::Device pen = {RenkoPen::VendorId, RenkoPen::ProductId, "/dev/hidraw7"};
    // The arrival is announced but the list is empty, so opening fails.
    m_hid->setDevices({});
    RenkoPen renko(m_hid->api(), nullptr);
    // Has to stand before the call that logs; the test also fails if the message never comes.
    QTest::ignoreMessage(QtInfoMsg, "open pen failed");
    plugIn();
    QVERIFY(m_hid->featureReports().isEmpty());
    m_hid->setDevices({pen});
    // The failed attempt must not leave the pen marked as taken, or this second arrival would be
    // skipped.
    plugIn();
    QCOMPARE(m_hid->featureReports(), QList<QByteArray>{SwitchOn});
}

OCUVI_TEST_CLASS(TestRenkoPen)
#include "tst_renkopen.moc"
