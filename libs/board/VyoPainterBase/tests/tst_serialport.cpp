/*
 * Runs a serial port class, and the session built on it, against a pseudo-terminal: the test works
 * one end while the port's own thread opens, reads and writes the other. Callbacks on that thread
 * record bytes, errors and log lines under a mutex. Because the port opens on its thread, tests
 * wait for a log line or for received bytes before they check. Status changes of a session are
 * collected by a queued spy and compared as numbers.
 */
#include "BoardPty.h"
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "TestSuite.h"
#include "VyoPainterBase/view/utils/curveAcceleration/KtcBoard/SerialportSession.h"
#include "VyoPainterBase/view/utils/curveAcceleration/Serialport.h"

#include <QMutex>
#include <QRegularExpression>
#include <QtTest>

#include <cstring>
#include <thread>

using namespace VyoPainterBase;

namespace {

// A port with callbacks that record what they are given, from the port
// thread.
struct RecordedPort
{
    RecordedPort()
    {
        onRead = std::make_shared<Serialport::ReadCallback>([this](const uint8_t *data, uint32_t length) {
            QMutexLocker lock(&mutex);
            // The bytes are copied, so nothing here points into the port's read buffer once the
            // callback returns.
            reads.append(QByteArray(reinterpret_cast<const char *>(data), int(length)));
        });
        onError = std::make_shared<Serialport::ErrorCallback>([this](int code) {
            QMutexLocker lock(&mutex);
            errors.append(code);
        });
        onLog = std::make_shared<Serialport::LogCallback>([this](const std::string &text) {
            QMutexLocker lock(&mutex);
            logs.append(QString::fromStdString(text));
        });
        port.setCallbacks(onRead, onError, onLog);
    }

    // The converted path is a temporary that lives until the call ends, so its pointer is good
    // during start() alone.
    bool start(const QString &path) { return port.start(path.toLocal8Bit().constData(), 9600, 8, 0, false, 0); }
    QByteArray received() const
    {
        QMutexLocker lock(&mutex);
        return reads.join();
    }
    QList<QByteArray> readList() const
    {
        QMutexLocker lock(&mutex);
        return reads;
    }
    QList<int> errorList() const
    {
        QMutexLocker lock(&mutex);
        return errors;
    }
    QStringList logList() const
    {
        QMutexLocker lock(&mutex);
        return logs;
    }
    bool logged(const QString &line) const { return logList().contains(line); }

    mutable QMutex mutex;
    QList<QByteArray> reads;
    QList<int> errors;
    QStringList logs;
    std::shared_ptr<Serialport::ReadCallback> onRead;
    std::shared_ptr<Serialport::ErrorCallback> onError;
    std::shared_ptr<Serialport::LogCallback> onLog;
    // Declared last, so destroyed first: while the port is torn down, the mutex, the lists and the
    // callbacks still exist.
    Serialport port;
};

// The buffer is made with new[] and handed to send(); no caller here frees it, not even when the
// port is stopped.
uint8_t *heapCopy(const QByteArray &bytes)
{
    auto *data = new uint8_t[size_t(bytes.size())];
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    return data;
}

// Byte i is seed + i modulo 256: seed 7 starts 07 08 09. A length of 1500 holds each byte value at
// least five times, terminal control characters among them, so a dropped, doubled or altered byte
// breaks the sequence.
QByteArray counting(int length, int seed = 0)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = char((seed + i) & 0xFF);
    return bytes;
}

} // namespace

// The serial transport over a pseudo-terminal standing in for the board.
class TestSerialport : public QObject
{
    Q_OBJECT

private slots:
    void hexPairs_data();
    void hexPairs();
    void missingPortLeavesSessionStarted();
    void startAndStopAreIdempotent();
    void writesInOrderFromAnyThread();
    void readsComeInPiecesOfAtMost1024();
    void sendAfterStopIsDropped();
    void hangUpIsAPortErrorUntilRestart();
    void releasedCallbacksAreNotCalled();
};

void TestSerialport::hexPairs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QByteArray() << QString();
    QTest::newRow("ends") << QByteArray::fromHex("00FF") << QStringLiteral("00 FF ");
    QTest::newRow("frame") << QByteArray::fromHex("9A0B1A") << QStringLiteral("9A 0B 1A ");
}

void TestSerialport::hexPairs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    QCOMPARE(QString::fromStdString(Serialport::toHexString(data, bytes.size())), text);
}

