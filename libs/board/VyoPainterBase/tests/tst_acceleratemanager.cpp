/*
 * Runs AccelerateManager, and the StrokeAccelerate bridge that feeds it a host's settings, against
 * a pseudo terminal in place of the serial port, and compares the bytes that come out. The
 * machine's properties are injected as functions, so each test chooses which hardware seems
 * present. A session needs a fixed order: start, read the heartbeat, write the answer, wait for
 * hasAccelerate(); settings handed over earlier leave no bytes. The reads take the stream in
 * sequence, so one frame too many shows up as a mismatch in the next comparison.
 */
#include "BoardFixture.h"
#include "BoardPty.h"
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/VyoStrokeAccelerate.h"
#include "VyoPainterBase/view/utils/curveAcceleration/AccelerateManager.h"
#include "VyoPainterBase/view/utils/curveAcceleration/StrokeAccelerate.h"

#include <QtTest>

using namespace VyoPainterBase;

namespace {


// A host with settings of a 1920 x 1080 desk and a red pen.
class Host : public VyoStrokeAccelerate
{
public:
    explicit Host(bool onlyOn583 = true)
        : m_onlyOn583(onlyOn583)
    {
    }
    int getLineWidth() override { return 3; }
    // The alpha of 0x80 does not reach the display: bridgeHandsTheHostsPenOver expects the colour
    // bytes FF FF 00 00.
    QColor getLineColor() override { return QColor(255, 0, 0, 0x80); }
    VyoPainterBase::LineStyle getLineStyle() override { return style; }
    QRect getDeskRect() override { return QRect(0, 0, 1920, 1080); }
    QRect getAccelerateRect() override { return QRect(0, 0, 1920, 1080); }
    bool isAcceOnlyOnVyoBoard583() override { return m_onlyOn583; }
    VyoPainterBase::LineStyle style = VyoPainterBase::LineStyleSolid;

private:
    bool m_onlyOn583;
};

// The functions capture their arguments by value, so they stay valid after the caller's vector is
// gone.
AccelerateMachine machine(bool touch, const std::vector<ComPortInfo> &ports, bool painterAccelerate = false,
                          bool lumetra = false)
{
    return AccelerateMachine{[touch] { return touch; }, [ports] { return ports; },
                             [painterAccelerate] { return painterAccelerate; }, [lumetra] { return lumetra; }};
}

ComPortInfo port(const std::string &name, const std::string &path)
{
    // The name is what the manager looks for and the path is what it opens, so a port can be
    // called COM1 and still lead to the pseudo terminal.
    return ComPortInfo{path, name, "Board (" + name + ")", "Board"};
}

// Gives the controller stroke settings to build a bridge from; with the services a plain TestBoard
// starts with, it makes none.
class AccelerationServices : public VyoInterfaceMngr
{
protected:
    VyoStrokeAccelerate *createStrokeAccelerate() override { return new Host; }
};

} // namespace

// The acceleration manager, the boards' bridge to it, and the controller
// that makes the bridge.
class TestAccelerateManager : public QObject
{
    Q_OBJECT

private slots:
    void startsOnlyWhereTheMachineQualifies_data();
    void startsOnlyWhereTheMachineQualifies();
    void retriesThreeTimesAfterTimeOuts();
    void sendsOnlyWhatChanged();
    void bridgeHandsTheHostsPenOver();
    void controllerMakesABridgeOnlyForSettings();
};

// Each row that starts has a touch screen, a port named exactly COM1 and at least one of three
// permissions: painterAccelerate, lumetra, or a host that accepts any board. The refused rows take
// one of these conditions away.
void TestAccelerateManager::startsOnlyWhereTheMachineQualifies_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("painterAccelerate");
    QTest::addColumn<bool>("lumetra");
    QTest::addColumn<int>("host");   // 0 none, 1 only on the maker's board, 2 any board
    QTest::addColumn<bool>("started");
    const QStringList com1{QStringLiteral("COM1")};
    QTest::newRow("no touch screen") << false << com1 << true << true << 2 << false;
    // COM10 begins with the wanted name, so a comparison by prefix would start a session here.
    QTest::newRow("only similar names") << true << QStringList{QStringLiteral("COM10"), QStringLiteral("COM3")}
                                        << true << false << 2 << false;
    QTest::newRow("lower-case name") << true << QStringList{QStringLiteral("com1")} << true << false << 2 << false;
    QTest::newRow("accelerating display") << true << com1 << true << false << 0 << true;
    QTest::newRow("no display, no host") << true << com1 << false << false << 0 << false;
    QTest::newRow("no display, host insists") << true << com1 << false << false << 1 << false;
    QTest::newRow("no display, any board") << true << com1 << false << false << 2 << true;
    QTest::newRow("the maker's display") << true << com1 << false << true << 1 << true;
}

