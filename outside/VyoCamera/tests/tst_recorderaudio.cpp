#include "AudioPlayer.h"
#include "PlayerAVRecorder.h"
#include "QueuedSignalSpy.h"
#include "RecorderTestKit.h"
#include "TestSuite.h"
#include "VyoExternalMediaManager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace RecorderTestKit;

namespace {

constexpr const char *kRecorderAudioClass = "TestRecorderAudio";
// The sound of a sine at half scale is near -9 dB; silence is far below.
constexpr double kAudibleDb = -30;

struct PlayerDeleter
{
    void operator()(AudioPlayer *player) const { DeleleAudioPlayer(player); }
};
using Microphone = std::unique_ptr<AudioPlayer, PlayerDeleter>;

Microphone makeMicrophone()
{
    return Microphone(CreateAudioPlayer(0, QString(), 1.0, nullptr, 0, false, false));
}

} // namespace

// The microphone player, the audio inputs and the recorder's sound, against a
// private sound server.
class TestRecorderAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void inputsListWithoutMonitors();
    void pluggingIsReported();
    void microphoneLevels();
    void recordingCarriesTheMicrophone();
    void recordingCarriesTheSystemSound();
    void unpluggingDuringARecording();
    void noSoundServerRecordsSilence();

private:
    std::unique_ptr<SoundServerProcess> m_server;
    QTemporaryDir m_dir;
};

void TestRecorderAudio::initTestCase()
{
    if (TestSuite::inChild())
        return;
    m_server = std::make_unique<SoundServerProcess>();
    const QString error = m_server->start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(VyoExternalMediaManager::instance()->startPlayerAudio(0), 0);
}

void TestRecorderAudio::cleanupTestCase()
{
    m_server.reset();
}

void TestRecorderAudio::inputsListWithoutMonitors()
{
    std::vector<_VyoAudioInDevInfo> inputs;
    VyoExternalMediaManager::instance()->listAudioInDevices(inputs);
    QCOMPARE(inputs.size(), size_t(1));
    QCOMPARE(inputs.front().id, QStringLiteral("mic"));
    QVERIFY(!inputs.front().name.isEmpty());
}