// Opening happens on the port's thread, and its failure does not reach the status: the session
// stays started until stop() is called.
void TestSerialport::missingPortLeavesSessionStarted()
{
    MessageCapture capture;
    SerialportSession session;
    QueuedSignalSpy statuses(static_cast<SerialportSessionBase *>(&session), &SerialportSessionBase::statusChanged);
    session.start("/dev/ocuvi-no-such-port");
    QCOMPARE(session.status(), int(SessionStarted));
    // The exit line shows that the thread is done, so the error line can then be counted without a
    // race.
    QTRY_VERIFY_WITH_TIMEOUT(capture.count(QStringLiteral("[serial-port] serial port thread exiting.")) == 1,
                             TestSuite::guardMs(10000));
    QCOMPARE(capture.count(QStringLiteral("[serial-port] open serial port:/dev/ocuvi-no-such-port failed with error:")),
             1);
    QCOMPARE(session.status(), int(SessionStarted));
    session.stop();
    QCOMPARE(session.status(), int(SessionStopped));
    QTRY_COMPARE(statuses.size(), 2);
    QCOMPARE(statuses.at(0).at(0).toInt(), 1);
    QCOMPARE(statuses.at(1).at(0).toInt(), 0);
}

void TestSerialport::startAndStopAreIdempotent()
{
    RecordedPort recorded;
    recorded.port.stop();
    recorded.port.stop();
    QVERIFY(!recorded.port.isRunning());
    QVERIFY(!recorded.port.start(nullptr, 9600, 8, 0, false, 0));
    QVERIFY(recorded.logged(QStringLiteral("[serial-port] null com port.")));

    BoardPty pty;
    QVERIFY(pty.isOpen());
    QVERIFY(recorded.start(pty.slavePath()));
    // A second start() reports success but leaves the running port alone: the thread's running
    // line, counted below, appears once.
    QVERIFY(recorded.start(pty.slavePath()));
    QVERIFY(recorded.logged(QStringLiteral("[serial-port] already started.")));
    QVERIFY(recorded.port.isRunning());
    recorded.port.stop();
    recorded.port.stop();
    QVERIFY(!recorded.port.isRunning());
    QCOMPARE(recorded.logList().count(QStringLiteral("[serial-port] serial port thread running.")), 1);

    SerialportSession session;
    QueuedSignalSpy statuses(static_cast<SerialportSessionBase *>(&session), &SerialportSessionBase::statusChanged);
    // The session reports 0 for each stop(), even when it was never started.
    session.stop();
    session.stop();
    QTRY_COMPARE(statuses.size(), 2);
    QCOMPARE(statuses.at(1).at(0).toInt(), 0);
}

// Buffers from another thread go out whole and in order; one larger than the
// device's queue goes in two pieces, logged as such.
void TestSerialport::writesInOrderFromAnyThread()
{
    BoardPty pty;
    RecordedPort recorded;
    QVERIFY(recorded.start(pty.slavePath()));
    // 1500 is above 1024, so this buffer goes out as 1024 and then 476 bytes.
    const QByteArray large = counting(1500, 7);
    std::thread sender([&recorded, &large] {
        recorded.port.send(heapCopy("first "), 6);
        recorded.port.send(heapCopy(large), large.size());
        recorded.port.send(heapCopy("third"), 5);
    });
    // Joined before any check: a failed QCOMPARE returns from the function, and destroying a
    // joinable std::thread ends the program.
    sender.join();
    const QByteArray expected = "first " + large + "third";
    QCOMPARE(pty.read(expected.size()), expected);
    // Bytes may reach the other end before the port logs the write, so the last line is waited for
    // before the log is examined.
    QTRY_VERIFY(recorded.logged(QStringLiteral("[serial-port] write complete(5):74 68 69 72 64 ")));
    const QStringList logs = recorded.logList();
    QVERIFY(logs.contains(QStringLiteral("[serial-port] writing...... already write 1024bytes,want write 1500 bytes")));
    const int firstDone = logs.indexOf(QStringLiteral("[serial-port] write complete(6):66 69 72 73 74 20 "));
    const int largeDone = logs.indexOf(QRegularExpression(QStringLiteral("^\\[serial-port\\] write complete\\(1500\\):.*")));
    QVERIFY(firstDone >= 0);
    QVERIFY(largeDone > firstDone);
    // Each byte is logged as two hex digits and a space, so 1500 bytes take 4500 characters after
    // the prefix.
    QCOMPARE(logs.at(largeDone).size(), QStringLiteral("[serial-port] write complete(1500):").size() + 1500 * 3);
    recorded.port.stop();
}

