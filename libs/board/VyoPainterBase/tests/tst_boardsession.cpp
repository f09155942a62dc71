/*
 * Runs the two serial sessions against a scripted board on a pseudo-terminal and judges them by
 * the bytes the board receives, the status signals and the captured log lines. Bytes reach a
 * session either through the line, which exercises the port thread, or through
 * ScriptedSession::feed, which fixes exactly how the reads are cut. Time is moved by hand and the
 * timer slots are called directly, so resends and time-outs need no real waiting. What a session
 * sends on starting has to be read off the line first, or later comparisons would begin with those
 * bytes.
 */
#include "BoardPty.h"
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "TestSuite.h"
#include "VyoPainterBase/interface/VyoStrokeAccelerate.h"
#include "VyoPainterBase/view/utils/curveAcceleration/KtcBoard/SerialportSession.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardAccelerateSerialSession.h"

#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace VyoPainterBase;

namespace {

// The rate is the ninth byte, 3C, which is 60. The byte after it is the XOR of the fourth to ninth
// bytes: 20^00^09^02^00^3C = 17. A frame written for another rate needs a new check byte as well.
const QByteArray kFps60 = QByteArray::fromHex("E0 01 80 20 00 09 02 00 3C 17 F0");

// The session with its receive path open to the test, which feeds it reads
// as the port thread would, and a clock the test moves.
class ScriptedSession : public VyoBoardAccelerateSerialSession
{
public:
    ScriptedSession()
    {
        // The session reads the time through this callback, so its intervals move only when a test
        // assigns to the field.
        setClock([this] { return time.load(); });
    }
    // Started on the line, with the first heartbeat read off it.
    bool startOn(BoardPty &board)
    {
        // Returns false when the heartbeat does not arrive or differs. Taking it off the line here
        // lets the next read on the board start at whatever the session sends afterwards.
        start(board.slavePath().toStdString());
        return board.read(MakerFrames::heartbeat().size()) == MakerFrames::heartbeat();
    }
    // Goes past the pseudo-terminal, which is free to join or split writes; here one call is
    // exactly one read.
    void feed(const QByteArray &bytes)
    {
        onReadSerialPort(reinterpret_cast<const unsigned char *>(bytes.constData()), unsigned(bytes.size()));
    }
    // Atomic, because the session may ask for the time on another thread while the test moves it.
    std::atomic<qint64> time{0};
};

// Stands in for the host's accelerator with a constant rate, so repeated ticks have no change to
// report.
class FpsHost : public VyoStrokeAccelerate
{
public:
    int getFPS() override { return 60; }
};

// Reduces the recorded signals to their first argument, so a whole run of statuses compares as one
// list. In the lists below 1 is started, 2 timed out, 3 connected and 0 stopped.
QList<int> values(const QueuedSignalSpy &spy)
{
    QList<int> seen;
    for (const QList<QVariant> &signal : spy)
        seen.append(signal.at(0).toInt());
    return seen;
}

} // namespace

// The maker board's session and the KTC board's, each against a scripted
// board on a pseudo-terminal.
class TestBoardSession : public QObject
{
    Q_OBJECT

private slots:
    void connectsWhenTheBoardAnswers();
    void framesAreCutFromTheStream_data();
    void framesAreCutFromTheStream();
    void unansweredHeartbeatGivesUp();
    void frameRateGoesOutWhenItChanges();
    void newAlgorithmAnswer_data();
    void newAlgorithmAnswer();
    void ktcSessionSwitchesOn();
    void ktcAnswerCheckedInTheStream();
    void garbageIsLoggedAsCounts_data();
    void garbageIsLoggedAsCounts();
    void badFramesAreCounted();
};

