#include "HttpFileServer.h"
#include "QueuedSignalSpy.h"
#include "SyncProbe.h"
#include "MessageCapture.h"
#include "TestSuite.h"

#include <QtAV/AVClock.h>
#include <QtAV/AVPlayer.h>
#include <QtAV/AudioFrame.h>
#include <QtAV/AudioOutput.h>
#include <QtAV/LibAVFilterAudio.h>
#include <QtAV/LibAVFilterVideo.h>
#include <QtAV/VideoFrame.h>
#include <QtAV/VideoFrameExtractor.h>

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <sys/stat.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
}

using namespace QtAV;

namespace {

constexpr int kFixtureMs = 2000;
constexpr int kPlayTimeoutMs = 20000;

QElapsedTimer startedTimer()
{
    QElapsedTimer timer;
    timer.start();
    return timer;
}

// Counts the pictures the player hands to video filters, with their
// timestamps and when they came.
class CountingVideoFilter : public VideoFilter
{
public:
    void process(Statistics *statistics, VideoFrame *frame) override
    {
        QMutexLocker lock(&mutex);
        timestamps.append(frame->timestamp());
        handedAtMs.append(wall.elapsed());
        width = statistics->video_only.width;
        size = frame->size();
        sizes.append(size);
    }
    int count() const
    {
        QMutexLocker lock(&mutex);
        return timestamps.size();
    }
    QList<qreal> seen() const
    {
        QMutexLocker lock(&mutex);
        return timestamps;
    }

    QList<qint64> handedAt() const
    {
        QMutexLocker lock(&mutex);
        return handedAtMs;
    }

    mutable QMutex mutex;
    QList<qreal> timestamps;
    QElapsedTimer wall = startedTimer();
    QList<qint64> handedAtMs;
    int width = 0;
    QSize size;
    QList<QSize> sizes;
};

// Runs the graph, then counts the samples that came out of it.
class CountingAudioFilter : public LibAVFilterAudio
{
public:
    void process(Statistics *statistics, AudioFrame *frame) override
    {
        LibAVFilterAudio::process(statistics, frame);
        if (frame->isValid())
            samples += frame->samplesPerChannel();
    }
    std::atomic<qint64> samples{0};
};

struct PlayerProbe {
    explicit PlayerProbe(AVPlayer *player)
        : started(player, &AVPlayer::started)
        , stopped(player, &AVPlayer::stopped)
        , errors(player, &AVPlayer::error)
        , statuses(player, &AVPlayer::mediaStatusChanged)
        , positions(player, &AVPlayer::positionChanged)
    {
    }
    QList<MediaStatus> statusList() const
    {
        QList<MediaStatus> list;
        for (const QList<QVariant> &args : statuses)
            list.append(args.at(0).value<MediaStatus>());
        return list;
    }
    QSignalSpy started;
    QSignalSpy stopped;
    QSignalSpy errors;
    QSignalSpy statuses;
    QSignalSpy positions;
};

// Media time over wall time from the first position past 0.5 s to the last
// one, leaving the start-up out.
class PaceProbe
{
public:
    explicit PaceProbe(AVPlayer *player)
    {
        m_wall.start();
        QObject::connect(player, &AVPlayer::positionChanged, player, [this](qint64 ms) { seen(ms); });
    }
    qreal mediaPerWall() const
    {
        const qint64 wall = m_lastWall - m_firstWall;
        return wall > 0 ? qreal(m_last - m_first) / wall : 0;
    }

private:
    void seen(qint64 ms)
    {
        if (ms < 500)
            return;
        if (m_first < 0) {
            m_first = ms;
            m_firstWall = m_wall.elapsed();
        }
        m_last = ms;
        m_lastWall = m_wall.elapsed();
    }

    QElapsedTimer m_wall;
    qint64 m_first = -1;
    qint64 m_firstWall = 0;
    qint64 m_last = -1;
    qint64 m_lastWall = 0;
};

// A mono 48 kHz tone of 1024 samples a frame, starting at seconds.
AudioFrame toneFrame(qreal seconds, qint64 firstSample)
{
    AVFrame *raw = av_frame_alloc();
    raw->format = AV_SAMPLE_FMT_FLT;
    raw->sample_rate = 48000;
    raw->nb_samples = 1024;
    av_channel_layout_default(&raw->ch_layout, 1);
    av_frame_get_buffer(raw, 0);
    auto *samples = reinterpret_cast<float *>(raw->data[0]);
    for (int i = 0; i < raw->nb_samples; ++i)
        samples[i] = float(0.5 * std::sin(2 * M_PI * 440 * double(firstSample + i) / raw->sample_rate));
    AudioFrame frame(raw, seconds);
    av_frame_free(&raw);
    return frame;
}

} // namespace

class TestQtAV : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsFileThroughFilters();
    void repeatPlaysAgainFromStart();
    void repeatWrapsOnceTheLastFrameHadItsTime();
    void timeRangeLimitsFrames();
    void pauseHoldsFrames();
    void soundStaysOnItsPicture_data();
    void soundStaysOnItsPicture();
    void seekReportsTarget();
    void seekWhilePausedWithFullQueue();
    void tempoAndSpeed();
    void tempoOutputStampedByItsSound_data();
    void tempoOutputStampedByItsSound();
    void loadReportsTracks();
    void rotationFromTracksReachesFirstFrame();
    void truncatedStreamPlaysWhatItCan();
    void brokenInputReportsError_data();
    void brokenInputReportsError();
    void playsOverHttp();
    void loadAfterFailedPlayStarts();
    void destroyingReturnsPromptly_data();
    void destroyingReturnsPromptly();
    void stalledOpenEndsOnlyWhenTheTimeoutInterrupts_data();
    void stalledOpenEndsOnlyWhenTheTimeoutInterrupts();
    void extractorRefusesFifo();
    void extractorGivesFrameNearPosition();
    void convertsIntoGivenPicture();
    void conversionStaysInsideTightPicture_data();
    void conversionStaysInsideTightPicture();
    void convertsOnceIntoTheDrawnFormat_data();
    void convertsOnceIntoTheDrawnFormat();
    void fullRangeFrameConvertsQuietly_data();
    void fullRangeFrameConvertsQuietly();
    void videoGraphShapesFrames_data();
    void videoGraphShapesFrames();
    void audioFrameConversion_data();
    void audioFrameConversion();

