/*
 * Drives the player and its audio filter through Qt Test, mostly without media: synthetic tone
 * frames go straight into process(), and the results are read from the AudioPlayer's write, reset
 * and volume records and from signal spies. One last test plays a real file through the whole
 * chain. That file is made in initTestCase(), which Qt Test runs before the other slots. The tests
 * share nothing but this file's path and its temporary directory, since each builds its own player
 * or filter.
 */
#include "AudioPlayer.h"
#include "CVideoFrameFilter.h"
#include "QtAVAudioFilter.h"
#include "QtAVBackPlayer.h"
#include "TestSuite.h"

#include <QtAV/AVClock.h>
#include <QtAV/AudioFormat.h>
#include <QtAV/AudioFrame.h>
#include <QtAV/AudioOutput.h>
#include <QtAV/Statistics.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Samples per channel in one frame, about 21.3 ms at 48000 Hz. The PCM side receives mono, so one
// fed frame adds exactly this number to framesWritten().
constexpr int kSamples = 1024;

// Stereo float samples of a 440 Hz tone, as a decoder hands them over.
QtAV::AudioFrame toneFrame(int samples = kSamples, int sampleRate = 48000)
{
    QtAV::AudioFormat format;
    format.setSampleFormat(QtAV::AudioFormat::SampleFormat_Float);
    format.setChannels(2);
    format.setSampleRate(sampleRate);
    // Two float channels make 8 bytes per frame, so 1024 samples need 8192 bytes. The buffer can
    // start uninitialized because the loop writes both channels of each sample.
    QByteArray data(samples * format.bytesPerFrame(), Qt::Uninitialized);
    auto *out = reinterpret_cast<float *>(data.data());
    for (int i = 0; i < samples; ++i)
        out[2 * i] = out[2 * i + 1] = float(0.5 * std::sin(2 * M_PI * 440 * i / sampleRate));
    return QtAV::AudioFrame(format, data);
}

// Carries the playback position that the filter reports through positionChanged. QTime wraps at 24
// hours, so this suits only short positions.
QtAV::Statistics audioAt(qint64 ms)
{
    QtAV::Statistics statistics;
    statistics.audio.current_time = QTime(0, 0).addMSecs(int(ms));
    return statistics;
}

// Uses a fresh frame for each call, because process() may rewrite the frame in place.
void feed(QtAVAudioFilter &filter, qint64 ms = 0)
{
    QtAV::Statistics statistics = audioAt(ms);
    QtAV::AudioFrame frame = toneFrame();
    filter.process(&statistics, &frame);
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot once per row of its _data
// partner. As the class has Q_OBJECT inside a .cpp file, the moc output has to be included at the
// end.
class TestBackPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void formatTime_data();
    void formatTime();
    void playSpeed_data();
    void playSpeed();
    void pcmVolume_data();
    void pcmVolume();
    void volumeCarriedToPcmPath();
    void repeatRange();
    void pauseOfStoppedPlayerIgnored();
    void noPcmBetweenSeekAndSeekFinished();

    void filterGain_data();
    void filterGain();
    void formatSentWithFirstFrame();
    void pausedFilterPassesFramesUntouched();
    void pcmOffFiltersWithoutHandOver();

    void playsFileThroughFilters();

private:
    QTemporaryDir m_dir;
    // Stays empty when ffmpeg cannot be started, which is the sign for the file test to skip.
    QString m_fixture;
};

void TestBackPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fixture = m_dir.filePath(QStringLiteral("tone.mp4"));
    QProcess ffmpeg;
    // The later checks depend on these values: 160x120 pictures, sound at 44100 Hz, and two
    // seconds of length so that seeking to 1000 ms lands inside the clip.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                  "sine=frequency=440:sample_rate=44100", "-t", "2", "-c:v", "mpeg4", "-c:a", "aac", "-y", m_fixture});
    // A missing tool only costs the file test, but a tool that starts and then fails or hangs
    // fails the whole class here.
    if (!ffmpeg.waitForStarted(5000))
        m_fixture.clear();
    else
        QVERIFY2(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());
}

void TestBackPlayer::formatTime_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << qint64(0) << "0:00";
    QTest::newRow("negative") << qint64(-5) << "0:00";
    // Half a second counts up to one, so the value is not simply cut to whole seconds.
    QTest::newRow("under a second") << qint64(500) << "0:01";
    QTest::newRow("a minute and a second") << qint64(61000) << "1:01";
    // 3725 seconds give 62 minutes and 5 seconds: minutes run on past 59 and no hour field
    // appears.
    QTest::newRow("over an hour in minutes") << qint64((62 * 60 + 5) * 1000) << "62:05";
}