void TestBoardSession::connectsWhenTheBoardAnswers()
{
    MessageCapture capture;
    BoardPty board;
    ScriptedSession session;
    QueuedSignalSpy statuses(static_cast<SerialportSessionBase *>(&session), &SerialportSessionBase::statusChanged);
    QVERIFY(session.startOn(board));
    // The two stray bytes ahead of the answer must be skipped and logged as 2; the 10 byte frame
    // behind them still connects the session.
    QVERIFY(board.write(QByteArray::fromHex("00 FF") + MakerFrames::heartbeatAnswer()));
    QTRY_VERIFY_WITH_TIMEOUT(session.isConnected(), TestSuite::guardMs(10000));
    QCOMPARE(capture.count(QStringLiteral("[serial-port] skip 2 bytes to find correct header.")), 1);
    QCOMPARE(capture.count(QStringLiteral("[serial-port] consume 10 bytes (frame 1).")), 1);
    // The answered heartbeat is no longer resent.
    session.time = 60000;
    session.onTimer();
    QCOMPARE(capture.count(QStringLiteral("[serial-port] retry cmd:")), 0);
    session.stop();
    QTRY_COMPARE(values(statuses), (QList<int>{1, 3, 0}));
}

// Each row gives the reads, the log lines that must appear exactly once and the number of
// heartbeat answers that must be accepted. A frame is its data plus 9 bytes, and the seventh byte
// holds the data length: 01 makes a frame of 10 bytes, and 63, which is 99, announces 108.
void TestBoardSession::framesAreCutFromTheStream_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QStringList>("logs");
    QTest::addColumn<int>("answers");
    const QByteArray answer = MakerFrames::heartbeatAnswer();
    // The cut falls after 4 bytes, inside the header, so the session has to keep an unfinished
    // header until the next read.
    QTest::newRow("split in two") << QList<QByteArray>{answer.left(4), answer.mid(4)}
                                  << QStringList{QStringLiteral("[serial-port] consume 10 bytes (frame 1).")} << 1;
    QTest::newRow("two in one read") << QList<QByteArray>{answer + answer} << QStringList{} << 2;
    QTest::newRow("unknown command first")
        << QList<QByteArray>{QByteArray::fromHex("E0 80 01 10 00 0A 02 00 00 18 F0"), answer}
        << QStringList{QStringLiteral("[serial-port] skip 4 bytes to find correct header.")} << 1;
    QTest::newRow("noise only") << QList<QByteArray>{QByteArray(10, '\x55')}
                                << QStringList{QStringLiteral("[serial-port] skip 4 bytes.")} << 0;
    // A header announcing a frame past the frame buffer is dropped before any
    // copy; the answer behind it still counts.
    QTest::newRow("longer than the frame buffer")
        << QList<QByteArray>{QByteArray::fromHex("E0 80 01 10 00 01 63") + QByteArray(30, '\0') + answer}
        << QStringList{QStringLiteral("[serial-port] drop header of a 108 bytes frame.")} << 1;
    // Only the check byte is changed here, and only the last byte in the next row. Either fault
    // must reject a frame whose header and length are right.
    QTest::newRow("wrong check byte")
        << QList<QByteArray>{QByteArray(answer).replace(8, 1, "\x11")}
        << QStringList{QStringLiteral("[serial-port] received package that parse error:3")} << 0;
    QTest::newRow("wrong tail") << QList<QByteArray>{QByteArray(answer).replace(9, 1, "\xF1")}
                                << QStringList{QStringLiteral("[serial-port] received package that parse error:3")} << 0;
}

void TestBoardSession::framesAreCutFromTheStream()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QStringList, logs);
    QFETCH(int, answers);
    MessageCapture capture;
    BoardPty board;
    ScriptedSession session;
    QVERIFY(session.startOn(board));
    for (int i = 0; i < reads.size(); ++i) {
        session.feed(reads.at(i));
        // Before the last read no row has given a complete frame with a known command, so nothing
        // may have been consumed yet.
        if (i + 1 < reads.size())
            QCOMPARE(capture.count(QStringLiteral("[serial-port] consume ")), 0);
    }
    for (const QString &line : logs)
        QVERIFY2(capture.count(line) == 1, qPrintable(capture.joined()));
    // A marker answer behind the script shows every earlier one was handled.
    session.feed(QByteArray::fromHex("E0 80 01 10 00 06 01 03 14 F0"));
    QTRY_COMPARE(capture.count(QStringLiteral("[serial-port] received response cmd:6")), 1);
    // Safe to compare without waiting: the marker came last in the stream, so its log line means
    // the earlier frames are finished. A single accepted answer is enough to connect.
    QCOMPARE(capture.count(QStringLiteral("[serial-port] received response cmd:1")), answers);
    QCOMPARE(session.isConnected(), answers > 0);
    session.stop();
}