private:
    VideoFrame frameAt(qint64 ms);
    bool makeMedia(const QString &name, const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_media;
};

void TestQtAV::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("the ffmpeg tool is needed to make the media fixtures");
    QVERIFY(m_dir.isValid());
    m_media = m_dir.filePath(QStringLiteral("av.mp4"));
    const QStringList av = {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                            "sine=frequency=440:sample_rate=44100", "-t", "2", "-c:v", "mpeg4", "-c:a", "aac"};
    QVERIFY(makeMedia(QStringLiteral("av.mp4"), av));
    QVERIFY(makeMedia(QStringLiteral("faststart.mp4"), av + QStringList{"-movflags", "+faststart"}));
    // A white picture and a beep at the start of every second, over noise
    // that takes its time to decode: a seek decodes its way from the one key
    // frame to the target while the clock would run on.
    QVERIFY(makeMedia(QStringLiteral("flash.mkv"),
                      {"-f", "lavfi", "-i",
                       "color=c=black:s=640x360:r=30:d=5,noise=alls=30:allf=t,"
                       "drawbox=w=iw:h=ih:color=white:t=fill:enable=eq(mod(n\\,30)\\,0)",
                       "-f", "lavfi", "-i", "aevalsrc=if(lt(mod(t\\,1)\\,0.04)\\,0.8*sin(2*PI*3300*t)\\,0):s=48000:d=5",
                       "-c:v", "mpeg4", "-q:v", "4", "-g", "150", "-c:a", "pcm_s16le"}));
    // The muxer turns the "rotate" tag into a display matrix when the stream is copied;
    // FFmpeg 5.1 reads the tag counter-clockwise, so the picture needs 270 degrees clockwise.
    QVERIFY(makeMedia(QStringLiteral("upright.mp4"), {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "0.5",
                                                     "-c:v", "mpeg4"}));
    QVERIFY(makeMedia(QStringLiteral("rotated.mp4"), {"-i", m_dir.filePath(QStringLiteral("upright.mp4")), "-c", "copy",
                                                     "-metadata:s:v:0", "rotate=90"}));

    QFile faststart(m_dir.filePath(QStringLiteral("faststart.mp4")));
    QVERIFY(faststart.open(QIODevice::ReadWrite));
    QVERIFY(faststart.resize(faststart.size() * 6 / 10));

    QFile media(m_media);
    QVERIFY(media.open(QIODevice::ReadOnly));
    const QByteArray bytes = media.readAll();
    QFile truncated(m_dir.filePath(QStringLiteral("truncated.mp4")));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    truncated.write(bytes.left(bytes.size() / 2));
    QFile garbage(m_dir.filePath(QStringLiteral("garbage.mp4")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) ^ (i >> 3));
    garbage.write(noise);
}

void TestQtAV::playsFileThroughFilters()
{
    // Filters outlive the player: its threads may be filtering until it is gone.
    CountingVideoFilter video;
    CountingAudioFilter audio;
    LibAVFilterVideo transpose;
    AVPlayer player;
    PlayerProbe probe(&player);
    transpose.setOptions(QStringLiteral("transpose=1"));
    QVERIFY(player.installFilter(&video));
    QVERIFY(player.installFilter(&audio));
    QVERIFY(player.installFilter(&transpose, 0));
    QCOMPARE(player.videoFilters(), (QList<Filter *>{&transpose, &video}));
    QSignalSpy durations(&player, &AVPlayer::durationChanged);

    player.play(m_media);
    QVERIFY(player.isPlaying());
    QVERIFY(probe.started.wait(kPlayTimeoutMs));
    QVERIFY(player.isLoaded());
    QTRY_COMPARE_WITH_TIMEOUT(probe.stopped.count(), 1, kPlayTimeoutMs);

    QVERIFY(probe.errors.isEmpty());
    QCOMPARE(probe.statusList().last(), EndOfMedia);
    QVERIFY(probe.statusList().contains(LoadedMedia));
    QVERIFY(!player.isPlaying());
    QCOMPARE(durations.count(), 1);
    QVERIFY(qAbs(player.duration() - kFixtureMs) < 100);
    QVERIFY2(video.count() >= 45, qPrintable(QString::number(video.count())));
    QCOMPARE(video.width, 160);
    QCOMPARE(video.size, QSize(120, 160));
    QVERIFY(audio.samples > 44100);
    QVERIFY(!probe.positions.isEmpty());
    QVERIFY(player.position() > kFixtureMs - 200);

    const Statistics statistics = player.statistics();
    QCOMPARE(statistics.video_only.width, 160);
    QCOMPARE(statistics.video_only.height, 120);
    QCOMPARE(statistics.audio_only.sample_rate, 44100);
    QVERIFY(statistics.size > 0);
    QCOMPARE(statistics.video.rotate, 0);
    QVERIFY(statistics.video.current_time > QTime(0, 0, 1));
}

// The first 0.8 s of media played once and then times again, to the end.
static void playRepeated(AVPlayer &player, CountingVideoFilter &video, int times, const QString &media)
{
    PlayerProbe probe(&player);
    player.installFilter(&video);
    player.setRepeat(times);
    player.setTimeRange(0, 800);
    player.play(media);
    QTRY_COMPARE_WITH_TIMEOUT(probe.stopped.count(), 1, (times + 1) * kPlayTimeoutMs);
}

void TestQtAV::repeatPlaysAgainFromStart()
{
    CountingVideoFilter video;
    AVPlayer player;
    PlayerProbe probe(&player);
    playRepeated(player, video, 1, m_media);
    QCOMPARE(player.currentRepeat(), 1);
    QCOMPARE(probe.started.count(), 1);
    const QList<qreal> seen = video.seen();
    QVERIFY2(seen.size() >= 36, qPrintable(QString::number(seen.size())));
    // The first picture comes twice, and nothing past the range.
    QCOMPARE(std::count_if(seen.begin(), seen.end(), [](qreal t) { return t < 0.02; }), 2);
    QVERIFY(std::all_of(seen.begin(), seen.end(), [](qreal t) { return t <= 0.8; }));
}

