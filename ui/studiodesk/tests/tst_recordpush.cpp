/*
 * Pushes live streams through the record controller to receivers on the local machine and checks
 * what arrives, which signals are sent and what is logged. A test checks the audio environment,
 * starts a single or multi-channel push, waits for the signal of success or failure, stops, and
 * reads the received file once the receiver has ended. The controller is shared by the tests, so
 * it is brought back to idle after each one and its counts are compared with values taken
 * beforehand. Stream keys and addresses must not turn up in the captured messages.
 */
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "RecordControllerFixture.h"
#include "TestSuite.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace RecorderTestKit;

namespace {

// Goes into the refused and malformed channel addresses, so that a search of the messages for this
// one text shows whether an address was logged.
const QString kStreamKey = QStringLiteral("k3y-never-logged");

// Builds the channel array from pairs of id and address, in that order. Nothing is escaped, so
// neither may hold a quote or a backslash; an empty list gives [].
QString channelsJson(const QList<QPair<QString, QString>> &channels)
{
    QStringList objects;
    for (const auto &channel : channels)
        objects << QStringLiteral("{\"url\":\"%1\",\"channelid\":\"%2\",\"username\":\"\",\"password\":\"\"}")
                       .arg(channel.second, channel.first);
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

// Live pushes through the controller, against loopback RTMP receivers.
class TestRecordPush : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pushStartsAndStops();
    void oneChannelRefused();
    void lostPushIsReported();
    void channelArraysOnly_data();
    void channelArraysOnly();
    void stopWhenIdle();
    void encodingSettingChoosesTheEngine_data();
    void encodingSettingChoosesTheEngine();

private:
    std::unique_ptr<RecordControllerFixture> m_fixture;
    QTemporaryDir m_dir;
};

void TestRecordPush::initTestCase()
{
    m_fixture = std::make_unique<RecordControllerFixture>();
}

void TestRecordPush::cleanup()
{
    // Runs after a failed test too, so a push left open by an early return doesn't reach the next
    // one.
    RecordControllerFixture::idle();
}

void TestRecordPush::pushStartsAndStops()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    const QString received = m_dir.filePath(QStringLiteral("single.flv"));
    RtmpReceiver receiver(received);
    // An empty text means the receiver is ready; any other result ends the test here and is
    // printed by the comparison.
    QCOMPARE(receiver.start(), QString());
    QueuedSignalSpy success(manager, &recordVideoManager::signal_pushStreamSuccess);
    QueuedSignalSpy rec(manager, &recordVideoManager::startRefreshRecordTimer);
    // The controller may still list pieces of earlier recordings, so the check below is for no
    // change and not for zero.
    const int piecesBefore = manager->getVideoFileListCount();
    MessageCapture messages;

    manager->setFinishedVideoRecordState(false);
    QVERIFY(manager->checkAudioEnvironmentForLiveStream());
    manager->updateResolution(1280, 720);
    QCOMPARE(manager->startLiveStream(RecordControllerFixture::format(), receiver.address()), 0);
    manager->setIsInPushStreamingLogic(true);
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kWaitMs);
    // 1200 ms of pushing against a limit of 500 leaves 700 ms for a slow start of the clock.
    QTest::qWait(1200);
    QVERIFY(manager->getRecorderMS() > 500);
    // A push runs the recorder's clock but is no recording: the state stays off, no piece is added
    // and the record timer isn't asked to refresh.
    QVERIFY(!manager->getRecordingState());
    QCOMPARE(manager->getVideoFileListCount(), piecesBefore);
    QCOMPARE(manager->stopLiveStream(), 0);
    manager->setIsInPushStreamingLogic(false);
    QCOMPARE(rec.count(), 0);
    // The file is probed only after the receiver has ended, since until then it may still be
    // written.
    QVERIFY(receiver.waitEnded());
    const Probe found = probe(received);
    QVERIFY(found.ok);
    QCOMPARE(found.video.value(QStringLiteral("width")).toInt(), 1280);
    QVERIFY(!messages.joined().contains(receiver.address()));
}

void TestRecordPush::oneChannelRefused()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    RtmpReceiver receiver(m_dir.filePath(QStringLiteral("two.flv")));
    QCOMPARE(receiver.start(), QString());
    // Nobody listens on this port, so the connection is refused at once and no outside server is
    // needed.
    const QString refused = QStringLiteral("rtmp://127.0.0.1:%1/live/%2").arg(closedPort()).arg(kStreamKey);
    QueuedSignalSpy started(manager, &recordVideoManager::signalLiveStarted);
    QueuedSignalSpy failed(manager, &recordVideoManager::signalLiveFailed);
    MessageCapture messages;

    QVERIFY(manager->checkAudioEnvironmentForLiveStream());
    QCOMPARE(manager->startMultiLineStream(RecordControllerFixture::format(),
                                           channelsJson({{"good", receiver.address()}, {"bad", refused}})),
             0);
    // The two results may come in either order, so both are awaited together. One refused channel
    // must not end the push to the other.
    QTRY_VERIFY_WITH_TIMEOUT(started.count() == 1 && failed.count() == 1, kWaitMs);
    QCOMPARE(started.first().first().toString(), QStringLiteral("good"));
    QCOMPARE(failed.first().first().toString(), QStringLiteral("bad"));
    QCOMPARE(manager->stopMultiLineStream(), 0);
    QVERIFY(receiver.waitEnded());
    QVERIFY(!messages.joined().contains(kStreamKey));
    // The channel id does get logged. This also shows that the capture works, without which the
    // missing key above would prove nothing.
    QVERIFY(messages.joined().contains(QLatin1String("\"good\"")));
}