void TestSerialport::readsComeInPiecesOfAtMost1024()
{
    BoardPty pty;
    RecordedPort recorded;
    QVERIFY(recorded.start(pty.slavePath()));
    // The port opens on its thread: it has, once a first byte comes back.
    QTRY_VERIFY(recorded.logList().filter(QStringLiteral("param flowControl")).size() == 1);
    QVERIFY(pty.write(QByteArray::fromHex("00FF")));
    QTRY_COMPARE(recorded.received(), QByteArray::fromHex("00FF"));
    QVERIFY(recorded.logged(QStringLiteral("[serial-port] read complete.read count:2")));
    QVERIFY2(recorded.logList().filter(QStringLiteral("00 FF")).isEmpty(), "no read's bytes in the log");

    const QByteArray burst = counting(1500, 3);
    QVERIFY(pty.write(burst));
    QTRY_COMPARE_WITH_TIMEOUT(recorded.received().size(), 1502, TestSuite::guardMs(10000));
    QCOMPARE(recorded.received().mid(2), burst);
    // How the burst is cut up depends on timing, so the upper bound of each read is checked and
    // not the number of reads.
    for (const QByteArray &read : recorded.readList())
        QVERIFY(read.size() <= 1024);
    recorded.port.stop();
}

void TestSerialport::sendAfterStopIsDropped()
{
    BoardPty pty;
    RecordedPort recorded;
    QVERIFY(recorded.start(pty.slavePath()));
    recorded.port.stop();
    recorded.port.send(heapCopy("lost"), 4);
    QVERIFY(recorded.start(pty.slavePath()));
    recorded.port.send(heapCopy("kept"), 4);
    // Had the dropped buffer been queued for the next start, these four bytes would read "lost".
    QCOMPARE(pty.read(4), QByteArray("kept"));
    recorded.port.stop();
}

void TestSerialport::hangUpIsAPortErrorUntilRestart()
{
    auto pty = std::make_unique<BoardPty>();
    SerialportSession session;
    QueuedSignalSpy statuses(static_cast<SerialportSessionBase *>(&session), &SerialportSessionBase::statusChanged);
    session.start(pty->slavePath().toStdString());
    // Some of the bytes that the session sends on starting have to arrive first, which proves the
    // device is open before it hangs up.
    QVERIFY(!pty->read(26).isEmpty());
    pty->hangUp();
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), int(SessionPortError), TestSuite::guardMs(10000));
    session.stop();
    QCOMPARE(session.status(), int(SessionStopped));

    pty = std::make_unique<BoardPty>();
    // The same session starts on a new terminal and sends its 26 bytes afresh, with no trace of
    // the earlier error in its status.
    session.start(pty->slavePath().toStdString());
    QCOMPARE(session.status(), int(SessionStarted));
    QCOMPARE(pty->read(26).size(), 26);
    session.stop();
    QTRY_COMPARE(statuses.size(), 5);
    QList<int> seen;
    for (const QList<QVariant> &status : statuses)
        seen.append(status.at(0).toInt());
    // Started 1, port error 4, stopped 0, then started and stopped once more.
    QCOMPARE(seen, (QList<int>{1, 4, 0, 1, 0}));
}

void TestSerialport::releasedCallbacksAreNotCalled()
{
    BoardPty pty;
    RecordedPort recorded;
    QVERIFY(recorded.start(pty.slavePath()));
    QTRY_VERIFY(recorded.logList().filter(QStringLiteral("param flowControl")).size() == 1);
    // The recorder owns the callback; after the reset the port goes on reading and logging but has
    // nothing to deliver to.
    recorded.onRead.reset();
    QVERIFY(pty.write("ab"));
    // Without this wait the empty list would prove nothing, as the read might not have happened
    // yet.
    QTRY_VERIFY(recorded.logged(QStringLiteral("[serial-port] read complete.read count:2")));
    QVERIFY(recorded.readList().isEmpty());
    recorded.port.stop();
}

OCUVI_TEST_CLASS(TestSerialport)
#include "tst_serialport.moc"