// Pictures go to the filters ahead of the clock. A reader that shows each in
// its time still has the last ones of a pass waiting when the pass ends: the
// next pass starts only once the clock has passed the last picture's time,
// or its first pictures would push those out.
void TestQtAV::repeatWrapsOnceTheLastFrameHadItsTime()
{
    CountingVideoFilter video;
    AVPlayer player;
    playRepeated(player, video, 2, m_media);
    if (QTest::currentTestFailed())
        return;

    const QList<qreal> seen = video.seen();
    const QList<qint64> handed = video.handedAt();
    const qreal frame = 1.0 / 25;
    // The last picture handed over is a lead ahead of the clock, and stays
    // its own frame's time.
    const qint64 waitMs = qint64((AVPlayer::kVideoFramesAhead + 1) * frame * 1000) - 10;
    int wraps = 0;
    for (int i = 1; i < seen.size(); ++i) {
        if (seen.at(i) >= seen.at(i - 1))
            continue;
        ++wraps;
        QVERIFY2(seen.at(i - 1) > 0.75, qPrintable(QString::number(seen.at(i - 1))));
        QVERIFY2(handed.at(i) - handed.at(i - 1) >= waitMs,
                 qPrintable(QStringLiteral("%1 ms after the last picture").arg(handed.at(i) - handed.at(i - 1))));
    }
    QCOMPARE(wraps, 2);
}

void TestQtAV::timeRangeLimitsFrames()
{
    CountingVideoFilter video;
    AVPlayer player;
    PlayerProbe probe(&player);
    player.installFilter(&video);
    player.setTimeRange(800, 1400);
    player.play(m_media);
    QTRY_COMPARE_WITH_TIMEOUT(probe.stopped.count(), 1, kPlayTimeoutMs);

    const QList<qreal> seen = video.seen();
    QVERIFY(seen.size() >= 10);
    QVERIFY2(seen.first() >= 0.799 && seen.first() < 0.9, qPrintable(QString::number(seen.first())));
    for (qreal timestamp : seen)
        QVERIFY2(timestamp <= 1.4, qPrintable(QString::number(timestamp)));
}

void TestQtAV::pauseHoldsFrames()
{
    CountingVideoFilter video;
    AVPlayer player;
    PlayerProbe probe(&player);
    player.installFilter(&video);
    player.play(m_media);
    QTRY_VERIFY_WITH_TIMEOUT(video.count() > 3, kPlayTimeoutMs);

    player.pause(true);
    QVERIFY(player.isPaused());
    QVERIFY(player.isPlaying());
    // The frames up to the lead past the standing clock still come out, so
    // a late decoding thread has them ready; one decoded after them may
    // pass the filters too, then nothing more.
    const qreal clock = player.masterClock()->value();
    const qreal frame = 1.0 / 25;
    const qreal lead = AVPlayer::kVideoFramesAhead * frame;
    QTRY_VERIFY_WITH_TIMEOUT(video.seen().last() > clock + lead - 1.5 * frame, kPlayTimeoutMs);
    QVERIFY2(video.seen().last() <= clock + lead + frame + 0.001,
             qPrintable(QStringLiteral("%1 at %2").arg(video.seen().last()).arg(clock)));
    const int held = video.count();
    const qint64 position = player.position();
    QTest::qWait(500);
    QVERIFY2(video.count() <= held + 1, qPrintable(QStringLiteral("%1 -> %2").arg(held).arg(video.count())));
    // A decoder behind the clock may still show the picture where the clock
    // stopped; the position never passes it and never goes back.
    QVERIFY2(player.position() >= position && player.position() <= qint64(clock * 1000) + 1,
             qPrintable(QStringLiteral("%1 -> %2 at %3").arg(position).arg(player.position()).arg(clock)));
    QVERIFY(probe.stopped.isEmpty());

    player.pause(false);
    QTRY_VERIFY_WITH_TIMEOUT(video.count() > held + 5, kPlayTimeoutMs);
    player.stop();
    QCOMPARE(probe.stopped.count(), 1);
}

void TestQtAV::soundStaysOnItsPicture_data()
{
    addResumeRoads();
}

// Each flash is heard within one frame (30 fps) of being seen, whatever road
// led to it.
void TestQtAV::soundStaysOnItsPicture()
{
    QFETCH(ResumeRoad, road);
    AVPlayer player;
    PlayerProbe probe(&player);
    SyncProbe sync(player.masterClock());
    SyncVideoFilter video(&sync);
    SyncAudioFilter audio(&sync);
    player.installFilter(&video);
    player.installFilter(&audio);
    QSignalSpy seeks(&player, &AVPlayer::seekFinished);
    auto playTo = [&](qint64 ms) { QTRY_VERIFY_WITH_TIMEOUT(player.position() >= ms, kPlayTimeoutMs); };
    if (road == ResumeRoad::Loop)
        player.setRepeat(1);
    player.play(m_dir.filePath(QStringLiteral("flash.mkv")));
    QVERIFY(probe.started.wait(kPlayTimeoutMs));
    qreal fromMs = 0;
    switch (road) {
    case ResumeRoad::Start:
        playTo(3500);
        break;
    case ResumeRoad::StoredPosition:
        player.seek(2900);
        QVERIFY(seeks.wait(kPlayTimeoutMs));
        fromMs = sync.nowMs();
        playTo(4500);
        break;
    case ResumeRoad::SeekForward:
    case ResumeRoad::SeekBack:
        playTo(road == ResumeRoad::SeekForward ? 800 : 3300);
        fromMs = sync.nowMs();
        player.seek(road == ResumeRoad::SeekForward ? 2900 : 700);
        QVERIFY(seeks.wait(kPlayTimeoutMs));
        playTo(road == ResumeRoad::SeekForward ? 4500 : 2500);
        break;
    case ResumeRoad::PauseAndPlay:
        playTo(1300);
        player.pause(true);
        sync.paused(true);
        // How long it stands is no measure here: a pause as a presenter makes one.
        QTest::qWait(400);
        fromMs = sync.nowMs();
        sync.paused(false);
        player.pause(false);
        playTo(4500);
        break;
    case ResumeRoad::Loop:
        QVERIFY(probe.stopped.wait(kPlayTimeoutMs));
        break;
    case ResumeRoad::TileSwitch:
    case ResumeRoad::SceneSwitch:
        QFAIL("a media source's road, none of a player's");
    }
    player.stop();
    verifyWithinAFrame(sync.offsetsFrom(fromMs));
}