void TestBackPlayer::formatTime()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(QtAVBackPlayer::formatTime(ms), text);
}

void TestBackPlayer::playSpeed_data()
{
    QTest::addColumn<float>("speed");
    QTest::addColumn<QString>("options");

    QTest::newRow("double") << 2.0f << "atempo=2";
    QTest::newRow("one and a half") << 1.5f << "atempo=1.5";
}

void TestBackPlayer::playSpeed()
{
    QFETCH(float, speed);
    QFETCH(QString, options);

    QtAVBackPlayer player;
    player.setAudioPlaySpeed(speed);

    QCOMPARE(player.getAudioFilter()->options(), options);
    // The tempo filter and the master clock must change together, or sound and picture would drift
    // apart.
    QCOMPARE(player.masterClock()->speed(), qreal(speed));

    // Nonsense speeds keep the last one.
    player.setAudioPlaySpeed(0.0f);
    // NaN needs its own check: every ordered comparison with it is false, so a plain "speed <= 0"
    // test would let it through.
    player.setAudioPlaySpeed(std::numeric_limits<float>::quiet_NaN());
    QCOMPARE(player.getAudioFilter()->options(), options);
}

void TestBackPlayer::pcmVolume_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<float>("gain");

    // The scale is percent / 50, so 50 percent is unity gain and the upper half amplifies.
    QTest::newRow("half") << 50 << 1.0f;
    QTest::newRow("full") << 100 << 2.0f;
    QTest::newRow("silent") << 0 << 0.0f;
}

void TestBackPlayer::pcmVolume()
{
    QFETCH(int, percent);
    QFETCH(float, gain);
    QCOMPARE(QtAVBackPlayer().getPcmVolume(percent), gain);
}

void TestBackPlayer::volumeCarriedToPcmPath()
{
    QtAVBackPlayer player;
    AudioPlayer *pcm = player.getAudioFilter()->audioPlayer();
    QVERIFY(pcm);

    player.setVolume(0.5);
    QCOMPARE(player.audio()->volume(), 0.5);
    // With PCM off the player keeps the volume to the normal output and sends nothing to the PCM
    // side.
    QVERIFY(pcm->volumeHistory().isEmpty());

    player.setUsePcmPlayer(true);
    // Only one path may be heard. Switching to PCM mutes the normal output and hands over the
    // volume set earlier, exactly once.
    QVERIFY(player.audio()->isMute());
    QCOMPARE(pcm->volumeHistory(), QList<float>{0.5f});

    player.setUsePcmPlayer(false);
    QVERIFY(!player.audio()->isMute());
}

void TestBackPlayer::repeatRange()
{
    QtAVBackPlayer player;

    player.setRepeat(2, 100, 500);
    QCOMPARE(player.repeat(), 2);
    QCOMPARE(player.startPosition(), 100);
    QCOMPARE(player.stopPosition(), 500);

    // Leaving out the range resets it to the whole file, from 0 to the largest qint64, rather than
    // keeping 100 to 500.
    player.setRepeat(0);
    QCOMPARE(player.repeat(), 0);
    QCOMPARE(player.startPosition(), 0);
    QCOMPARE(player.stopPosition(), std::numeric_limits<qint64>::max());

    // Sets a range again so that the -1 case also has something to clear.
    player.setRepeat(2, 100, 500);
    player.setRepeat(-1);
    QCOMPARE(player.repeat(), -1);
    QCOMPARE(player.startPosition(), 0);
    QCOMPARE(player.stopPosition(), std::numeric_limits<qint64>::max());
}

void TestBackPlayer::pauseOfStoppedPlayerIgnored()
{
    QtAVBackPlayer player;
    player.setUsePcmPlayer(true);
    AudioPlayer *pcm = player.getAudioFilter()->audioPlayer();
    // Taken after the switch to PCM, so that only resets caused by pause() count.
    const int resets = pcm->resetCount();
    QSignalSpy paused(&player, &QtAV::AVPlayer::paused);
    QSignalSpy positions(player.getAudioFilter(), &QtAVAudioFilter::positionChanged);

    player.pause(true);

    QCOMPARE(pcm->resetCount(), resets);
    QVERIFY(!player.isPaused());
    QCOMPARE(paused.count(), 0);
    // The filter was not marked paused.
    feed(*player.getAudioFilter());
    // A paused filter emits no position, so one signal shows that it is still running.
    QCOMPARE(positions.count(), 1);
}

