/*
 * Runs a recorder against RTMP endpoints on the local machine and checks its outcome through
 * signals, return codes, captured log text and the file a receiver wrote. Each test attaches its
 * spies first, starts pushing, and then waits for the closing signal before it reads the other
 * counts, as those are only final by then. Targets go in either as a plain address or as a JSON
 * list of channels. A refused target shows in the return code at once, whereas a failed connection
 * arrives later as a signal. The two tests that probe a stream feed it numbered pictures from a
 * timer that runs on the test's own event loop.
 */
#include "MessageCapture.h"
#include "PlayerAVRecorder.h"
#include "QueuedSignalSpy.h"
#include "RecorderTestKit.h"
#include "TestSuite.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace RecorderTestKit;

namespace {

// With a picture every 66 ms, this gives about 30 pictures (30 * 66 = 1980).
constexpr int kPushMs = 2000;

// Each pair is channel id first, url second: {"a", "file:x.flv"} becomes an object with channelid
// "a", url "file:x.flv" and an empty username and password.
QString channels(const QList<QPair<QString, QString>> &entries)
{
    QJsonArray array;
    for (const auto &entry : entries)
        array.append(QJsonObject{{QStringLiteral("url"), entry.second},
                                 {QStringLiteral("channelid"), entry.first},
                                 {QStringLiteral("username"), QString()},
                                 {QStringLiteral("password"), QString()}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// A push of numbered frames for `ms`, then the three stops.
void push(PlayerAVRecorder &recorder, int ms)
{
    // The timer fires only while qWait below runs the event loop. The lambda holds references to
    // locals, which is sound because the feeder is stopped before they go out of scope.
    QTimer feeder;
    int number = 0;
    QObject::connect(&feeder, &QTimer::timeout,
                     [&] { recorder.updateSrcImage(numberedFrame(number++, QSize(1280, 720))); });
    feeder.start(66);
    QTest::qWait(ms);
    feeder.stop();
    recorder.stopUpdateFrame();
    recorder.stopAVRecorder();
    recorder.stopAllPushing();
}

} // namespace

// Live pushes to loopback RTMP receivers.
class TestRecorderPush : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneReceiverGetsTheStream();
    void closedPortFailsOnlyItsChannel();
    void allChannelsFailing();
    void silentServerClosesAfterStop();
    void refusedTargets_data();
    void refusedTargets();

private:
    QTemporaryDir m_dir;
};

void TestRecorderPush::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without a
    // directory to receive into.
    QVERIFY(m_dir.isValid());
}

void TestRecorderPush::oneReceiverGetsTheStream()
{
    const QString received = m_dir.filePath(QStringLiteral("one.flv"));
    RtmpReceiver receiver(received);
    const QString error = receiver.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Made before the recorder and so destroyed after it: messages from the recorder's whole life
    // fall inside the capture.
    MessageCapture log;
    PlayerAVRecorder recorder;
    QueuedSignalSpy started(&recorder, &PlayerAVRecorder::pushStarted);
    QueuedSignalSpy recordStarted(&recorder, &PlayerAVRecorder::recordStarted);
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    QCOMPARE(recorder.startPushing(receiver.address(), QStringLiteral("LumetraCamHW"), true, false,
                                   QStringLiteral("hd720_15")),
             0);
    push(recorder, kPushMs);
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
    QCOMPARE(started.count(), 1);
    // A target given as a plain address has no channel id, so the signal carries an empty one.
    QCOMPARE(started.first().first().toString(), QString());
    QCOMPARE(recordStarted.count(), 1);
    // The file is probed only after the receiver has ended, otherwise the probe could read a
    // recording still being written.
    QVERIFY(receiver.waitEnded());
    const Probe found = probe(received);
    QCOMPARE(found.video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
    QCOMPARE(found.video.value(QStringLiteral("width")).toInt(), 1280);
    QCOMPARE(found.video.value(QStringLiteral("height")).toInt(), 720);
    QCOMPARE(found.audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
    QVERIFY(!log.joined().contains(QLatin1String("streamkey")));
}

void TestRecorderPush::closedPortFailsOnlyItsChannel()
{
    const QString received = m_dir.filePath(QStringLiteral("two.flv"));
    RtmpReceiver receiver(received);
    const QString error = receiver.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    PlayerAVRecorder recorder;
    QueuedSignalSpy started(&recorder, &PlayerAVRecorder::pushStarted);
    QueuedSignalSpy channelFailed(&recorder, &PlayerAVRecorder::pushFailed);
    QueuedSignalSpy failed(&recorder, &PlayerAVRecorder::failed);
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    const QString dead = QStringLiteral("rtmp://127.0.0.1:%1/live/deadkey").arg(closedPort());
    // The dead channel comes first in the list, so giving up at the first failure would show as a
    // missing "live". The call still returns 0, because the closed port is only found out on
    // connecting.
    QCOMPARE(recorder.startPushing(channels({{QStringLiteral("dead"), dead}, {QStringLiteral("live"), receiver.address()}}),
                                   QStringLiteral("LumetraCam"), true, false, QStringLiteral("hd720_15")),
             0);
    push(recorder, kPushMs);
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
    QCOMPARE(channelFailed.count(), 1);
    QCOMPARE(channelFailed.first().at(0).toString(), QStringLiteral("dead"));
    QCOMPARE(channelFailed.first().at(1).value<_VyoCameraError>(), VyoCameraErrorPushConnect);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("live"));
    // This signal stands for the recording as a whole, so one lost channel out of two must not
    // raise it.
    QCOMPARE(failed.count(), 0);
    QVERIFY(receiver.waitEnded());
    QCOMPARE(probe(received).video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
}

void TestRecorderPush::allChannelsFailing()
{
    PlayerAVRecorder recorder;
    QueuedSignalSpy channelFailed(&recorder, &PlayerAVRecorder::pushFailed);
    QueuedSignalSpy failed(&recorder, &PlayerAVRecorder::failed);
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    const QString target = channels({{QStringLiteral("a"), QStringLiteral("rtmp://127.0.0.1:%1/live/firstkey").arg(closedPort())},
                                     {QStringLiteral("b"), QStringLiteral("rtmps://127.0.0.1:%1/live/secondkey").arg(closedPort())}});
    QCOMPARE(recorder.startPushing(target, QStringLiteral("LumetraCam"), true, false, QStringLiteral("hd720_15")), 0);
    // No picture was fed and no stop was called: losing the last channel has to close the recorder
    // by itself.
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
    QCOMPARE(channelFailed.count(), 2);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().value<_VyoCameraError>(), VyoCameraErrorPushAllFailed);
    recorder.stopAllPushing();
    // Gives a second closing signal, wrongly caused by the late stop, time to arrive before the
    // count is checked again.
    QTest::qWait(200);
    QCOMPARE(closed.count(), 1);
}

// A server that takes the connection and never answers holds nothing up:
// the stop abandons the channel that did not drain and says so.
void TestRecorderPush::silentServerClosesAfterStop()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    PlayerAVRecorder recorder;
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    QueuedSignalSpy channelFailures(&recorder, &PlayerAVRecorder::pushFailed);
    QCOMPARE(recorder.startPushing(QStringLiteral("rtmp://127.0.0.1:%1/live/silentkey").arg(silent.serverPort()),
                                   QStringLiteral("LumetraCam"), true, false, QStringLiteral("hd720_15")),
             0);
    // Stopping only once the connection is there makes this a stalled channel, not one that never
    // connected; hence the write error expected below, not the connect error.
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), kWaitMs);
    // Held to the end so that the server side stays open. It is declared after the server, its
    // parent, and so is deleted first, which takes it off the parent's list and avoids a double
    // delete.
    std::unique_ptr<QTcpSocket> connection(silent.nextPendingConnection());
    recorder.stopAllPushing();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
    QCOMPARE(channelFailures.count(), 1);
    QCOMPARE(channelFailures.first().at(1).value<_VyoCameraError>(), VyoCameraErrorPushWrite);
}