// Unanswered, the heartbeat is resent at 10, 20, 30 and 40 seconds and the
// tick after the fourth resend ends the session.
void TestBoardSession::unansweredHeartbeatGivesUp()
{
    MessageCapture capture;
    BoardPty board;
    ScriptedSession session;
    QueuedSignalSpy statuses(static_cast<SerialportSessionBase *>(&session), &SerialportSessionBase::statusChanged);
    QVERIFY(session.startOn(board));
    // One millisecond short of the first resend at 10000, so this tick must stay silent.
    session.time = 9999;
    session.onTimer();
    QCOMPARE(capture.count(QStringLiteral("[serial-port] retry cmd:")), 0);
    for (int resend = 1; resend <= 4; ++resend) {
        session.time = resend * 10000;
        session.onTimer();
        // Reading the resent heartbeat in every round proves that it went out on the line and was
        // not merely logged.
        QCOMPARE(board.read(MakerFrames::heartbeat().size()), MakerFrames::heartbeat());
        QCOMPARE(session.status(), int(SessionStarted));
    }
    QCOMPARE(capture.count(QStringLiteral("[serial-port] retry cmd:1 current retry times:3")), 1);
    // Only one second after the fourth resend: once the retries are used up, the session ends at
    // the next tick and does not wait another ten seconds.
    session.time = 41000;
    session.onTimer();
    QCOMPARE(capture.count(QStringLiteral("[serial-port] cmd:1 reached max retry times,stop session")), 1);
    QCOMPARE(session.status(), int(SessionStopped));
    QTRY_COMPARE(values(statuses), (QList<int>{1, 0}));
}

// A rate is sent only when it differs from the last one sent. Three of the calls below ask for 60
// but only the first may write a frame, since each repeat would put needless bytes on the line.
void TestBoardSession::frameRateGoesOutWhenItChanges()
{
    BoardPty board;
    ScriptedSession session;
    FpsHost host;
    session.setStrokeAccelerate(&host);
    QVERIFY(session.startOn(board));
    session.feed(MakerFrames::heartbeatAnswer());
    QTRY_VERIFY(session.isConnected());
    session.onTimer();
    session.onTimer();
    session.setFPS(60);
    session.startAccelerate(true);
    // One comparison covers both order and count. A second rate frame would sit where the
    // accelerate command is expected and make it fail.
    QCOMPARE(board.read(kFps60.size() + MakerFrames::accelerateOn().size()), kFps60 + MakerFrames::accelerateOn());

    // The last rate sent outlives a restart.
    session.stop();
    QVERIFY(session.startOn(board));
    // Must send nothing, as 60 was the last rate before the restart. The next 11 bytes on the line
    // are then the frame for 30, with 1E as the rate and 20^00^09^02^00^1E = 35 as the check byte.
    session.setFPS(60);
    session.setFPS(30);
    QCOMPARE(board.read(11), QByteArray::fromHex("E0 01 80 20 00 09 02 00 1E 35 F0"));
    session.stop();
}

void TestBoardSession::newAlgorithmAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("supported");
    QTest::newRow("supported") << QByteArray::fromHex("E0 80 01 10 00 16 01 01 06 F0") << true;
    QTest::newRow("not supported") << QByteArray::fromHex("E0 80 01 10 00 16 01 02 05 F0") << false;
    // Differs from the supported answer in its fourth byte, 20 for 10, with the check byte
    // adjusted to 36 to match. The frame thus passes its check, and the signal still comes, but
    // with false.
    QTest::newRow("not an answer") << QByteArray::fromHex("E0 80 01 20 00 16 01 01 36 F0") << false;
}