void TestBackPlayer::noPcmBetweenSeekAndSeekFinished()
{
    QtAVBackPlayer player;
    player.setUsePcmPlayer(true);
    QtAVAudioFilter *filter = player.getAudioFilter();
    AudioPlayer *pcm = filter->audioPlayer();
    filter->feedEnable(true);   // as after the first play
    feed(*filter);
    QCOMPARE(pcm->framesWritten(), kSamples);

    player.seek(500);
    QVERIFY(pcm->isHeld());
    // A frame that arrives while the PCM side is held is dropped, so the count stays at 1024.
    feed(*filter);
    QCOMPARE(pcm->framesWritten(), kSamples);

    const int resets = pcm->resetCount();
    // No media is loaded, so the signal is emitted by hand. The checks follow without an event
    // loop, so the player has to react within the emit.
    emit player.seekFinished(500);
    QVERIFY(!pcm->isHeld());
    QCOMPARE(pcm->resetCount(), resets + 1);
    feed(*filter);
    // 2048, not 3072: the frame dropped during the seek is not written afterwards.
    QCOMPARE(pcm->framesWritten(), 2 * kSamples);
}

void TestBackPlayer::filterGain_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("sent");

    // Both boosted rows fit 1 + 5 * (gain - 1): 1.5 gives 3.5 and 1.2 gives 2.0. Gains from 0 to 1
    // pass as they are.
    QTest::newRow("boosted above unity") << 1.5f << 3.5f;
    QTest::newRow("1.2 as 2") << 1.2f << 2.0f;
    QTest::newRow("below unity unchanged") << 0.8f << 0.8f;
    QTest::newRow("unity unchanged") << 1.0f << 1.0f;
    QTest::newRow("negative silenced") << -1.0f << 0.0f;
}

void TestBackPlayer::filterGain()
{
    QFETCH(float, gain);
    QFETCH(float, sent);

    QtAVAudioFilter filter;
    filter.setVolume(gain);
    // The filter forwards a volume at once even with PCM off. Holding it back until the switch is
    // the player's part.
    const QList<float> history = filter.audioPlayer()->volumeHistory();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first(), sent);
}

void TestBackPlayer::formatSentWithFirstFrame()
{
    QtAVAudioFilter filter;
    AudioPlayer *pcm = filter.audioPlayer();
    filter.setVolume(1.5f);
    filter.setUsePcm(true);

    feed(filter);

    // Stereo float goes in and mono 16-bit comes out, with the sample rate kept.
    QCOMPARE(pcm->channels(), 1);
    QCOMPARE(pcm->bitsPerSample(), 16);
    QCOMPARE(pcm->sampleRate(), 48000);
    // 3.5 is the boosted value sent by setVolume(), and 1.5 is the plain gain sent along with the
    // format on the first frame.
    QCOMPARE(pcm->volumeHistory(), (QList<float>{3.5f, 1.5f}));
    QCOMPARE(pcm->framesWritten(), kSamples);

    feed(filter);
    // A second frame in the same format sends no volume again, only samples.
    QCOMPARE(pcm->volumeHistory().size(), 2);
    QCOMPARE(pcm->framesWritten(), 2 * kSamples);
}

void TestBackPlayer::pausedFilterPassesFramesUntouched()
{
    QtAVAudioFilter filter;
    // A tempo change and the mono conversion would both alter the frame, so an unchanged sample
    // and channel count proves that it was bypassed.
    filter.setOptions(QStringLiteral("atempo=2"));
    filter.setUsePcm(true);
    filter.setPaused(true);
    QSignalSpy positions(&filter, &QtAVAudioFilter::positionChanged);
    QtAV::Statistics statistics = audioAt(0);
    QtAV::AudioFrame frame = toneFrame();

    filter.process(&statistics, &frame);

    QCOMPARE(frame.samplesPerChannel(), kSamples);
    QCOMPARE(frame.format().channels(), 2);
    QCOMPARE(positions.count(), 0);
    QCOMPARE(filter.audioPlayer()->framesWritten(), 0);

    filter.setPaused(false);
    filter.process(&statistics, &frame);
    QCOMPARE(positions.count(), 1);
}