void TestQtAV::seekReportsTarget()
{
    CountingVideoFilter video;
    AVPlayer player;
    PlayerProbe probe(&player);
    player.installFilter(&video);
    QSignalSpy seeks(&player, &AVPlayer::seekFinished);
    player.play(m_media);
    QVERIFY(probe.started.wait(kPlayTimeoutMs));
    player.pause(true);

    player.seek(1200);
    QVERIFY(seeks.wait(kPlayTimeoutMs));
    const qint64 reached = seeks.first().at(0).toLongLong();
    QVERIFY2(reached >= 1200 && reached < 1300, qPrintable(QString::number(reached)));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player.position() - 1200) < 100, kPlayTimeoutMs);
    QVERIFY(probe.errors.isEmpty());
}

// A paused player of a long file holds a full packet queue: a seek still
// reaches the new place and reports it.
void TestQtAV::seekWhilePausedWithFullQueue()
{
    QVERIFY(makeMedia(QStringLiteral("long.mp4"),
                      {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "60", "-c:v", "mpeg4"}));
    CountingVideoFilter video;
    AVPlayer player;
    PlayerProbe probe(&player);
    player.installFilter(&video);
    QSignalSpy seeks(&player, &AVPlayer::seekFinished);
    player.play(m_dir.filePath(QStringLiteral("long.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(video.count() > 3, kPlayTimeoutMs);
    player.pause(true);
    // The demuxer runs ahead until the queue is full.
    QTest::qWait(500);

    player.seek(30000);
    QVERIFY(seeks.wait(kPlayTimeoutMs));
    const qint64 reached = seeks.first().at(0).toLongLong();
    QVERIFY2(reached >= 30000 && reached < 30100, qPrintable(QString::number(reached)));
    QCOMPARE(player.position(), reached);
    QVERIFY(player.isPaused());
    QVERIFY(probe.errors.isEmpty());
}

void TestQtAV::tempoAndSpeed()
{
    CountingAudioFilter plain;
    AVPlayer normal;
    PlayerProbe normalProbe(&normal);
    PaceProbe normalPace(&normal);
    normal.installFilter(&plain);
    normal.play(m_media);

    CountingAudioFilter tempo;
    AVPlayer fast;
    PlayerProbe fastProbe(&fast);
    PaceProbe fastPace(&fast);
    tempo.setOptions(QStringLiteral("atempo=2"));
    QCOMPARE(tempo.options(), QStringLiteral("atempo=2"));
    fast.installFilter(&tempo);
    fast.setSpeed(2);
    QCOMPARE(fast.masterClock()->speed(), 2.0);
    fast.play(m_media);

    QTRY_COMPARE_WITH_TIMEOUT(fastProbe.stopped.count(), 1, kPlayTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(normalProbe.stopped.count(), 1, kPlayTimeoutMs);
    // Measured side by side in this run, so how fast the machine is cancels
    // out. A machine that cannot decode at twice the rate keeps the fast one
    // under 2, a busy test thread reads a position late by up to a few tenths
    // of its 0.75 s; a player that ignored the speed would be near 1.
    const qreal pace = fastPace.mediaPerWall() / normalPace.mediaPerWall();
    QVERIFY2(pace > 1.4 && pace < 3, qPrintable(QStringLiteral("%1 against %2 media ms a wall ms")
                                                      .arg(fastPace.mediaPerWall())
                                                      .arg(normalPace.mediaPerWall())));
    const qreal ratio = qreal(tempo.samples) / plain.samples;
    QVERIFY2(ratio > 0.4 && ratio < 0.6, qPrintable(QString::number(ratio)));
}

void TestQtAV::tempoOutputStampedByItsSound_data()
{
    QTest::addColumn<double>("tempo");
    QTest::newRow("0.5x") << 0.5;
    QTest::newRow("1.0x") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2.0x") << 2.0;
}

// The tempo graph holds sound back and gives it out in other lengths: each
// output frame carries the input time of its own first sample, so the
// sound stays on the picture at every speed, from the first frame and
// again after a seek.
void TestQtAV::tempoOutputStampedByItsSound()
{
    QFETCH(double, tempo);
    LibAVFilterAudio filter;
    filter.setOptions(QStringLiteral("atempo=%1").arg(tempo));
    const qreal frameSeconds = 1024.0 / 48000;
    const qreal oneSample = 1.0 / 48000;
    for (const qreal start : {3.0, 41.5}) {
        QList<AudioFrame> out;
        for (int i = 0; i < 200; ++i) {
            AudioFrame frame = toneFrame(start + i * frameSeconds, qint64(i) * 1024);
            filter.process(nullptr, &frame);
            if (frame.isValid())
                out << frame;
        }
        QVERIFY(out.size() > 10);
        QVERIFY2(qAbs(out.first().timestamp() - start) < oneSample,
                 qPrintable(QStringLiteral("%1 for %2").arg(out.first().timestamp()).arg(start)));
        for (int i = 1; i < out.size(); ++i) {
            const qreal step = out.at(i).timestamp() - out.at(i - 1).timestamp();
            const qreal expected = out.at(i - 1).duration() * tempo;
            QVERIFY2(qAbs(step - expected) < oneSample,
                     qPrintable(QStringLiteral("frame %1: %2 s on, %3 s of sound").arg(i).arg(step).arg(expected)));
        }
        // What went in and what came out, in media time, tell the graph's
        // hold: at most a few of its windows.
        const qreal covered = out.last().timestamp() + out.last().duration() * tempo - start;
        QVERIFY2(covered > 200 * frameSeconds - 0.2 && covered <= 200 * frameSeconds + oneSample,
                 qPrintable(QString::number(covered)));
    }
}

bool TestQtAV::makeMedia(const QString &name, const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments + QStringList{m_dir.filePath(name)});
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0;
}

void TestQtAV::loadReportsTracks()
{
    AVPlayer player;
    QSignalSpy loaded(&player, &AVPlayer::loaded);
    QSignalSpy tracks(&player, &AVPlayer::internalVideoTracksChanged);
    player.setFile(m_dir.filePath(QStringLiteral("rotated.mp4")));
    QVERIFY(player.load());
    QVERIFY(loaded.wait(kPlayTimeoutMs));

    QVERIFY(player.isLoaded());
    QVERIFY(!player.isPlaying());
    QCOMPARE(player.mediaStatus(), LoadedMedia);
    QCOMPARE(tracks.count(), 1);
    const QVariantList list = tracks.first().at(0).toList();
    QCOMPARE(list.size(), 1);
    const QVariantMap track = list.first().toMap();
    QCOMPARE(track.value("codec").toString(), QStringLiteral("mpeg4"));
    QCOMPARE(track.value("width").toInt(), 160);
    QCOMPARE(track.value("rotate").toInt(), 270);
    QCOMPARE(player.statistics().video.rotate, 270);
    QVERIFY(!player.statistics().audio.available);
}

// A listener turns the picture by the track's rotation, as the media source
// does; playing was asked for before the tracks were known.
void TestQtAV::rotationFromTracksReachesFirstFrame()
{
    LibAVFilterVideo rotate;
    CountingVideoFilter video;
    AVPlayer player;
    QVERIFY(player.installFilter(&rotate, 0));
    QVERIFY(player.installFilter(&video));
    connect(&player, &AVPlayer::internalVideoTracksChanged, &rotate, [&rotate](const QVariantList &tracks) {
        if (tracks.value(0).toMap().value(QStringLiteral("rotate")).toInt() == 270)
            rotate.setOptions(QStringLiteral("transpose=clock"));
    });
    player.play(m_dir.filePath(QStringLiteral("rotated.mp4")));
    // A busy interface thread: the tracks reach the listener late. No frame
    // may be decoded before they do.
    QDeadlineTimer busy(1000);
    while (video.count() == 0 && !busy.hasExpired())
        QThread::msleep(5);
    QTRY_VERIFY_WITH_TIMEOUT(video.count() >= 5, kPlayTimeoutMs);
    player.stop();

    QMutexLocker lock(&video.mutex);
    for (const QSize &size : qAsConst(video.sizes))
        QCOMPARE(size, QSize(120, 160));
}

void TestQtAV::truncatedStreamPlaysWhatItCan()
{
    CountingVideoFilter video;
    AVPlayer player;
    PlayerProbe probe(&player);
    player.installFilter(&video);
    player.play(m_dir.filePath(QStringLiteral("faststart.mp4")));
    QTRY_COMPARE_WITH_TIMEOUT(probe.stopped.count(), 1, kPlayTimeoutMs);

    QCOMPARE(probe.started.count(), 1);
    QCOMPARE(player.mediaStatus(), EndOfMedia);
    QVERIFY2(video.count() > 5 && video.count() < 50, qPrintable(QString::number(video.count())));
}

void TestQtAV::brokenInputReportsError_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("truncated") << QStringLiteral("truncated.mp4");
    QTest::newRow("garbage") << QStringLiteral("garbage.mp4");
    QTest::newRow("missing") << QStringLiteral("missing.mp4");
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    QTest::newRow("closed port") << QStringLiteral("http://user:secret@127.0.0.1:%1/av.mp4").arg(port);
    QTest::newRow("token in the query") << QStringLiteral("http://127.0.0.1:%1/av.mp4?token=SECRET#k=secret").arg(port);
    QTest::newRow("FIFO") << QStringLiteral("fifo.mp4");
}

void TestQtAV::brokenInputReportsError()
{
    QFETCH(QString, url);
    if (!url.startsWith(QLatin1String("http")))
        url = m_dir.filePath(url);
    if (url.endsWith(QLatin1String("fifo.mp4")) && !QFile::exists(url))
        QCOMPARE(mkfifo(QFile::encodeName(url).constData(), 0600), 0);
    MessageCapture capture;
    AVPlayer player;
    PlayerProbe probe(&player);
    player.play(url);
    QVERIFY(probe.errors.wait(kPlayTimeoutMs));

    const AVError error = probe.errors.first().at(0).value<AVError>();
    QVERIFY(error.error() != AVError::NoError);
    QVERIFY(!error.string().isEmpty());
    QVERIFY2(!error.string().contains(QLatin1String("secret"), Qt::CaseInsensitive), qPrintable(error.string()));
    QVERIFY2(!capture.joined().contains(QLatin1String("secret"), Qt::CaseInsensitive), qPrintable(capture.joined()));
    QCOMPARE(player.mediaStatus(), InvalidMedia);
    QCOMPARE(probe.statusList().last(), InvalidMedia);
    QVERIFY(probe.started.isEmpty());
    QVERIFY(!player.isPlaying());
}

void TestQtAV::playsOverHttp()
{
    QFile media(m_media);
    QVERIFY(media.open(QIODevice::ReadOnly));
    HttpFileServer server(media.readAll());
    QVERIFY(server.listen());
    CountingVideoFilter video;
    AVPlayer player;
    PlayerProbe probe(&player);
    player.installFilter(&video);
    MessageCapture capture;
    player.play(QStringLiteral("http://127.0.0.1:%1/av.mp4?token=SECRET42").arg(server.port()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.stopped.count(), 1, kPlayTimeoutMs);
    QVERIFY2(capture.count(QStringLiteral("AVPlayer: opened http://127.0.0.1:%1/av.mp4 ").arg(server.port())) == 1,
             qPrintable(capture.joined()));
    QVERIFY(!capture.joined().contains(QLatin1String("SECRET42")));
    QVERIFY(!player.statistics().url.contains(QLatin1String("SECRET42")));

    QVERIFY(probe.errors.isEmpty());
    QVERIFY(video.count() >= 45);
    QVERIFY(server.requests() >= 1);
    QCOMPARE(player.statistics().video_only.width, 160);
}

void TestQtAV::loadAfterFailedPlayStarts()
{
    const QString later = m_dir.filePath(QStringLiteral("later.mp4"));
    AVPlayer player;
    PlayerProbe probe(&player);
    player.play(later);
    QVERIFY(probe.errors.wait(kPlayTimeoutMs));
    QVERIFY(!player.isLoaded());

    QVERIFY(QFile::copy(m_media, later));
    QVERIFY(player.load());
    QVERIFY(probe.started.wait(kPlayTimeoutMs));
    QVERIFY(player.isPlaying());
    player.stop();
    QCOMPARE(probe.stopped.count(), 1);

    // After a stop, loading only opens the media.
    QSignalSpy loaded(&player, &AVPlayer::loaded);
    QVERIFY(player.load());
    QVERIFY(loaded.wait(kPlayTimeoutMs));
    QVERIFY(!player.isPlaying());
    QCOMPARE(probe.started.count(), 1);
}

void TestQtAV::destroyingReturnsPromptly_data()
{
    QTest::addColumn<bool>("stalledServer");
    QTest::newRow("playing file") << false;
    QTest::newRow("blocked network read") << true;
}

void TestQtAV::destroyingReturnsPromptly()
{
    QFETCH(bool, stalledServer);
    HttpFileServer server(QByteArray("unused"));
    server.setSilent(true);
    QVERIFY(server.listen());
    auto player = std::make_unique<AVPlayer>();
    PlayerProbe probe(player.get());
    // What the player is busy with never ends by itself: a read the silent
    // server never answers and no time-out gives up, or a file looped for
    // ever. Only a destruction that stops it at once returns.
    if (stalledServer) {
        player->setInterruptOnTimeout(false);
        player->play(QStringLiteral("http://127.0.0.1:%1/live.ts").arg(server.port()));
        QTRY_VERIFY_WITH_TIMEOUT(server.connections() > 0, kPlayTimeoutMs);
    } else {
        player->setRepeat(-1);
        player->play(m_media);
        QVERIFY(probe.started.wait(kPlayTimeoutMs));
    }
    player.reset();
    QCOMPARE(probe.errors.count(), 0);
}

void TestQtAV::stalledOpenEndsOnlyWhenTheTimeoutInterrupts_data()
{
    QTest::addColumn<bool>("interrupt");
    QTest::newRow("interrupts") << true;
    QTest::newRow("waits") << false;
}

void TestQtAV::stalledOpenEndsOnlyWhenTheTimeoutInterrupts()
{
    QFETCH(bool, interrupt);
    HttpFileServer server(QByteArray("unused"));
    server.setSilent(true);
    QVERIFY(server.listen());
    AVPlayer player;
    QVERIFY(player.isInterruptOnTimeout());
    PlayerProbe probe(&player);
    player.setInterruptTimeout(200);
    player.setInterruptOnTimeout(interrupt);
    player.play(QStringLiteral("http://127.0.0.1:%1/stalled.mp3").arg(server.port()));
    if (interrupt) {
        QTRY_COMPARE_WITH_TIMEOUT(probe.errors.count(), 1, 5000);
        return;
    }
    QTest::qWait(800);
    QCOMPARE(probe.errors.count(), 0);
    // The open ends only by the stop: returning here is the stop giving it up.
    player.stop();
    QVERIFY(!player.isPlaying());
    QCOMPARE(probe.errors.count(), 0);
}

VideoFrame TestQtAV::frameAt(qint64 ms)
{
    VideoFrameExtractor extractor;
    extractor.setAsync(false);
    extractor.setAutoExtract(false);
    extractor.setSource(m_media);
    extractor.setPosition(ms);
    VideoFrame frame;
    connect(&extractor, &VideoFrameExtractor::frameExtracted, this, [&frame](const VideoFrame &f) { frame = f; });
    extractor.extract();
    return frame;
}

void TestQtAV::extractorRefusesFifo()
{
    const QString fifo = m_dir.filePath(QStringLiteral("extract-fifo.mp4"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    VideoFrameExtractor extractor;
    extractor.setAsync(false);
    extractor.setAutoExtract(false);
    extractor.setSource(fifo);
    QSignalSpy failed(&extractor, &VideoFrameExtractor::error);
    extractor.extract();
    QCOMPARE(failed.count(), 1);
    QFile::remove(fifo);
}

void TestQtAV::extractorGivesFrameNearPosition()
{
    VideoFrameExtractor extractor;
    // Both come from the extractor's thread.
    QueuedSignalSpy frames(&extractor, &VideoFrameExtractor::frameExtracted);
    QueuedSignalSpy errors(&extractor, &VideoFrameExtractor::error);
    extractor.setSource(m_media);
    extractor.setPosition(1000);
    QVERIFY(frames.wait(kPlayTimeoutMs));
    const VideoFrame frame = frames.first().at(0).value<VideoFrame>();
    QCOMPARE(frame.size(), QSize(160, 120));
    QVERIFY2(qAbs(frame.timestamp() - 1.0) <= 0.1, qPrintable(QString::number(frame.timestamp())));
    QVERIFY(!frame.toImage().isNull());

    extractor.setSource(m_dir.filePath(QStringLiteral("garbage.mp4")));
    extractor.setPosition(500);
    QVERIFY(errors.wait(kPlayTimeoutMs));
    QCOMPARE(frames.count(), 1);
}

void TestQtAV::convertsIntoGivenPicture()
{
    const VideoFrame frame = frameAt(500);
    QVERIFY(frame.isValid());

    // Rows padded beyond the pixels, over memory the caller owns.
    const int width = 80;
    const int height = 60;
    const int stride = 256;
    QByteArray buffer(stride * height, '\0');
    QImage picture(reinterpret_cast<uchar *>(buffer.data()), width, height, stride, QImage::Format_RGB888);
    const uchar *pixels = picture.constBits();
    QVERIFY(frame.convAVFrameToQImageRGB(width, height, picture));
    QCOMPARE(picture.constBits(), pixels);
    QCOMPARE(static_cast<const void *>(picture.constBits()), static_cast<const void *>(buffer.constData()));
    QVERIFY(buffer.count('\0') < buffer.size() / 2);
    // The padding past each row stays untouched.
    QCOMPARE(buffer.mid(width * 3, stride - width * 3), QByteArray(stride - width * 3, '\0'));

    QImage wrongSize(width + 1, height, QImage::Format_RGB888);
    QVERIFY(!frame.convAVFrameToQImageRGB(width, height, wrongSize));
    QImage wrongFormat(width, height, QImage::Format_RGB32);
    QVERIFY(!frame.convAVFrameToQImageRGB(width, height, wrongFormat));
    QVERIFY(!VideoFrame().convAVFrameToQImageRGB(width, height, picture));
}

void TestQtAV::conversionStaysInsideTightPicture_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("8 past a multiple of 16") << 360;
    QTest::newRow("multiple of 64") << 128;
    QTest::newRow("odd") << 77;
}

// The scaler stores whole vector blocks; a picture with no slack after its
// last line must still not be written past its end.
void TestQtAV::conversionStaysInsideTightPicture()
{
    QFETCH(int, width);
    const VideoFrame frame = frameAt(500);
    QVERIFY(frame.isValid());
    const int height = 9;
    const int stride = (width * 3 + 3) & ~3;
    const int guard = 256;
    QByteArray buffer(stride * height + guard, char(0xAB));
    QImage picture(reinterpret_cast<uchar *>(buffer.data()), width, height, stride, QImage::Format_RGB888);
    QVERIFY(frame.convAVFrameToQImageRGB(width, height, picture));
    QCOMPARE(buffer.right(guard), QByteArray(guard, char(0xAB)));
    QVERIFY(buffer.left(width * 3) != QByteArray(width * 3, char(0xAB)));

    QImage target = VideoFrame::createPicture(QSize(width, height));
    QVERIFY(target.bytesPerLine() >= width * 3 + 64);
    const uchar *pixels = target.constBits();
    QVERIFY(frame.convAVFrameToQImageRGB(width, height, target));
    QCOMPARE(target.constBits(), pixels);
    // A shared picture is detached before the write, into memory of its own.
    const QImage shared = target;
    QVERIFY(frame.convAVFrameToQImageRGB(width, height, target));
    QVERIFY(target.constBits() != shared.constBits());
    QCOMPARE(target.pixel(width / 2, height / 2), picture.pixel(width / 2, height / 2));
}

namespace {

int mostChannelDifference(const QImage &one, const QImage &other)
{
    int most = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return most;
}

} // namespace

void TestQtAV::convertsOnceIntoTheDrawnFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("RGB32, the file's size") << int(QImage::Format_RGB32) << QSize() << 0;
    QTest::newRow("RGBX8888, the file's size") << int(QImage::Format_RGBX8888) << QSize() << 0;
    // The scaler's vertical pass rounds its 24-bit and 32-bit output apart.
    QTest::newRow("RGB32, scaled") << int(QImage::Format_RGB32) << QSize(80, 60) << 5;
}

// One pass into a 32-bit picture gives the pixels the 24-bit one gave,
// converted after: exactly at the file's size, to the scaler's rounding
// when it scales.
void TestQtAV::convertsOnceIntoTheDrawnFormat()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    QFETCH(int, tolerance);
    const VideoFrame frame = frameAt(500);
    QVERIFY(frame.isValid());
    if (size.isEmpty())
        size = frame.size();
    QImage rgb = VideoFrame::createPicture(size);
    QVERIFY(frame.convAVFrameToQImageRGB(size.width(), size.height(), rgb));
    QImage picture = VideoFrame::createPicture(size, QImage::Format(format));
    const uchar *pixels = picture.constBits();
    QVERIFY(frame.convertInto(picture));
    QCOMPARE(picture.constBits(), pixels);
    QVERIFY(mostChannelDifference(picture, rgb.convertToFormat(QImage::Format(format))) <= tolerance);
    QImage unknown(size, QImage::Format_Indexed8);
    QVERIFY(!frame.convertInto(unknown));
    QVERIFY(!VideoFrame().convertInto(picture));
}

namespace {

// Counts swscale's complaints about the JPEG pixel formats while it lives.
class DeprecatedFormatLog
{
public:
    DeprecatedFormatLog() { av_log_set_callback(&DeprecatedFormatLog::line); counter() = 0; }
    ~DeprecatedFormatLog() { av_log_set_callback(av_log_default_callback); }
    int lines() const { return counter(); }

private:
    static std::atomic<int> &counter()
    {
        static std::atomic<int> count{0};
        return count;
    }
    static void line(void *, int, const char *format, va_list arguments)
    {
        char text[512];
        vsnprintf(text, sizeof text, format, arguments);
        if (strstr(text, "deprecated pixel format"))
            ++counter();
    }
};

// A frame whose top half has luma low and the bottom half luma high, with
// neutral chroma.
std::shared_ptr<AVFrame> twoBandFrame(AVPixelFormat format, AVColorRange range, int low, int high)
{
    std::shared_ptr<AVFrame> frame(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    frame->format = format;
    frame->width = 64;
    frame->height = 32;
    frame->color_range = range;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    const AVPixFmtDescriptor *layout = av_pix_fmt_desc_get(format);
    for (int y = 0; y < frame->height; ++y) {
        memset(frame->data[0] + y * frame->linesize[0], y < frame->height / 2 ? low : high, size_t(frame->width));
        const int chromaRow = y >> layout->log2_chroma_h;
        const int chromaWidth = AV_CEIL_RSHIFT(frame->width, layout->log2_chroma_w);
        for (int plane = 1; plane < 3; ++plane)
            memset(frame->data[plane] + chromaRow * frame->linesize[plane], 128, size_t(chromaWidth));
    }
    return frame;
}

} // namespace

void TestQtAV::fullRangeFrameConvertsQuietly_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("dark");
    QTest::addColumn<int>("light");
    QTest::newRow("yuvj420p") << int(AV_PIX_FMT_YUVJ420P) << int(AVCOL_RANGE_UNSPECIFIED) << 16 << 235;
    QTest::newRow("yuvj422p") << int(AV_PIX_FMT_YUVJ422P) << int(AVCOL_RANGE_UNSPECIFIED) << 16 << 235;
    QTest::newRow("yuvj444p") << int(AV_PIX_FMT_YUVJ444P) << int(AVCOL_RANGE_UNSPECIFIED) << 16 << 235;
    QTest::newRow("yuv420p stated full") << int(AV_PIX_FMT_YUV420P) << int(AVCOL_RANGE_JPEG) << 16 << 235;
    QTest::newRow("yuv420p limited") << int(AV_PIX_FMT_YUV420P) << int(AVCOL_RANGE_MPEG) << 0 << 255;
}

// An MJPEG camera's full-range frames keep their levels, frame after frame,
// without a log line each.
void TestQtAV::fullRangeFrameConvertsQuietly()
{
    QFETCH(int, format);
    QFETCH(int, range);
    QFETCH(int, dark);
    QFETCH(int, light);
    const DeprecatedFormatLog log;
    const auto frame = twoBandFrame(AVPixelFormat(format), AVColorRange(range), 16, 235);
    QVERIFY(frame);
    // A limited frame first leaves the scaler at the other range.
    const auto other = twoBandFrame(AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, 16, 235);
    QVERIFY(!VideoFrame(other.get()).toImage(QImage::Format_RGB888).isNull());
    for (int round = 0; round < 3; ++round) {
        const QImage picture = VideoFrame(frame.get()).toImage(QImage::Format_RGB888);
        QCOMPARE(picture.size(), QSize(64, 32));
        QVERIFY2(qAbs(qGreen(picture.pixel(32, 4)) - dark) <= 2, qPrintable(QString::number(qGreen(picture.pixel(32, 4)))));
        QVERIFY2(qAbs(qGreen(picture.pixel(32, 28)) - light) <= 2,
                 qPrintable(QString::number(qGreen(picture.pixel(32, 28)))));
        QVERIFY(qAbs(qRed(picture.pixel(32, 28)) - light) <= 2);
    }
    QCOMPARE(log.lines(), 0);
}

void TestQtAV::videoGraphShapesFrames_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("rotation") << QStringLiteral("transpose=1") << QSize(120, 160);
    QTest::newRow("chain") << QStringLiteral("scale=80:60,hflip") << QSize(80, 60);
    QTest::newRow("pass-through") << QString() << QSize(160, 120);
    QTest::newRow("unknown filter") << QStringLiteral("no_such_filter=1") << QSize(160, 120);
}

void TestQtAV::videoGraphShapesFrames()
{
    QFETCH(QString, options);
    QFETCH(QSize, expected);
    const VideoFrame source = frameAt(400);
    QVERIFY(source.isValid());
    LibAVFilterVideo filter;
    filter.setOptions(options);
    Statistics statistics;
    for (int round = 0; round < 2; ++round) {
        VideoFrame frame = source;
        filter.process(&statistics, &frame);
        QVERIFY(frame.isValid());
        QCOMPARE(frame.size(), expected);
        QVERIFY(qAbs(frame.timestamp() - source.timestamp()) < 0.001);
    }
    QCOMPARE(source.size(), QSize(160, 120));
}

void TestQtAV::audioFrameConversion_data()
{
    QTest::addColumn<int>("sourceFormat");
    QTest::addColumn<int>("sourceChannels");
    QTest::addColumn<int>("targetRate");
    QTest::addColumn<int>("expectedSamples");
    QTest::newRow("float stereo") << int(AudioFormat::SampleFormat_Float) << 2 << 48000 << 1024;
    QTest::newRow("planar float stereo") << int(AudioFormat::SampleFormat_FloatPlanar) << 2 << 48000 << 1024;
    QTest::newRow("s16 mono") << int(AudioFormat::SampleFormat_Signed16) << 1 << 48000 << 1024;
    QTest::newRow("halved rate") << int(AudioFormat::SampleFormat_Float) << 2 << 24000 << 512;
}

void TestQtAV::audioFrameConversion()
{
    QFETCH(int, sourceFormat);
    QFETCH(int, sourceChannels);
    QFETCH(int, targetRate);
    QFETCH(int, expectedSamples);
    AudioFormat source;
    source.setSampleFormat(AudioFormat::SampleFormat(sourceFormat));
    source.setChannels(sourceChannels);
    source.setSampleRate(48000);
    QByteArray samples(1024 * source.bytesPerFrame(), '\0');
    const AudioFrame frame(source, samples, 1.5);
    QVERIFY(frame.isValid());
    QCOMPARE(frame.samplesPerChannel(), 1024);
    QCOMPARE(frame.data().size(), samples.size());

    AudioFormat mono;
    mono.setSampleFormat(AudioFormat::SampleFormat_Signed16);
    mono.setChannelLayout(AudioFormat::ChannelLayout_Center);
    mono.setSampleRate(targetRate);
    QCOMPARE(mono.channels(), 1);
    QCOMPARE(mono.bytesPerFrame(), 2);
    const AudioFrame converted = frame.to(mono);
    QVERIFY(converted.isValid());
    QCOMPARE(converted.format(), mono);
    QCOMPARE(converted.timestamp(), 1.5);
    QVERIFY2(qAbs(converted.samplesPerChannel() - expectedSamples) <= 16,
             qPrintable(QString::number(converted.samplesPerChannel())));
    QCOMPARE(converted.data().size(), converted.samplesPerChannel() * 2);

    QVERIFY(!AudioFrame().to(mono).isValid());
    QVERIFY(!frame.to(AudioFormat()).isValid());
}

QTEST_GUILESS_MAIN(TestQtAV)
#include "tst_qtav.moc"