void TestRecorderAudio::pluggingIsReported()
{
    QSignalSpy changed(VyoExternalMediaManager::instance(), &VyoExternalMediaManager::AudioInputChangedSig);
    const auto reported = [&changed](bool added) {
        return std::any_of(changed.begin(), changed.end(),
                           [added](const QList<QVariant> &signal) { return signal.first().toBool() == added; });
    };
    const int module = m_server->loadSineSource(QStringLiteral("second"), 880);
    QVERIFY(module >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(reported(true), kWaitMs);
    QCOMPARE(audioInputIds(), (QStringList{QStringLiteral("mic"), QStringLiteral("second")}));
    QVERIFY(!reported(false));
    QVERIFY(m_server->unloadModule(module));
    QTRY_VERIFY_WITH_TIMEOUT(reported(false), kWaitMs);
    QCOMPARE(audioInputIds(), QStringList{QStringLiteral("mic")});
}

void TestRecorderAudio::microphoneLevels()
{
    audioInputIds();
    Microphone microphone = makeMicrophone();
    QVERIFY(microphone);
    QVERIFY(microphone->open_audio(QStringLiteral("no-such-input"), 0, 0) != 0);
    QueuedSignalSpy ready(microphone.get(), &AudioPlayer::micphoneReady);
    QueuedSignalSpy levels(microphone.get(), &AudioPlayer::volumeChanged);
    QCOMPARE(microphone->open_audio(QStringLiteral("mic"), 0, 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    microphone->start_volume_notify();
    QTRY_VERIFY_WITH_TIMEOUT(levels.count() >= 3, kWaitMs);
    for (const QList<QVariant> &level : levels)
        QVERIFY(level.first().toFloat() > 0.05f && level.first().toFloat() <= 1.0f);
    QCOMPARE(microphone->set_mic_volume(0.0f), 0);
    levels.clear();
    // Levels measured before the change may still be on their way.
    QTRY_VERIFY_WITH_TIMEOUT(levels.count() >= 3 && levels.last().first().toFloat() == 0.0f, kWaitMs);

    microphone->set_agc(true);
    microphone->set_noise_suppression(true);
    QVERIFY(microphone->is_agc_enabled());
    QCOMPARE(microphone->set_mic_volume(0.8f), 0);
    levels.clear();
    QTRY_VERIFY_WITH_TIMEOUT(levels.count() >= 3 && levels.last().first().toFloat() > 0.0f, kWaitMs);
    microphone->stop_volume_notify();
    microphone->close_audio();
}

void TestRecorderAudio::recordingCarriesTheMicrophone()
{
    audioInputIds();
    Microphone microphone = makeMicrophone();
    QueuedSignalSpy ready(microphone.get(), &AudioPlayer::micphoneReady);
    QCOMPARE(microphone->open_audio(QStringLiteral("mic"), 0, 0), 0);
    // The sine source delivers in blocks; the studio too starts once the microphone is ready.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    const QString path = m_dir.filePath(QStringLiteral("mic.mp4"));
    PlayerAVRecorder recorder;
    const Recording made = record(recorder, path, QStringLiteral("hd720_15"), 2000);
    QCOMPARE(made.closedCount, 1);
    const double level = soundRmsDb(path);
    QVERIFY2(level > kAudibleDb, qPrintable(QString::number(level)));
}

void TestRecorderAudio::recordingCarriesTheSystemSound()
{
    const QString path = m_dir.filePath(QStringLiteral("system.mp4"));
    m_server->playIntoSpeakers(4000);
    QTest::qWait(300);
    PlayerAVRecorder recorder;
    const Recording made = record(recorder, path, QStringLiteral("hd720_15"), 2000, true);
    m_server->waitPlayed();
    QCOMPARE(made.closedCount, 1);
    const double level = soundRmsDb(path);
    QVERIFY2(level > kAudibleDb, qPrintable(QString::number(level)));
}

void TestRecorderAudio::unpluggingDuringARecording()
{
    const int module = m_server->loadSineSource(QStringLiteral("plugged"), 660);
    QVERIFY(module >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(audioInputIds().contains(QStringLiteral("plugged")), kWaitMs);
    Microphone microphone = makeMicrophone();
    QueuedSignalSpy playerLost(microphone.get(), &AudioPlayer::aCaptureExcept);
    QCOMPARE(microphone->open_audio(QStringLiteral("plugged"), 0, 0), 0);
    PlayerAVRecorder recorder;
    QueuedSignalSpy recorderLost(&recorder, &PlayerAVRecorder::aCaptureExcept);
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    QCOMPARE(recorder.startAVRecorder(m_dir.filePath(QStringLiteral("unplugged.mp4")), {}, {},
                                      QStringLiteral("LumetraCam"), {}, {}, true, false, false,
                                      QStringLiteral("hd720_15")),
             0);
    QTest::qWait(500);
    QVERIFY(m_server->unloadModule(module));
    QTRY_COMPARE_WITH_TIMEOUT(recorderLost.count(), 1, kWaitMs);
    QCOMPARE(playerLost.count(), 1);
    recorder.stopAVRecorder();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
}

void TestRecorderAudio::noSoundServerRecordsSilence()
{
    const QString path = m_dir.filePath(QStringLiteral("silent.mp4"));
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild(kRecorderAudioClass, "noSoundServerRecordsSilence",
                                            {QStringLiteral("PULSE_SERVER=unix:") + m_dir.filePath("none"),
                                             QStringLiteral("OCUVI_TEST_RECORDING=") + path}));
        const Probe found = probe(path);
        QCOMPARE(found.audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
        QVERIFY(soundRmsDb(path) < kAudibleDb);
        return;
    }
    QVERIFY(audioInputIds().isEmpty());
    PlayerAVRecorder recorder;
    const Recording made = record(recorder, qEnvironmentVariable("OCUVI_TEST_RECORDING"), QStringLiteral("hd720_15"),
                                  500, true);
    QCOMPARE(made.startResult, 0);
    QCOMPARE(made.failedCount, 0);
    QCOMPARE(made.closedCount, 1);
}

OCUVI_TEST_CLASS(TestRecorderAudio)

#include "tst_recorderaudio.moc"