void TestBackPlayer::pcmOffFiltersWithoutHandOver()
{
    QtAVAudioFilter filter;
    filter.setOptions(QStringLiteral("atempo=2"));
    QSignalSpy positions(&filter, &QtAVAudioFilter::positionChanged);

    // 20 frames hold 20480 samples, so about 10240 should come out. The accepted range, 6144 to
    // 14336, leaves room for samples still buffered in the tempo filter at the end.
    constexpr int kFrames = 20;
    int samplesOut = 0;
    for (int i = 0; i < kFrames; ++i) {
        QtAV::Statistics statistics = audioAt(i * 20);
        QtAV::AudioFrame frame = toneFrame();
        // Each frame at its time, following on as decoded sound does.
        frame.setTimestamp(qreal(i) * kSamples / 48000);
        filter.process(&statistics, &frame);
        // The tempo filter may take a frame without giving one back yet, and such a frame counts
        // as zero samples.
        samplesOut += frame.isValid() ? frame.samplesPerChannel() : 0;
    }

    // Twice the tempo: about half the samples come out.
    QVERIFY2(samplesOut > kFrames * kSamples * 3 / 10 && samplesOut < kFrames * kSamples * 7 / 10,
             qPrintable(QString::number(samplesOut)));
    // Positions follow the input: one for each frame fed, even if it yields no sound, the last
    // being 19 * 20 = 380 ms.
    QCOMPARE(positions.count(), kFrames);
    QCOMPARE(positions.last().first().toLongLong(), (kFrames - 1) * 20);
    AudioPlayer *pcm = filter.audioPlayer();
    QCOMPARE(pcm->framesWritten(), 0);
    QCOMPARE(pcm->sampleRate(), 0);
    QVERIFY(pcm->volumeHistory().isEmpty());
}

void TestBackPlayer::playsFileThroughFilters()
{
    if (m_fixture.isEmpty())
        QSKIP("no ffmpeg tool to make the media file");
    // Declared before the player so that it is destroyed after it, as the player has it installed.
    CVideoFrameFilter video;
    QtAVBackPlayer player;
    player.installFilter(&video);
    player.setUsePcmPlayer(true);
    player.setRepeat(-1);   // never ends under a slow machine
    AudioPlayer *pcm = player.getAudioFilter()->audioPlayer();
    QSignalSpy errors(&player, &QtAV::AVPlayer::error);
    QSignalSpy seeks(&player, &QtAV::AVPlayer::seekFinished);
    QSignalSpy stills(&player, &QtAVBackPlayer::imageExtracted);
    QImage picture;

    player.play(m_fixture);

    // The picture is fetched anew on each poll. The extra parentheses keep the comma expression a
    // single macro argument.
    QTRY_VERIFY_WITH_TIMEOUT((video.getImage(picture), !picture.isNull()), 15000);
    QCOMPARE(picture.size(), QSize(160, 120));
    QTRY_VERIFY_WITH_TIMEOUT(pcm->framesWritten() > 0, 15000);
    QCOMPARE(pcm->channels(), 1);
    QCOMPARE(pcm->bitsPerSample(), 16);
    QCOMPARE(pcm->sampleRate(), 44100);

    player.seek(1000);
    QVERIFY(pcm->isHeld());
    QTRY_COMPARE_WITH_TIMEOUT(seeks.count(), 1, 15000);
    QVERIFY(!pcm->isHeld());
    // Sound has to grow beyond this count, which shows that writing resumes after the seek and
    // does not stay held.
    const qint64 afterSeek = pcm->framesWritten();
    QTRY_VERIFY_WITH_TIMEOUT(pcm->framesWritten() > afterSeek, 15000);

    // Taken after the seek, which resets the PCM side itself. Pausing then adds one reset and
    // resuming adds none.
    const int resets = pcm->resetCount();
    player.pause(true);
    QVERIFY(player.isPaused());
    QCOMPARE(pcm->resetCount(), resets + 1);
    player.pause(false);
    QVERIFY(!player.isPaused());
    QCOMPARE(pcm->resetCount(), resets + 1);

    player.getImageByPosition(500);
    QTRY_COMPARE_WITH_TIMEOUT(stills.count(), 1, 15000);
    const QImage still = stills.first().first().value<QImage>();
    QCOMPARE(still.size(), QSize(160, 120));
    QCOMPARE(still.format(), QImage::Format_RGB888);
    // Checked last so that it covers playing, seeking, pausing and extracting the still.
    QCOMPARE(errors.count(), 0);
}

OCUVI_TEST_CLASS(TestBackPlayer)
#include "tst_backplayer.moc"
