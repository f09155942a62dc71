#include "hardware/EvdevTouchDevice.h"
#include "hardware/RawInputReader.h"

#include "EvdevRecording.h"
#include "MessageCapture.h"
#include "TestSuite.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTouchDevice>
#include <QWindow>
#include <QtTest>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <limits>
#include <memory>
#include <unistd.h>

// How many touch-begin positions still name a device.
class RawInputStateTestAccess
{
public:
    static int startKeyCount(const RawInputState &state) { return state.m_deviceByStartKey.size(); }
};

class TestRawInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void denominatorVotes();
    void thinnedStrokePoints();
    void matchWithinAPixel_data();
    void matchWithinAPixel();
    void laterFingersWithHigherIds();
    void deviceWithoutSpanIsSkipped();
    void startKeysLastOneSequence();
    void badRecords();
    void extremeValuesOnCentredAxes();
    void nodesThatCannotBeRead();
    void deviceVanishesMidSequence();
    void touchWindowDestroyed();
    void screenOfAPoint();
    void virtualDeviceEndToEnd();

private:
    QString fixture(const QString &name) const { return m_dir.filePath(name); }
    void touchBegin(RawInputReader &reader, QWindow *window, const QPointF &at);

    QTemporaryDir m_dir;
    QTouchDevice *m_screen = nullptr;
};

using Votes = QList<RawInputState::DenominatorVote>;
using Touch = EvdevRecording::Touch;

namespace {

constexpr RawInputState::DeviceHandle panel = 3;

QString votesOf(const RawInputReader &reader)
{
    QStringList text;
    for (const RawInputState::DenominatorVote &vote : const_cast<RawInputReader &>(reader).state().denominatorVotes(panel))
        text.append(QStringLiteral("%1:%2").arg(vote.denominator).arg(vote.votes));
    return text.join(QLatin1Char(' '));
}

// A reader that knows one recorded panel, and that panel's recording,
// played through the given file.
struct RecordedPanel
{
    explicit RecordedPanel(const QString &file, int slotCount = 4)
        : recording(EvdevRecording::device(slotCount)), path(file), known(reader.addDevice(panel, recording.info()))
    {
    }

    bool play() { return recording.playThroughFile(path, reader, panel); }

    RawInputReader reader;
    EvdevRecording recording;
    QString path;
    bool known;
};

QList<qreal> xs(const QList<QPointF> &points)
{
    QList<qreal> values;
    for (const QPointF &point : points)
        values.append(point.x());
    return values;
}

}

void TestRawInput::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_screen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    // One device unit is a tenth of a pixel on the test screen.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
}

void TestRawInput::touchBegin(RawInputReader &reader, QWindow *window, const QPointF &at)
{
    QTouchEvent::TouchPoint point(0);
    point.setState(Qt::TouchPointPressed);
    point.setScreenPos(at);
    point.setStartScreenPos(at);
    QTouchEvent event(QEvent::TouchBegin, m_screen, Qt::NoModifier, Qt::TouchPointPressed, {point});
    reader.handleTouchBegin(window, &event);
}

void TestRawInput::denominatorVotes()
{
    RecordedPanel p(fixture(QStringLiteral("denominatorVotes.evrec")));
    QVERIFY(p.known);
    const Touch finger{0, 10, 5000, 3000};
    const QString path = fixture(QStringLiteral("votes.evrec"));

    // 400 ms at 240 reports a second: a candidate, no vote.
    qint64 at = p.recording.addStroke(0, finger, 10, 96, 240);
    QVERIFY(p.play());
    QCOMPARE(votesOf(p.reader), QStringLiteral("2:0"));
    // Quick taps add candidates while fewer than three exist.
    at = p.recording.addStroke(at + 200000, finger, 0, 3, 120);
    at = p.recording.addStroke(at + 200000, finger, 0, 20, 1000);
    QVERIFY(p.play());
    QCOMPARE(votesOf(p.reader), QStringLiteral("2:0 1:0 8:0"));
    at = p.recording.addStroke(at + 200000, finger, 0, 10, 300);
    QVERIFY(p.play());
    QCOMPARE(votesOf(p.reader), QStringLiteral("2:0 1:0 8:0"));
    // Sequences of a second vote and order the candidates.
    at = p.recording.addStroke(at + 200000, finger, 10, 120, 120);
    QVERIFY(p.play());
    QCOMPARE(votesOf(p.reader), QStringLiteral("1:1 2:0 8:0"));
    QCOMPARE(p.reader.state().suppressDenominator(panel), 1);
    at = p.recording.addStroke(at + 200000, finger, 10, 240, 240);
    at = p.recording.addStroke(at + 200000, finger, 10, 240, 240);
    QVERIFY(p.play());
    QCOMPARE(votesOf(p.reader), QStringLiteral("2:2 1:1 8:0"));
    QCOMPARE(p.reader.state().suppressDenominator(panel), 2);
    // A long sequence of a new rate pushes out the last candidate.
    p.recording.addStroke(at + 200000, finger, 10, 720, 720);
    QVERIFY(p.play());
    QCOMPARE(votesOf(p.reader), QStringLiteral("2:2 1:1 6:1"));
}

