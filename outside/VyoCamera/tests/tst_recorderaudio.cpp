#include "AudioPlayer.h"
#include "MicrophoneHub.h"
#include "PlayerAVRecorder.h"
#include "QueuedSignalSpy.h"
#include "RecorderTestKit.h"
#include "SteppedAudioClock.h"
#include "TestSuite.h"
#include "VyoExternalMediaManager.h"
#include "VyoExternalMediaManagerTestAccess.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

using namespace RecorderTestKit;

namespace {

constexpr const char *kRecorderAudioClass = "TestRecorderAudio";
// The sound of a sine at half scale is near -9 dB; silence is far below.
constexpr double kAudibleDb = -30;
// A window of the microphone's tone; a gap is digital silence (-200).
constexpr double kToneWindowDb = -40;
constexpr int kWindowMs = 20;
// A tone that is not in the sound at all: the encoder smears up to about
// -45 dB over a window now and then; a tone heard reads -9 dB.
constexpr double kAbsentDb = -40;

int windowAt(double second)
{
    return int(second * 1000 / kWindowMs);
}

struct PlayerDeleter
{
    void operator()(AudioPlayer *player) const { DeleleAudioPlayer(player); }
};
using Microphone = std::unique_ptr<AudioPlayer, PlayerDeleter>;

Microphone makeMicrophone()
{
    return Microphone(CreateAudioPlayer(0, QString(), 1.0, nullptr, 0, false, false));
}

// A new sound device stream may take a while to start playing: half a
// second of silence has played once the queue runs dry.
bool playsAlready(AudioPlayer *player)
{
    QueuedSignalSpy drained(player, &AudioPlayer::pcmQueueEmpty);
    const int frameBytes = player->channels() * player->bitsPerSample() / 8;
    const QByteArray silence(player->sampleRate() / 2 * frameBytes, '\0');
    player->writePcm(silence.constData(), silence.size() / frameBytes);
    return QTest::qWaitFor([&drained] { return drained.count() > 0; }, kWaitMs);
}

// Writes sound to a player that plays already and waits until its device
// plays it, as the recordings are told: what the device still holds (the
// silence before) plays first, and a recording that starts meanwhile starts
// with that. A block may be said to play some tens of milliseconds early or
// late; the wait is longer than that.
bool soundsNow(AudioPlayer *player, const QByteArray &sound)
{
    constexpr qint64 kNever = std::numeric_limits<qint64>::max();
    constexpr qint64 kLeewayUs = 100000;
    EngineContext &engine = VyoExternalMediaManagerTestAccess::engine();
    std::atomic<qint64> soundsFromUs{kNever};
    const int tap = engine.playback().add([&](int, const float *samples, int frames, bool, qint64 aheadUs) {
        const float *end = samples + qsizetype(frames) * 2;
        const float *loud = std::find_if(samples, end, [](float sample) { return sample != 0.0f; });
        if (soundsFromUs == kNever && loud != end)
            soundsFromUs = engine.nowUs() + aheadUs + (loud - samples) / 2 * 1000000 / PlaybackHub::kRate;
    });
    const int frameBytes = player->channels() * player->bitsPerSample() / 8;
    player->writePcm(sound.constData(), sound.size() / frameBytes);
    const bool sounds = QTest::qWaitFor(
        [&] { return soundsFromUs != kNever && engine.nowUs() >= soundsFromUs + kLeewayUs; }, kWaitMs);
    engine.playback().remove(tap);
    return sounds;
}

// Where the players' own sound broke off while it is alive: a block that
// plays more than the recorder's 20 ms after the one before it ended (a
// playback thread that a busy machine starved let its device run dry). The
// piece keeps such a break as silence, as it was heard; the windows it
// touches are the only ones where a player's sound may be missing or weak.
class PlayedBreaks
{
public:
    PlayedBreaks()
        : m_engine(VyoExternalMediaManagerTestAccess::engine())
    {
        m_tap = m_engine.playback().add([this](int source, const float *, int frames, bool, qint64 aheadUs) {
            const qint64 startUs = m_engine.nowUs() + aheadUs;
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto last = m_endUs.find(source);
            if (last != m_endUs.end() && startUs - last->second > kBreakUs)
                m_windows[source] += int((startUs - last->second) / (kWindowMs * 1000)) + 2;
            m_endUs[source] = startUs + frames * 1000000LL / PlaybackHub::kRate;
        });
    }
    ~PlayedBreaks() { m_engine.playback().remove(m_tap); }