// The status is checked straight after start(), before the display answers: SessionStarted means
// the port was opened, not that the display is connected.
void TestAccelerateManager::startsOnlyWhereTheMachineQualifies()
{
    QFETCH(bool, touch);
    QFETCH(QStringList, present);
    QFETCH(bool, painterAccelerate);
    QFETCH(bool, lumetra);
    QFETCH(int, host);
    QFETCH(bool, started);
    BoardPty pty;
    std::vector<ComPortInfo> ports;
    for (const QString &name : present)
        ports.push_back(port(name.toStdString(), pty.slavePath().toStdString()));
    AccelerateManager manager(machine(touch, ports, painterAccelerate, lumetra));
    // Host 2 turns the restriction to one board off and host 1 keeps it on; for host 0 the object
    // exists but is not handed to the manager.
    Host settings(host != 2);
    if (host)
        manager.setStrokeAccelerate(&settings);
    manager.start();
    QCOMPARE(manager.session().status() == SessionStarted, started);
    if (started)
        QCOMPARE(pty.read(MakerFrames::heartbeat().size()), MakerFrames::heartbeat());
    manager.stop();
}

// Each time-out schedules one more try, three in the life of the manager; a
// time-out while one is pending uses a try up all the same.
void TestAccelerateManager::retriesThreeTimesAfterTimeOuts()
{
    MessageCapture capture;
    // Without a touch screen or ports no try can open a session, so only the status changes sent
    // by hand drive the retry count.
    AccelerateManager manager(machine(false, {}));
    auto *retry = manager.findChild<QTimer *>(QStringLiteral("retryTimer"));
    QVERIFY(retry);
    QCOMPARE(retry->interval(), 3000);
    const QString tried = QStringLiteral("[serial-port] try to start accelerate session");

    manager.onSessionStatusChanged(SessionTimedOut);
    manager.onSessionStatusChanged(SessionTimedOut);
    QVERIFY(retry->isActive());
    // Called directly, since no event loop runs here to let the 3000 ms timer fire. The logged
    // number is 2 because both time-outs above used up a try, although only one start follows.
    manager.onRetryTimer();
    QCOMPARE(capture.count(tried), 1);
    QCOMPARE(capture.count(QStringLiteral("[serial-port] retry open  \"COM1\" - 2")), 1);

    // This takes the third and last try. Connecting stops the pending timer but gives no tries
    // back, so the next time-out schedules nothing.
    manager.onSessionStatusChanged(SessionTimedOut);
    QVERIFY(retry->isActive());
    manager.onSessionStatusChanged(SessionConnected);
    QVERIFY(!retry->isActive());
    manager.onSessionStatusChanged(SessionTimedOut);
    QVERIFY(!retry->isActive());
}

// Connected, the display gets the groups of settings that changed since the
// last call, then the on/off command every time; the erase state only while
// connected.
void TestAccelerateManager::sendsOnlyWhatChanged()
{
    BoardPty pty;
    AccelerateManager manager(machine(true, {port("COM1", pty.slavePath().toStdString())}, true));
    QSignalSpy active(&manager, &AccelerateManager::accelerateStatusChanged);
    // Sent without a session, this must be dropped rather than queued, or its frame would turn up
    // in the reads below.
    manager.notifyMiscStatus(MiscCleared);
    manager.start();
    QCOMPARE(pty.read(MakerFrames::heartbeat().size()), MakerFrames::heartbeat());
    QVERIFY(pty.write(MakerFrames::heartbeatAnswer()));
    QTRY_VERIFY_WITH_TIMEOUT(manager.hasAccelerate(), TestSuite::guardMs(10000));
    QCOMPARE(active.size(), 1);

    const auto send = [&manager](quint8 red) {
        manager.startAccelerate(false, true, 1920, 1080, {0, 0}, {1919, 1079}, {-1, -1}, {-1, -1}, 3, 0, red, 0, 0, 1);
    };
    // The first call sends the frames 03, 04, 06 and 08, with 1920 and 1080 visible as 07 80 and
    // 04 38. There is no 05 for the {-1, -1} pairs and no 07 for the all-zero colour: these values
    // count as unchanged even on the first call.
    send(0);
    const QByteArray first = QByteArray::fromHex("E0 01 80 20 00 03 04 07 80 04 38 9C F0"
                                                 "E0 01 80 20 00 04 08 00 00 00 00 07 7F 04 37 67 F0"
                                                 "E0 01 80 20 00 06 01 03 24 F0"
                                                 "E0 01 80 20 00 08 01 01 28 F0")
        + MakerFrames::accelerateOn();
    QCOMPARE(pty.read(first.size()), first);
    // Nothing differs from the call before, so only the on command goes out. The next call changes
    // red from 0 to 255 and adds one 07 frame ahead of its on command.
    send(0);
    send(255);
    manager.notifyMiscStatus(MiscCleared);
    const QByteArray then = MakerFrames::accelerateOn() + QByteArray::fromHex("E0 01 80 20 00 07 04 00 FF 00 00 DC F0") + MakerFrames::accelerateOn()
        + QByteArray::fromHex("E0 01 80 20 00 10 01 03 32 F0");
    QCOMPARE(pty.read(then.size()), then);

    manager.stop();
    // Acceleration ends at once for callers, while the session reaches SessionStopped some time
    // later, hence the waiting check below.
    QVERIFY(!manager.hasAccelerate());
    QTRY_COMPARE(manager.session().status(), int(SessionStopped));
    // Delivers signals still queued, so that a second accelerateStatusChanged would be counted.
    QCoreApplication::processEvents();
    QCOMPARE(active.size(), 1);
}