void TestRawInput::thinnedStrokePoints()
{
    RecordedPanel p(fixture(QStringLiteral("thinned.evrec")));
    QVERIFY(p.known);
    QWindow window;
    // A second at 240 reports a second: every second report reaches a stroke.
    const qint64 at = p.recording.addStroke(0, Touch{0, 1, 5000, 3000}, 10, 240, 240);
    QVERIFY(p.play());
    QCOMPARE(p.reader.state().suppressDenominator(panel), 2);

    // The next stroke moves 2 px a report; Qt's touch begin follows its first report.
    for (int i = 0; i < 10; ++i)
        p.recording.addReport(at + 100000 + i * 4167, {Touch{0, 2, 5000 + 20 * i, 3000}});
    QVERIFY(p.play());
    touchBegin(p.reader, &window, QPointF(500, 300));
    bool found = false;
    QList<QPointF> points = p.reader.getHidDataToPoints(QPointF(500, 300), &found, true);
    QVERIFY(found);
    QCOMPARE(xs(points), (QList<qreal>{500, 504, 508, 512, 516}));
    QCOMPARE(points.first().y(), 300.0);
    // Taken reports are gone; the count goes on over the stroke.
    QVERIFY(p.reader.getHidDataToPoints(QPointF(500, 300), &found, false).isEmpty());
    for (int i = 10; i < 14; ++i)
        p.recording.addReport(at + 100000 + i * 4167, {Touch{0, 2, 5000 + 20 * i, 3000}});
    QVERIFY(p.play());
    QCOMPARE(xs(p.reader.getHidDataToPoints(QPointF(500, 300), &found, false)), (QList<qreal>{520, 524}));
}

void TestRawInput::matchWithinAPixel_data()
{
    QTest::addColumn<QPoint>("raw");
    QTest::addColumn<QPointF>("qt");
    QTest::addColumn<bool>("matched");
    QTest::newRow("same place") << QPoint(5000, 3000) << QPointF(500, 300) << true;
    QTest::newRow("raw between pixels") << QPoint(5005, 3005) << QPointF(500, 300) << true;
    QTest::newRow("0.9 px off") << QPoint(5000, 3000) << QPointF(500.9, 300.5) << true;
    QTest::newRow("0.5 px before") << QPoint(5000, 3000) << QPointF(499.5, 300) << true;
    QTest::newRow("1 px off") << QPoint(5000, 3000) << QPointF(501, 300) << false;
    QTest::newRow("1.5 px off") << QPoint(5000, 3000) << QPointF(501.5, 300) << false;
    QTest::newRow("1.1 px above") << QPoint(5000, 3000) << QPointF(500, 298.9) << false;
}

void TestRawInput::matchWithinAPixel()
{
    QFETCH(QPoint, raw);
    QFETCH(QPointF, qt);
    QFETCH(bool, matched);

    RecordedPanel p(fixture(QStringLiteral("matchWithinAPixel.evrec")));
    QVERIFY(p.known);
    QWindow window;
    p.recording.addReport(0, {Touch{0, 1, raw.x(), raw.y()}});
    p.recording.addReport(8000, {Touch{0, 1, raw.x() + 100, raw.y()}});
    QVERIFY(p.play());
    touchBegin(p.reader, &window, qt);
    bool found = !matched;
    const QList<QPointF> points = p.reader.getHidDataToPoints(qt, &found, true);
    QCOMPARE(found, matched);
    QCOMPARE(points.size(), matched ? 2 : 0);
    QCOMPARE(RawInputStateTestAccess::startKeyCount(p.reader.state()), matched ? 1 : 0);
}