// No channel left: the recorder fails and the push error reaches the page.
void TestRecordPush::lostPushIsReported()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    QueuedSignalSpy pushError(manager, &recordVideoManager::signal_exceptionPushStream);
    QueuedSignalSpy recordError(manager, &recordVideoManager::signal_exceptionRecord);
    QVERIFY(manager->checkAudioEnvironmentForLiveStream());
    QCOMPARE(manager->startLiveStream(RecordControllerFixture::format(),
                                      QStringLiteral("rtmp://127.0.0.1:%1/live/x").arg(closedPort())),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(pushError.count(), 1, kWaitMs);
    QCOMPARE(pushError.first().at(0).toString(), QStringLiteral("Live streaming error. error code:12001"));
    QCOMPARE(pushError.first().at(1).toInt(), 12001);
    // A lost push is reported through the push signal alone; the page must not take it for a
    // failed recording.
    QCOMPARE(recordError.count(), 0);
    // Capturing starts after the error, so that the count below covers the stop alone.
    MessageCapture messages;
    QCOMPARE(manager->stopLiveStream(), 0);
    QCOMPARE(messages.count(QStringLiteral("begin loop func:")), 0);   // a failed recorder is not waited for
}

void TestRecordPush::channelArraysOnly_data()
{
    QTest::addColumn<QString>("channels");
    QTest::newRow("object") << QStringLiteral("{\"url\":\"rtmp://127.0.0.1/live/%1\"}").arg(kStreamKey);
    // An array, but not one of objects; the rows around it aren't arrays at all.
    QTest::newRow("numbers") << QStringLiteral("[1,2]");
    QTest::newRow("not JSON") << QStringLiteral("rtmp://127.0.0.1/live/%1").arg(kStreamKey);
    QTest::newRow("empty array") << QStringLiteral("[]");
}

void TestRecordPush::channelArraysOnly()
{
    QFETCH(QString, channels);
    recordVideoManager *manager = RecordControllerFixture::controller();
    QVERIFY(manager->checkAudioEnvironmentForLiveStream());
    // Taken after the audio check, so that whatever the check starts isn't put down to the push.
    const int fetchesBefore = m_fixture->source().starts();
    MessageCapture messages;
    QCOMPARE(manager->startMultiLineStream(RecordControllerFixture::format(), channels), 3);
    QVERIFY(!messages.joined().contains(kStreamKey));
    QVERIFY(!manager->getRecordingState());
    // Malformed text has to be turned down before the frame source is started. The empty array
    // gives the same result 3, but the source count isn't checked for it.
    if (QByteArray(QTest::currentDataTag()) != "empty array")
        QCOMPARE(m_fixture->source().starts(), fetchesBefore);
}

void TestRecordPush::stopWhenIdle()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    QCOMPARE(manager->stopLiveStream(), 0);
    QCOMPARE(manager->stopMultiLineStream(), 0);
}

void TestRecordPush::encodingSettingChoosesTheEngine_data()
{
    QTest::addColumn<int>("encodeWay");
    QTest::addColumn<QString>("engine");
    QTest::newRow("1") << 1 << "LumetraCam";
    // The same engine as in the row above: a push doesn't follow the value 2.
    QTest::newRow("2 is for recordings only") << 2 << "LumetraCam";
}

void TestRecordPush::encodingSettingChoosesTheEngine()
{
    QFETCH(int, encodeWay);
    QFETCH(QString, engine);
    recordVideoManager *manager = RecordControllerFixture::controller();
    // Has to be set before the push starts, as the engine is looked for in the messages of that
    // start.
    VyoSettings::instance()->setSettings(QStringLiteral("Preferences/recEncodeWay"), encodeWay);
    // One file for each row, engine1.flv and engine2.flv, so a row can't pass on what the other
    // one received.
    RtmpReceiver receiver(m_dir.filePath(QStringLiteral("engine%1.flv").arg(encodeWay)));
    QCOMPARE(receiver.start(), QString());
    QueuedSignalSpy success(manager, &recordVideoManager::signal_pushStreamSuccess);
    MessageCapture messages;
    QVERIFY(manager->checkAudioEnvironmentForLiveStream());
    QCOMPARE(manager->startLiveStream(RecordControllerFixture::format(), receiver.address()), 0);
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kWaitMs);
    QCOMPARE(manager->stopLiveStream(), 0);
    QVERIFY(receiver.waitEnded());
    // For the first row the text is push engine "LumetraCam" profile "hd720_30". Exactly one match
    // also rules out a second engine being started.
    QCOMPARE(messages.count(QStringLiteral("push engine \"%1\" profile \"hd720_30\"").arg(engine)), 1);
    VyoSettings::instance()->removeSettings(QStringLiteral("Preferences/recEncodeWay"));
}

OCUVI_TEST_CLASS(TestRecordPush)
#include "tst_recordpush.moc"