void TestBoardSession::newAlgorithmAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, supported);
    BoardPty board;
    ScriptedSession session;
    QueuedSignalSpy spy(static_cast<SerialportSessionBase *>(&session), &SerialportSessionBase::currentAccelerateIsSupportNewProtocl);
    QVERIFY(session.startOn(board));
    // The heartbeat is never answered here, so the signal must not depend on the session being
    // connected.
    QVERIFY(board.write(answer));
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, TestSuite::guardMs(10000));
    QCOMPARE(spy.at(0).at(0).toBool(), supported);
    session.stop();
}

void TestBoardSession::ktcSessionSwitchesOn()
{
    BoardPty board;
    SerialportSession session;
    QueuedSignalSpy statuses(static_cast<SerialportSessionBase *>(&session), &SerialportSessionBase::statusChanged);
    session.start(board.slavePath().toStdString());
    // 6 + 18 + 2 = 26 bytes, and the third byte, 1A, is that length. The board's answer differs
    // only in the second byte, B0 for 0B, which is why the test builds it from the same tail.
    const QByteArray on = QByteArray::fromHex("9A 0B 1A 00 01 01") + QByteArray(18, 0) + QByteArray::fromHex("27 AA");
    QCOMPARE(board.read(on.size()), on);
    QVERIFY(board.write(QByteArray::fromHex("9A B0 1A 00") + on.mid(4)));
    QTRY_VERIFY_WITH_TIMEOUT(session.isConnected(), TestSuite::guardMs(10000));
    // A time-out once connected changes nothing.
    session.onTimedoutTimer();
    QVERIFY(session.isConnected());
    session.stop();

    // Unanswered, the time-out sets TimedOut; an answer after it does not
    // connect.
    session.start(board.slavePath().toStdString());
    QCOMPARE(board.read(on.size()), on);
    // Calls the slot directly in place of waiting for the timer.
    session.onTimedoutTimer();
    QCOMPARE(session.status(), int(SessionTimedOut));
    // Created only now, so the answer from the first connection is not part of the count of 2
    // below.
    MessageCapture capture;
    QVERIFY(board.write(QByteArray::fromHex("9A B0 1A 00") + on.mid(4) + QByteArray::fromHex("9A B0 1A 00") + on.mid(4)));
    // Waiting for both lines matters: the status would read as timed out even if the answers had
    // not arrived yet. The second line shows that the first answer has been dealt with.
    QTRY_COMPARE(capture.count(QStringLiteral("[serial-port] received accelerate response.")), 2);
    QCOMPARE(session.status(), int(SessionTimedOut));
    session.stop();
    // Two runs of the same session object: started, connected, stopped, then started, timed out,
    // stopped.
    QTRY_COMPARE(values(statuses), (QList<int>{1, 3, 0, 1, 2, 0}));
}

void TestBoardSession::ktcAnswerCheckedInTheStream()
{
    MessageCapture capture;
    BoardPty board;
    SerialportSession session;
    session.start(board.slavePath().toStdString());
    // Takes the 26 byte switch-on frame off the line before the board starts to talk.
    QCOMPARE(board.read(26).size(), 26);
    const QByteArray answer = QByteArray::fromHex("9A B0 1A 00 01 01") + QByteArray(18, 0) + QByteArray::fromHex("27 AA");
    // Garbage, a header announcing 120 bytes, a frame too short for its
    // header, then the answer in pieces.
    QVERIFY(board.write(QByteArray::fromHex("11 22 33 9A B0 78 00 01 9A B0 03 00 01 00")));
    // Cut after 10 of the 26 bytes, so the header is complete but most of the body is still to
    // come.
    QVERIFY(board.write(answer.left(10)));
    QVERIFY(board.write(answer.mid(10)));
    QTRY_VERIFY_WITH_TIMEOUT(session.isConnected(), TestSuite::guardMs(10000));
    // Exactly one parse error from everything sent ahead of the answer; a second would mean that
    // the answer itself was damaged or cut wrongly.
    QVERIFY2(capture.count(QStringLiteral("[serial-port] received package that parse error:1")) == 1,
             qPrintable(capture.joined()));
    QCOMPARE(capture.count(QStringLiteral("[serial-port] received accelerate response.accelerate status:1")), 1);
    session.stop();
}