void TestRawInput::laterFingersWithHigherIds()
{
    RecordedPanel p(fixture(QStringLiteral("laterFingersWithHigherIds.evrec")));
    QVERIFY(p.known);
    p.recording.addReport(0, {Touch{0, 5, 5000, 3000}});
    p.recording.addReport(5000, {Touch{0, 5, 5010, 3000}, Touch{1, 6, 9000, 3000}});
    p.recording.addReport(10000, {Touch{0, 5, 5020, 3000}, Touch{1, 6, 9000, 3000}, Touch{2, 4, 1000, 1000}});
    QVERIFY(p.play());
    QList<int> ids;
    for (const at_contact &contact : p.reader.state().knownContacts(panel))
        ids.append(contact.id);
    QCOMPARE(ids, (QList<int>{5, 6}));

    // The stroke follows the first finger, whatever the others do.
    QWindow window;
    touchBegin(p.reader, &window, QPointF(500, 300));
    bool found = false;
    QCOMPARE(xs(p.reader.getHidDataToPoints(QPointF(500, 300), &found, true)), (QList<qreal>{500, 501, 502}));
}

void TestRawInput::deviceWithoutSpanIsSkipped()
{
    RawInputReader reader;
    MessageCapture log;
    at_device_info flat = EvdevRecording::device(4, 19200, 0);
    QVERIFY(!reader.addDevice(panel, flat));
    QVERIFY(!reader.addDevice(panel + 1, EvdevRecording::device(0)));
    QCOMPARE(log.count(QStringLiteral("has no position span or no slots")), 2);

    EvdevRecording recording(flat);
    recording.addStroke(0, Touch{0, 1, 5000, 0}, 10, 20, 240);
    QVERIFY(recording.playThroughFile(fixture(QStringLiteral("flat.evrec")), reader, panel));
    QVERIFY(reader.state().knownContacts(panel).isEmpty());
    QVERIFY(reader.state().denominatorVotes(panel).isEmpty());
}

void TestRawInput::startKeysLastOneSequence()
{
    RecordedPanel p(fixture(QStringLiteral("keys.evrec")));
    QVERIFY(p.known);
    QWindow window;
    qint64 at = 0;
    for (int stroke = 0; stroke < 20; ++stroke) {
        const QPointF begin(100 + stroke, 200);
        p.recording.addReport(at, {Touch{0, stroke, int(begin.x() * 10), 2000}});
        QVERIFY(p.play());
        touchBegin(p.reader, &window, begin);
        QCOMPARE(RawInputStateTestAccess::startKeyCount(p.reader.state()), 1);
        at = p.recording.addStroke(at + 4000, Touch{0, stroke, int(begin.x() * 10), 2000}, 10, 5, 240) + 50000;
        QVERIFY(p.play());
        // The sequence ended; its key lasts until the next one starts.
        bool found = false;
        QCOMPARE(p.reader.getHidDataToPoints(begin, &found, true).value(0), begin);
        QVERIFY(found);
    }
    p.recording.addReport(at, {Touch{0, 99, 15000, 2000}});
    QVERIFY(p.play());
    QCOMPARE(RawInputStateTestAccess::startKeyCount(p.reader.state()), 0);
    bool found = true;
    QVERIFY(p.reader.getHidDataToPoints(QPointF(119, 200), &found, true).isEmpty());
    QVERIFY(!found);
}

void TestRawInput::badRecords()
{
    RecordedPanel p(fixture(QStringLiteral("badRecords.evrec")), 2);
    QVERIFY(p.known);
    MessageCapture log;
    // An empty report between sequences starts none.
    p.recording.addReport(0, {});
    // A slot beyond the device's two is dropped, with one log line.
    p.recording.addReport(1000, {Touch{0, 1, 5000, 3000}, Touch{5, 2, 6000, 3000}, Touch{1, 3, 25000, -50}});
    p.recording.addRecord(2000, EV_SYN, SYN_DROPPED, 0);
    p.recording.addRecord(2000, EV_ABS, ABS_MT_SLOT, 7);
    p.recording.addRecord(2000, EV_ABS, ABS_MT_POSITION_X, 1);
    p.recording.addRecord(2000, EV_SYN, SYN_REPORT, 0);
    QVERIFY(p.play());
    QCOMPARE(log.count(QStringLiteral("more contacts than it has slots")), 1);
    const RawReport contacts = p.reader.state().knownContacts(panel);
    QCOMPARE(contacts.size(), 2);
    QCOMPARE(contacts.at(0).id, 1);
    // Values outside the range are held at its edges.
    QCOMPARE(contacts.at(1).id, 3);
    QCOMPARE(contacts.at(1).x, 1.0);
    QCOMPARE(contacts.at(1).y, 0.0);
    QVERIFY(p.reader.state().denominatorVotes(panel).isEmpty());
}