void TestRecorderPush::refusedTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("file") << "file:x.flv";
    QTest::newRow("pipe") << "pipe:1";
    QTest::newRow("concat") << "concat:a|b";
    QTest::newRow("http") << "http://127.0.0.1:1/live/secretkey";
    QTest::newRow("malformed JSON") << "[{\"url\": \"rtmp://127.0.0.1/live/secretkey\"";
    QTest::newRow("array of numbers") << "[1, 2]";
    QTest::newRow("empty array") << "[]";
    QTest::newRow("channel without id") << "[{\"url\": \"rtmp://127.0.0.1/live/secretkey\"}]";
    // The first channel would be acceptable alone; one bad entry has to refuse the whole list.
    QTest::newRow("one bad channel") << channels({{QStringLiteral("a"), QStringLiteral("rtmp://127.0.0.1/live/secretkey")},
                                                  {QStringLiteral("b"), QStringLiteral("file:x.flv")}});
}

void TestRecorderPush::refusedTargets()
{
    QFETCH(QString, target);
    const QString before = QDir::currentPath();
    QTemporaryDir dir;
    // A relative target such as "file:x.flv" would be created in the current directory, so an
    // empty one makes any stray file visible.
    QVERIFY(QDir::setCurrent(dir.path()));
    MessageCapture log;
    PlayerAVRecorder recorder;
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    const int answer = recorder.startPushing(target, QStringLiteral("LumetraCam"), true, false, QStringLiteral("hd720_15"));
    QTest::qWait(200);
    // Restored before the checks, because a failing QVERIFY returns at once and would leave later
    // tests in a directory that is about to be deleted.
    QDir::setCurrent(before);
    QVERIFY(answer != 0);
    QCOMPARE(closed.count(), 0);
    QVERIFY(QDir(dir.path()).isEmpty());
    QVERIFY(!log.joined().contains(QLatin1String("secretkey")));
}

OCUVI_TEST_CLASS(TestRecorderPush)

#include "tst_recorderpush.moc"