void TestBoardSession::garbageIsLoggedAsCounts_data()
{
    QTest::addColumn<bool>("ktc");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("answered");
    QTest::newRow("maker board") << false << QByteArray::fromHex("E0 80 01 10 00 06 01 03 14 F0")
                                 << QStringLiteral("[serial-port] received response cmd:6");
    QTest::newRow("KTC board") << true
                               << QByteArray::fromHex("9A B0 1A 00 01 01") + QByteArray(18, 0)
                                      + QByteArray::fromHex("27 AA")
                               << QStringLiteral("[serial-port] received accelerate response.");
}

// A mebibyte of noise on the line, then an answer: the log holds counts, a
// few lines of them, and none of the bytes.
void TestBoardSession::garbageIsLoggedAsCounts()
{
    QFETCH(bool, ktc);
    QFETCH(QByteArray, answer);
    QFETCH(QString, answered);
    // Left uninitialised because the loop of random words fills all of it: 1048576 bytes are
    // 262144 words of four bytes.
    QByteArray noise(1 << 20, Qt::Uninitialized);
    // The fixed seed gives the same noise on each run, including any bytes that happen to look
    // like a header, so a failure can be repeated.
    QRandomGenerator random(166);
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);

    MessageCapture capture;
    BoardPty board;
    std::unique_ptr<SerialportSessionBase> session;
    if (ktc)
        session = std::make_unique<SerialportSession>();
    else
        session = std::make_unique<ScriptedSession>();
    session->start(board.slavePath().toStdString());
    QVERIFY(board.write(noise, 60000));
    QVERIFY(board.write(answer));
    QTRY_VERIFY_WITH_TIMEOUT(capture.count(answered) == 1, TestSuite::guardMs(30000));
    session->stop();
    // The totals are in the port thread's last line, so that line has to arrive before the log is
    // examined.
    QTRY_COMPARE(capture.count(QStringLiteral("[serial-port] serial port thread exiting.")), 1);
    // Hundreds of reads, each a line before.
    const QRegularExpression reads(QStringLiteral("thread exiting\\. reads:(\\d+) "));
    // A mebibyte taken at most 4096 bytes at a time needs 256 reads, which shows that the noise
    // really went through the read path.
    QVERIFY2(reads.match(capture.joined()).captured(1).toInt() >= 256, qPrintable(capture.joined().right(300)));
    // With 256 reads or more, a line of 64 characters for each would already fill these 16384
    // characters, so logging per read cannot pass.
    QVERIFY2(capture.joined().size() < 16 * 1024, qPrintable(QString::number(capture.joined().size())));
    // Looks for the first four noise bytes as spaced upper-case hex, the form a dump of the data
    // would take.
    const QString firstBytes = QString::fromLatin1(noise.left(4).toHex(' ').toUpper());
    QVERIFY(!capture.joined().contains(firstBytes));
}

// 200 garbled frames of the maker board: a sample of lines as they come
// (the 1st, 2nd, 4th ... 128th), the whole count when the session stops.
void TestBoardSession::badFramesAreCounted()
{
    MessageCapture capture;
    BoardPty board;
    ScriptedSession session;
    QVERIFY(session.startOn(board));
    // The frame keeps its header, length and tail, so it is cut from the stream as usual and fails
    // only at the check byte.
    const QByteArray garbled = QByteArray(MakerFrames::heartbeatAnswer()).replace(8, 1, "\x11");
    session.feed(garbled.repeated(200));
    session.stop();
    // Lines are written at counts that are powers of two: 1, 2, 4, 8, 16, 32, 64 and 128 make 8,
    // and 256 lies beyond the 200 frames. The consume lines are thinned in the same way.
    QCOMPARE(capture.count(QStringLiteral("[serial-port] received package that parse error:3")), 8);
    QCOMPARE(capture.count(QStringLiteral("[serial-port] consume 10 bytes")), 8);
    QVERIFY2(capture.count(QStringLiteral("frames taken:200 failed their check:200 ")) == 1,
             qPrintable(capture.joined().right(400)));
}

OCUVI_TEST_CLASS(TestBoardSession)
#include "tst_boardsession.moc"