// Two bridges share one manager: making the first starts the session, and the second must not
// start another. Both then write to the same stream, in the order of their calls.
void TestAccelerateManager::bridgeHandsTheHostsPenOver()
{
    MessageCapture capture;
    BoardPty pty;
    AccelerateManager manager(machine(true, {port("COM1", pty.slavePath().toStdString())}, true));
    Host host;
    auto first = std::make_unique<StrokeAccelerate>(&host, &manager);
    auto second = std::make_unique<StrokeAccelerate>(&host, &manager);
    QCOMPARE(capture.count(QStringLiteral("[serial-port] try to start accelerate session")), 1);
    QCOMPARE(pty.read(MakerFrames::heartbeat().size()), MakerFrames::heartbeat());
    first->applyKtcAccelerate(true);   // not connected yet: nothing
    QVERIFY(pty.write(MakerFrames::heartbeatAnswer()));
    QTRY_VERIFY_WITH_TIMEOUT(manager.hasAccelerate(), TestSuite::guardMs(10000));

    // Set after the bridges were made, so the expected frames also show that the style is read
    // when the settings are applied. Style 3 arrives as 02 in the 08 frame: the bridge translates
    // it.
    host.style = VyoPainterBase::LineStyle(3);
    second->applyKtcAccelerate(false);
    second->notifyEraseStatus(true, true);
    first->notifyEraseStatus(true, false);
    first->notifyEraseStatus(false, false);
    const QByteArray expected = QByteArray::fromHex("E0 01 80 20 00 03 04 07 80 04 38 9C F0"
                                                    "E0 01 80 20 00 04 08 00 00 00 00 07 7F 04 37 67 F0"
                                                    "E0 01 80 20 00 05 08 00 00 00 00 FF FF FF FF 2D F0"
                                                    "E0 01 80 20 00 06 01 03 24 F0"
                                                    "E0 01 80 20 00 07 04 FF FF 00 00 23 F0"
                                                    "E0 01 80 20 00 08 01 02 2B F0")
        + MakerFrames::accelerateOff()
        + QByteArray::fromHex("E0 01 80 20 00 10 01 03 32 F0"
                              "E0 01 80 20 00 10 01 01 30 F0"
                              "E0 01 80 20 00 10 01 02 33 F0");
    QCOMPARE(pty.read(expected.size()), expected);
    QVERIFY(capture.count(QStringLiteral("[HiteVisionDebug]")) <= 1);
    first.reset();
    second.reset();
    // The session outlives the bridges.
    QVERIFY(manager.hasAccelerate());
    manager.stop();
}

// The controller offers no bridge until its services supply settings. Repeated calls return the
// same object, and as the controller is its parent, it is deleted along with it.
void TestAccelerateManager::controllerMakesABridgeOnlyForSettings()
{
    TestBoard board;
    QVERIFY(!board.controller().getStrokeAccelerate());
    board.view().setInterfaceMngr(new AccelerationServices);
    auto *bridge = dynamic_cast<StrokeAccelerate *>(board.controller().getStrokeAccelerate());
    QVERIFY(bridge);
    QCOMPARE(board.controller().getStrokeAccelerate(), static_cast<BoardStrokeAcceleration *>(bridge));
    QCOMPARE(bridge->parent(), &board.controller());
}

OCUVI_TEST_CLASS(TestAccelerateManager)
#include "tst_acceleratemanager.moc"