// Axes centred on 0, as some digitizers report them: the farthest values a
// record can carry are held at the edges, never wrapped around.
void TestRawInput::extremeValuesOnCentredAxes()
{
    at_device_info centred = EvdevRecording::device(2);
    centred.links.first().xMin = -9600;
    centred.links.first().xMax = 9600;
    centred.links.first().yMin = -5400;
    centred.links.first().yMax = 5400;
    RawInputReader reader;
    QVERIFY(reader.addDevice(panel, centred));
    EvdevRecording recording(centred);
    recording.addReport(0, {Touch{0, 1, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()},
                            Touch{1, 2, 0, 2700}});
    QVERIFY(recording.playThroughFile(fixture(QStringLiteral("centred.evrec")), reader, panel));
    const RawReport contacts = reader.state().knownContacts(panel);
    QCOMPARE(contacts.size(), 2);
    QCOMPARE(contacts.at(0).x, 1.0);
    QCOMPARE(contacts.at(0).y, 0.0);
    QCOMPARE(contacts.at(1).x, 0.5);
    QCOMPARE(contacts.at(1).y, 0.75);
}

// A missing node, a file that is no input device and a path outside the
// event nodes are refused with a log line; nothing is read from them.
void TestRawInput::nodesThatCannotBeRead()
{
    MessageCapture log;
    EvdevTouchDevice missing(m_dir.filePath(QStringLiteral("no-such-node")));
    QVERIFY(!missing.open());
    QCOMPARE(log.count(QStringLiteral("cannot be read")), 1);

    QFile plain(m_dir.filePath(QStringLiteral("plain-file")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("not an event node");
    plain.close();
    EvdevTouchDevice notInput(plain.fileName());
    QVERIFY(!notInput.open());
    QCOMPARE(log.count(QStringLiteral("is no input device")), 1);
    QVERIFY(plain.remove());

    RawInputReader reader;
    QVERIFY(!reader.openDevice(QStringLiteral("/dev/input/event9999")));
    QVERIFY(!reader.openDevice(QStringLiteral("/dev/null")));
}

void TestRawInput::deviceVanishesMidSequence()
{
    RecordedPanel p(fixture(QStringLiteral("vanish.evrec")));
    QVERIFY(p.known);
    QWindow window;
    p.recording.addReport(0, {Touch{0, 1, 5000, 3000}});
    p.recording.addReport(4000, {Touch{0, 1, 5100, 3000}});
    QVERIFY(p.play());
    touchBegin(p.reader, &window, QPointF(500, 300));

    p.reader.removeDevice(panel);
    bool found = true;
    QVERIFY(p.reader.getHidDataToPoints(QPointF(500, 300), &found, false).isEmpty());
    QVERIFY(!found);
    p.recording.addReport(8000, {Touch{0, 1, 5200, 3000}});
    QVERIFY(p.play());
    QVERIFY(p.reader.state().knownContacts(panel).isEmpty());

    // Plugged in again, it is read afresh.
    QVERIFY(p.reader.addDevice(panel, p.recording.info()));
    p.recording.addStroke(20000, Touch{0, 2, 5000, 3000}, 10, 3, 240);
    QVERIFY(p.play());
    QCOMPARE(p.reader.state().knownContacts(panel).size(), 1);
}

void TestRawInput::touchWindowDestroyed()
{
    RecordedPanel p(fixture(QStringLiteral("window.evrec")));
    QVERIFY(p.known);
    p.recording.addReport(0, {Touch{0, 1, 5000, 3000}});
    QVERIFY(p.play());
    auto window = std::make_unique<QWindow>();
    touchBegin(p.reader, window.get(), QPointF(500, 300));
    touchBegin(p.reader, window.get(), QPointF(500, 300));
    window.reset();

    // Matched, but the screen of the match went with the window.
    p.recording.addReport(4000, {Touch{0, 1, 5100, 3000}});
    QVERIFY(p.play());
    bool found = false;
    QVERIFY(p.reader.getHidDataToPoints(QPointF(500, 300), &found, true).isEmpty());
    QVERIFY(found);

    // A later touch begin on that screen matches again.
    QWindow again;
    touchBegin(p.reader, &again, QPointF(500, 300));
    p.recording.addReport(8000, {Touch{0, 1, 5200, 3000}});
    QVERIFY(p.play());
    QCOMPARE(xs(p.reader.getHidDataToPoints(QPointF(500, 300), &found, true)), QList<qreal>{520});
}

void TestRawInput::screenOfAPoint()
{
    QCOMPARE(RawInputState::screenIndexAt(QPoint(0, 0)), 0);
    QCOMPARE(RawInputState::screenIndexAt(QPoint(1920, 500)), 0);
    QCOMPARE(RawInputState::screenIndexAt(QPoint(1919, 1080)), 0);
    QCOMPARE(RawInputState::screenIndexAt(QPoint(1921, 500)), -1);
    QCOMPARE(RawInputState::screenIndexAt(QPoint(-1, 500)), -1);
    QCOMPARE(RawInputState::screenForIndex(-1), QGuiApplication::primaryScreen());
    QCOMPARE(RawInputState::screenForIndex(7), QGuiApplication::primaryScreen());
    QCOMPARE(RawInputState::devicePointToScreen(nullptr, 0.5, 0.5), QPointF());
    QCOMPARE(RawInputState::devicePointToScreen(QGuiApplication::primaryScreen(), 0.5, 0.99999), QPointF(960, 1079));
}

// Where /dev/uinput can be written (a developer's machine), a virtual
// multitouch screen is read end to end through its event node.
void TestRawInput::virtualDeviceEndToEnd()
{
    if (access("/dev/uinput", W_OK) != 0)
        QSKIP("/dev/uinput cannot be written here; the recorded streams stand in for a device");
    libevdev *description = libevdev_new();
    libevdev_set_name(description, "Ocuvi test touch screen");
    input_absinfo slot{0, 0, 3, 0, 0, 0};
    input_absinfo x{0, 0, 19200, 0, 0, 100};
    input_absinfo y{0, 0, 10800, 0, 0, 100};
    input_absinfo tracking{0, 0, 65535, 0, 0, 0};
    libevdev_enable_event_code(description, EV_ABS, ABS_MT_SLOT, &slot);
    libevdev_enable_event_code(description, EV_ABS, ABS_MT_POSITION_X, &x);
    libevdev_enable_event_code(description, EV_ABS, ABS_MT_POSITION_Y, &y);
    libevdev_enable_event_code(description, EV_ABS, ABS_MT_TRACKING_ID, &tracking);
    libevdev_enable_event_code(description, EV_KEY, BTN_TOUCH, nullptr);
    libevdev_enable_property(description, INPUT_PROP_DIRECT);
    libevdev_uinput *device = nullptr;
    const int created = libevdev_uinput_create_from_device(description, LIBEVDEV_UINPUT_OPEN_MANAGED, &device);
    libevdev_free(description);
    if (created < 0)
        QSKIP("no virtual device could be made");
    const QString node = QString::fromUtf8(libevdev_uinput_get_devnode(device));

    RawInputReader reader;
    QTRY_VERIFY(reader.openDevice(node));
    for (int i = 0; i < 5; ++i) {
        libevdev_uinput_write_event(device, EV_ABS, ABS_MT_SLOT, 0);
        if (i == 0)
            libevdev_uinput_write_event(device, EV_ABS, ABS_MT_TRACKING_ID, 40);
        libevdev_uinput_write_event(device, EV_ABS, ABS_MT_POSITION_X, 5000 + 10 * i);
        libevdev_uinput_write_event(device, EV_ABS, ABS_MT_POSITION_Y, 3000);
        libevdev_uinput_write_event(device, EV_SYN, SYN_REPORT, 0);
    }
    const RawInputState::DeviceHandle handle = node.mid(int(qstrlen("/dev/input/event"))).toInt();
    QTRY_COMPARE(reader.state().knownContacts(handle).size(), 1);
    QWindow window;
    touchBegin(reader, &window, QPointF(500, 300));
    bool found = false;
    QTRY_COMPARE(reader.getHidDataToPoints(QPointF(500, 300), &found, true).size() > 0, true);
    QVERIFY(found);
    libevdev_uinput_destroy(device);
}

OCUVI_TEST_CLASS(TestRawInput)
#include "tst_rawinput.moc"