    // The most windows one player's breaks touched.
    int windows() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int most = 0;
        for (const auto &entry : m_windows)
            most = std::max(most, entry.second);
        return most;
    }

private:
    static constexpr qint64 kBreakUs = 20000;
    EngineContext &m_engine;
    int m_tap = -1;
    mutable std::mutex m_mutex;
    std::map<int, qint64> m_endUs;   // by source, guarded by m_mutex
    std::map<int, int> m_windows;    // by source, guarded by m_mutex
};

// 48 kHz stereo 16-bit sine, as a video's decoded sound reaches its player.
QByteArray stereoTone(double hertz, double seconds, double amplitude)
{
    const int frames = int(48000 * seconds);
    QByteArray tone(frames * 4, '\0');
    auto *samples = reinterpret_cast<qint16 *>(tone.data());
    for (int i = 0; i < frames; ++i)
        samples[2 * i] = samples[2 * i + 1] = qint16(32767 * amplitude * std::sin(2 * M_PI * hertz * i / 48000));
    return tone;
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
    void everyWindowCarriesTheMicrophone_data();
    void everyWindowCarriesTheMicrophone();
    void lateLastBlockEndsThePiece();
    void recordingCarriesTheSystemSound();
    void studioSoundGoesOut_data();
    void studioSoundGoesOut();
    void soundAfterAResetPlaysWhereItWasPlaced();
    void microphoneThatStopsOrChanges_data();
    void microphoneThatStopsOrChanges();
    void recordedPlayerIsMixedInOnce_data();
    void recordedPlayerIsMixedInOnce();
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

void TestRecorderAudio::everyWindowCarriesTheMicrophone_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("systemSound");
    QTest::newRow("720p") << QStringLiteral("hd720_30") << false;
    QTest::newRow("720p with system sound") << QStringLiteral("hd720_30") << true;
    QTest::newRow("1080p") << QStringLiteral("hd1080_30") << false;
    QTest::newRow("1080p with system sound") << QStringLiteral("hd1080_30") << true;
}

// The server's sine source delivers in blocks of two seconds; every 20 ms of
// the piece still carries it, and the sound lasts as long as the picture.
void TestRecorderAudio::everyWindowCarriesTheMicrophone()
{
    QFETCH(QString, profile);
    QFETCH(bool, systemSound);
    audioInputIds();
    Microphone microphone = makeMicrophone();
    QueuedSignalSpy ready(microphone.get(), &AudioPlayer::micphoneReady);
    QCOMPARE(microphone->open_audio(QStringLiteral("mic"), 0, 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    const QString path = m_dir.filePath(profile + (systemSound ? "-system.mp4" : ".mp4"));
    PlayerAVRecorder recorder;
    QueuedSignalSpy quiet(&recorder, &PlayerAVRecorder::aMicDataExcept);
    const Recording made = record(recorder, path, profile, 4500, systemSound);
    QCOMPARE(made.closedCount, 1);
    QCOMPARE(made.failedCount, 0);
    QCOMPARE(quiet.count(), 0);
    const QVector<double> levels = soundWindowsDb(path, kWindowMs);
    QVERIFY2(levels.size() >= windowAt(4.0), qPrintable(QString::number(levels.size())));
    // The first and last windows hold the encoder's ramps.
    QVERIFY2(windowsBelow(levels, kToneWindowDb, 2, levels.size() - 2) == 0,
             qPrintable(quietRanges(levels, kToneWindowDb)));
    microphone->close_audio();
    const Probe found = probe(path);
    OCUVI_SKIP_PACING_CHECKS();
    QVERIFY(std::abs(found.audio.value(QStringLiteral("duration")).toString().toDouble()
                     - found.video.value(QStringLiteral("duration")).toString().toDouble())
            < 0.03);
}

// A microphone delivering in blocks of two seconds, its last one late, while
// the stop took seconds of the clock (an encoder far behind finishing its
// frames): the stop waits for that block, so the piece's tail carries the
// voice instead of silence.
void TestRecorderAudio::lateLastBlockEndsThePiece()
{
    constexpr int kFps = 15;
    constexpr qint64 kBlockFrames = 2 * 48000;
    constexpr qint64 kStopUs = 4500000;
    constexpr int kLateMs = 100;
    const QString path = m_dir.filePath(QStringLiteral("late-block.mp4"));
    std::vector<float> tone(size_t(3 * kBlockFrames) * 2);
    for (size_t frame = 0; frame < tone.size() / 2; ++frame)
        tone[2 * frame] = tone[2 * frame + 1] = float(0.5 * std::sin(2 * M_PI * 440 * double(frame) / 48000));
    MicrophoneHub &microphone = VyoExternalMediaManagerTestAccess::engine().microphones();
    const auto deliverBlock = [&](int block) {
        microphone.publish(tone.data() + block * kBlockFrames * 2, int(kBlockFrames));
    };
    microphone.setOpen(true);
    SteppedAudioClock clock;
    PlayerAVRecorder recorder;
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    QCOMPARE(recorder.startAVRecorder(path, {}, {}, QStringLiteral("LumetraCam"), {}, {}, true, false, false,
                                      QStringLiteral("hd720_15")),
             0);
    const qint64 firstUs = clock.nowUs();
    QVERIFY(clock.advanceTo(firstUs));
    int blocks = 0;
    for (int slot = 0; slot * 1000000 / kFps < kStopUs; ++slot) {
        const qint64 slotUs = firstUs + slot * 1000000 / kFps;
        recorder.updateSrcImage(numberedFrame(slot, QSize(1280, 720)), slotUs / 1000);
        QVERIFY(clock.advanceTo(firstUs + (slot + 1) * 1000000 / kFps));
        // Each block comes once its two seconds have passed.
        if (clock.nowUs() - firstUs >= (blocks + 1) * 2000000)
            deliverBlock(blocks++);
    }
    QCOMPARE(blocks, 2);
    recorder.stopUpdateFrame();
    recorder.stopAVRecorder();
    clock.jumpTo(firstUs + kStopUs + 3500000);
    QTimer::singleShot(kLateMs, Qt::PreciseTimer, this, [&] { deliverBlock(2); });
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
    clock.release();
    microphone.setOpen(false);
    const QVector<double> levels = soundWindowsDb(path, kWindowMs);
    QVERIFY2(levels.size() >= windowAt(4.4), qPrintable(QString::number(levels.size())));
    QVERIFY2(windowsBelow(levels, kToneWindowDb, 2, levels.size() - 2) == 0,
             qPrintable(quietRanges(levels, kToneWindowDb)));
}

void TestRecorderAudio::recordingCarriesTheSystemSound()
{
    const QString path = m_dir.filePath(QStringLiteral("system.mp4"));
    m_server->playIntoSpeakers(4000);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->programPlays(), kWaitMs);
    PlayerAVRecorder recorder;
    const Recording made = record(recorder, path, QStringLiteral("hd720_15"), 2000, true);
    m_server->stopPlaying();
    QCOMPARE(made.closedCount, 1);
    const double level = soundRmsDb(path);
    QVERIFY2(level > kAudibleDb, qPrintable(QString::number(level)));
}

void TestRecorderAudio::studioSoundGoesOut_data()
{
    QTest::addColumn<bool>("systemSound");
    QTest::newRow("the studio's own sound") << false;
    QTest::newRow("the whole desktop's sound") << true;
}

// A playing video's sound reaches the piece in every 20 ms window, once, at
// its level, with the microphone; another program's tone on the same sound
// device goes out only with the whole desktop's sound.
void TestRecorderAudio::studioSoundGoesOut()
{
    QFETCH(bool, systemSound);
    constexpr double kVideoHz = 700;
    constexpr double kProgramHz = 1000;
    constexpr double kMicrophoneHz = 440;
    audioInputIds();
    Microphone microphone = makeMicrophone();
    QueuedSignalSpy ready(microphone.get(), &AudioPlayer::micphoneReady);
    QCOMPARE(microphone->open_audio(QStringLiteral("mic"), 0, 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    m_server->playIntoSpeakers(9000, 0.25f);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->programPlays(), kWaitMs);
    std::unique_ptr<AudioPlayer, PlayerDeleter> video(CreateAudioPlayer(4, QString(), 1.0, nullptr, 0, false, false));
    QVERIFY(video && video->isRecorded());
    video->setPcmFormat(2, 16, 48000);
    QVERIFY(playsAlready(video.get()));
    QVERIFY(soundsNow(video.get(), stereoTone(kVideoHz, 8.0, 0.25)));

    const QString path = m_dir.filePath(systemSound ? QStringLiteral("studio-desktop.mp4") : QStringLiteral("studio.mp4"));
    PlayerAVRecorder recorder;
    std::optional<PlayedBreaks> breaks(std::in_place);
    const Recording made = record(recorder, path, QStringLiteral("hd720_30"), 4500, systemSound);
    const int playedGaps = breaks->windows();
    breaks.reset();
    video.reset();
    microphone->close_audio();
    m_server->stopPlaying();
    QCOMPARE(made.closedCount, 1);
    QCOMPARE(made.failedCount, 0);
    const QVector<double> videoLevels = toneWindowsDb(path, kWindowMs, kVideoHz);
    const QVector<double> microphoneLevels = toneWindowsDb(path, kWindowMs, kMicrophoneHz);
    const QVector<double> programLevels = toneWindowsDb(path, kWindowMs, kProgramHz);
    const int last = videoLevels.size() - 2;
    QVERIFY2(videoLevels.size() >= windowAt(4.0), qPrintable(QString::number(videoLevels.size())));
    // The desktop's sound is what the device played: a busy machine's
    // underrun is a gap there, never in the studio's own sound.
    const int desktopGaps = systemSound ? (last - 2) / 20 : 0;
    QVERIFY2(windowsBelow(videoLevels, kToneWindowDb, 2, last) <= desktopGaps + playedGaps,
             qPrintable(quietRanges(videoLevels, kToneWindowDb) + QStringLiteral("; the player's own breaks: ")
                        + QString::number(playedGaps)));
    QVERIFY2(windowsBelow(microphoneLevels, kToneWindowDb, 2, last) == 0,
             qPrintable(quietRanges(microphoneLevels, kToneWindowDb)));
    // A quarter scale in both channels reads -9 dB mixed to mono; twice
    // over would be -3 dB. Taken from the player itself, no window is weaker
    // (but where the player's own sound broke off) or stronger; the monitor
    // carries what the device played, a busy machine's underrun included.
    QVector<double> sorted = videoLevels.mid(2, last - 2);
    std::sort(sorted.begin(), sorted.end());
    const double typical = sorted[sorted.size() / 2];
    QVERIFY2(typical > -11 && typical < -7, qPrintable(QString::number(typical)));
    const double weakest = sorted[std::min(playedGaps, int(sorted.size()) - 1)];
    if (!systemSound)
        QVERIFY2(weakest > -11 && sorted.last() < -7,
                 qPrintable(QStringLiteral("%1 %2").arg(weakest).arg(sorted.last())));
    if (systemSound) {
        // The other program's stream exists before the piece starts, yet a
        // busy machine may play its first sound later: from then on the
        // desktop's sound carries it, and it starts well inside the piece.
        int heard = 2;
        while (heard < last && programLevels[heard] < kToneWindowDb)
            ++heard;
        QVERIFY2(heard < windowAt(2.0), qPrintable(quietRanges(programLevels, kToneWindowDb)));
        // The other program plays 9 s of the wall clock: a piece slower than
        // that outlasts it.
        OCUVI_SKIP_PACING_CHECKS();
        QVERIFY2(windowsBelow(programLevels, kToneWindowDb, heard, last) <= desktopGaps,
                 qPrintable(quietRanges(programLevels, kToneWindowDb)));
        return;
    }
    // Heard on the same device, yet no trace of it: no window where the
    // program's tone stands out. A click (a busy machine's late block of the
    // microphone or the video) spreads over every frequency, the tone's
    // neighbours too; the tone itself would rise above them.
    const QVector<double> below = toneWindowsDb(path, kWindowMs, kProgramHz - 150);
    const QVector<double> above = toneWindowsDb(path, kWindowMs, kProgramHz + 150);
    QStringList heard;
    for (int window = 2; window < last; ++window) {
        const double neighbours = std::max(below.value(window, -200), above.value(window, -200));
        if (programLevels[window] >= kAbsentDb && programLevels[window] > neighbours + 12)
            heard << QStringLiteral("%1 (%2 dB, neighbours %3 dB)").arg(window).arg(programLevels[window]).arg(neighbours);
    }
    QVERIFY2(heard.isEmpty(), qPrintable(heard.join(QStringLiteral(", "))));
}

// A video's first sound after a seek is placed by what its player still
// holds: the device plays what it was handed of the sound of before first, so
// that counts too, or the new sound trails its picture by the device's buffer
// from then on. Each sample of a ramp tells its place.
void TestRecorderAudio::soundAfterAResetPlaysWhereItWasPlaced()
{
    constexpr qint64 kFrameUs = 33333;
    constexpr qint64 kNotYet = std::numeric_limits<qint64>::max();
    constexpr int kFrames = 14400;
    std::unique_ptr<AudioPlayer, PlayerDeleter> video(CreateAudioPlayer(4, QString(), 1.0, nullptr, 0, false, false));
    QVERIFY(video);
    video->setPcmFormat(2, 16, 48000);
    QVERIFY(playsAlready(video.get()));
    const QByteArray silence(48000 * 4, '\0');
    video->writePcm(silence.constData(), 48000);
    const qint64 played = video->framesPlayed();
    QTRY_VERIFY_WITH_TIMEOUT(video->framesPlayed() >= played + 24000, kWaitMs);

    QByteArray ramp(kFrames * 4, '\0');
    auto *values = reinterpret_cast<qint16 *>(ramp.data());
    for (int i = 0; i < kFrames; ++i)
        values[2 * i] = values[2 * i + 1] = qint16(i + 1);
    EngineContext &engine = VyoExternalMediaManagerTestAccess::engine();
    // When the ramp's first sample plays, as the first of it that plays says.
    std::atomic<qint64> startsAtUs{kNotYet};
    const int tap = engine.playback().add([&](int, const float *samples, int frames, bool, qint64 aheadUs) {
        const float *end = samples + qsizetype(frames) * 2;
        const float *first = std::find_if(samples, end, [](float sample) { return sample != 0.0f; });
        if (startsAtUs != kNotYet || first == end)
            return;
        const qint64 index = std::lround(*first * 32768) - 1;
        startsAtUs = engine.nowUs() + aheadUs + ((first - samples) / 2 - index) * 1000000 / PlaybackHub::kRate;
    });
    video->reset();
    const qint64 placedAtUs = engine.nowUs() + video->framesQueued() * 1000000 / 48000;
    video->writePcm(ramp.constData(), kFrames);
    QTRY_VERIFY_WITH_TIMEOUT(startsAtUs != kNotYet, kWaitMs);
    engine.playback().remove(tap);
    QVERIFY2(std::abs(startsAtUs - placedAtUs) <= kFrameUs / 2,
             qPrintable(QStringLiteral("plays %1 ms after it was placed").arg((startsAtUs - placedAtUs) / 1000.0)));
}

void TestRecorderAudio::microphoneThatStopsOrChanges_data()
{
    QTest::addColumn<bool>("unplug");
    QTest::newRow("delivers nothing for a while") << false;
    QTest::newRow("vanishes and comes back at 44.1 kHz") << true;
}

// A microphone that stops sending (a suspended source) or goes away and
// comes back at another rate: told once, the piece goes on with silence and
// carries the microphone again once it sends. The microphone here delivers
// every few milliseconds, as a sound card does: the monitor of a sink that
// plays a tone, remapped into a source of its own.
void TestRecorderAudio::microphoneThatStopsOrChanges()
{
    QFETCH(bool, unplug);
    const int feed = m_server->loadModule({QStringLiteral("module-null-sink"), QStringLiteral("sink_name=feed")});
    QVERIFY(feed >= 0);
    const QStringList remap{QStringLiteral("module-remap-source"), QStringLiteral("source_name=plugged"),
                            QStringLiteral("master=feed.monitor")};
    int module = m_server->loadModule(remap);
    QVERIFY(module >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(audioInputIds().contains(QStringLiteral("plugged")), kWaitMs);
    // Longer than the piece however long its start takes on a busy machine
    // (the piece's 11 s go by its own clock); stopped once it is closed.
    m_server->playInto(QStringLiteral("feed"), 30000);
    Microphone microphone = makeMicrophone();
    QueuedSignalSpy ready(microphone.get(), &AudioPlayer::micphoneReady);
    QueuedSignalSpy playerLost(microphone.get(), &AudioPlayer::aCaptureExcept);
    QCOMPARE(microphone->open_audio(QStringLiteral("plugged"), 0, 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    PlayerAVRecorder recorder;
    QueuedSignalSpy lost(&recorder, &PlayerAVRecorder::aCaptureExcept);
    QueuedSignalSpy quiet(&recorder, &PlayerAVRecorder::aMicDataExcept);
    bool back = false;
    Steps steps;
    if (unplug) {
        steps << qMakePair(2000, std::function<void()>([&] { m_server->unloadModule(module); }));
        steps << qMakePair(3000, std::function<void()>([&] {
                               module = m_server->loadModule(remap + QStringList{QStringLiteral("rate=44100")});
                           }));
        steps << qMakePair(4000, std::function<void()>([&] {
                               back = audioInputIds().contains(QStringLiteral("plugged"))
                                   && microphone->open_audio(QStringLiteral("plugged"), 0, 0) == 0;
                           }));
    } else {
        steps << qMakePair(2000, std::function<void()>([&] { m_server->suspendSource("plugged", true); }));
        steps << qMakePair(7500, std::function<void()>([&] { back = m_server->suspendSource("plugged", false); }));
    }
    const QString path = m_dir.filePath(unplug ? QStringLiteral("replugged.mp4") : QStringLiteral("quiet.mp4"));
    const Recording made = record(recorder, path, QStringLiteral("hd720_15"), 11000, false, steps);
    microphone->close_audio();
    m_server->stopPlaying();
    QVERIFY(m_server->unloadModule(module));
    QVERIFY(m_server->unloadModule(feed));
    QVERIFY(back);
    QCOMPARE(made.closedCount, 1);
    QCOMPARE(made.failedCount, 0);
    QCOMPARE(lost.count(), unplug ? 1 : 0);
    QCOMPARE(playerLost.count(), unplug ? 1 : 0);
    QCOMPARE(made.stepMs.size(), steps.size());
    // When the recorder tells of the quiet and where the sound comes back.
    OCUVI_SKIP_PACING_CHECKS();
    QCOMPARE(quiet.count(), unplug ? 0 : 1);
    // Measured from where in the piece each step ran.
    const auto after = [&made](int step, double seconds) { return made.stepMs[step] / 1000.0 + seconds; };
    const double gone = after(0, 0);
    const double silentUntil = unplug ? after(1, 0.5) : after(1, -0.5);
    const double soundsFrom = unplug ? after(2, 1.0) : after(1, 1.0);
    const double end = unplug ? after(2, 6.5) : after(1, 3.0);
    const QVector<double> levels = soundWindowsDb(path, kWindowMs);
    QStringList ran;
    for (int ms : made.stepMs)
        ran << QString::number(ms);
    const QString gaps = quietRanges(levels, kToneWindowDb) + QStringLiteral("; steps at ms ") + ran.join(QLatin1Char(' '));
    QVERIFY2(levels.size() >= windowAt(end), qPrintable(gaps));
    QVERIFY2(windowsBelow(levels, kToneWindowDb, 2, windowAt(gone - 0.1)) == 0, qPrintable(gaps));
    QVERIFY2(windowsBelow(levels, kToneWindowDb, windowAt(soundsFrom), windowAt(end)) == 0, qPrintable(gaps));
    const int during = windowAt(silentUntil) - windowAt(gone + 0.5);
    QVERIFY2(windowsBelow(levels, kToneWindowDb, windowAt(gone + 0.5), windowAt(silentUntil)) == during,
             qPrintable(gaps));
}

void TestRecorderAudio::recordedPlayerIsMixedInOnce_data()
{
    QTest::addColumn<bool>("systemSound");
    QTest::newRow("without the system sound") << false;
    QTest::newRow("with the system sound") << true;
}

// A recorded player (the narration) reaches the piece at its level, mixed in
// directly or, when the piece takes the system sound and the player was
// heard, through the monitor: once either way.
void TestRecorderAudio::recordedPlayerIsMixedInOnce()
{
    QFETCH(bool, systemSound);
    std::unique_ptr<AudioPlayer, PlayerDeleter> player(CreateAudioPlayer(4, QString(), 1.0, nullptr, 0, false, false));
    QVERIFY(player);
    player->setRecorded(true);
    QVERIFY(player->isRecorded());
    player->setPcmFormat(1, 16, 22050);
    QVERIFY(playsAlready(player.get()));
    QByteArray tone(22050 * 2, '\0');
    auto *samples = reinterpret_cast<qint16 *>(tone.data());
    for (int i = 0; i < 22050; ++i)
        samples[i] = qint16(16383 * std::sin(2 * M_PI * 440 * i / 22050));
    const Steps steps{qMakePair(2000, std::function<void()>([&] { player->writePcm(tone.constData(), 22050); }))};
    const QString path = m_dir.filePath(systemSound ? QStringLiteral("narrated-system.mp4") : QStringLiteral("narrated.mp4"));
    PlayerAVRecorder recorder;
    const Recording made = record(recorder, path, QStringLiteral("hd720_15"), 4500, systemSound, steps);
    QCOMPARE(made.closedCount, 1);
    QCOMPARE(made.stepMs.size(), 1);
    // In 100 ms windows, from where in the piece the tone was written.
    const auto windowAfter = [&made](double seconds) { return int((made.stepMs[0] / 1000.0 + seconds) * 10); };
    const QVector<double> levels = soundWindowsDb(path, 100);
    // A recorder below real time may end the piece's sound before that.
    if (levels.size() < windowAfter(2.4))
        OCUVI_SKIP_PACING_CHECKS();
    QVERIFY(levels.size() >= windowAfter(2.4));
    // Half scale is -9 dB mixed in; the sound server plays a mono player
    // 3 dB louder into the monitor. Twice over would be near -3 dB.
    for (int window = windowAfter(0.4); window < windowAfter(0.9); ++window)
        QVERIFY2(levels[window] > -12 && levels[window] < -4.5, qPrintable(QString::number(levels[window])));
    QVERIFY(levels[5] < -60 && levels[windowAfter(2.2)] < -60);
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
