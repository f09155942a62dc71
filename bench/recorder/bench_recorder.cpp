// The recorder engine encoding changing numbered BGR frames at 30 frames a
// second, at 720p and at 1080p, with a synthetic microphone, into fragmented
// MP4 pieces, against the ffmpeg program encoding the same frames, piped to
// it whole, at libx264's veryfast, High profile, in BT.709, with the same
// threads, key frames, bit rate and container. Both run pinned to two cores. Frames are fed on the frame
// times counted from the start, as the studio's ticks make them. Held, at
// each size: the CPU seconds of the engine over the program's, the engine's
// CPU time per frame (spread over the two cores) over the frame interval,
// the SSIM of the engine's file against the frames it shows over the
// program's (a faster preset loses detail the speed pairs would not see),
// the distinct fed frames in the file over those fed, the microphone's
// sound in the file over what it offered (10 ms windows carrying its tone
// over the windows of the piece, through which the synthetic microphone
// sounds at real-time pace, delivered in half-second blocks), the studio's
// own sound in the file over what its player played (a playing video's
// 1 kHz tone, mixed beside the microphone, in the same windows), and the
// resident memory at the end over the memory 5 s in. Then a playing video,
// recorded and pushed live to a loopback RTMP receiver: the studio's media
// source plays a clip made here (a white flash and a beep each second, a
// tone otherwise), its pictures reach the recorder as the canvas and the
// scene hand them on, its sound through the engine's player; read back,
// the largest |beep - flash| of every second, held to one frame.
#include "AudioPlayer.h"
#include "CMediaType.h"
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "PlayerAVRecorder.h"
#include "RecorderTestKit.h"
#include "VideoRecordingFeed.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr int kFps = 30;
constexpr int kCores = 2;
constexpr double kFrameIntervalMs = 1000.0 / kFps;
constexpr int kWaitMs = 120000;
constexpr int kNumberBars = 12;
// The reference's preset is fixed: the engine's own choice must not set it.
constexpr const char *kReferencePreset = "veryfast";

struct Resolution
{
    const char *name;
    const char *profile;
    QSize size;
};

const Resolution kResolutions[] = {{"720p", "hd720_30", QSize(1280, 720)}, {"1080p", "hd1080_30", QSize(1920, 1080)}};

// 20 s a size in the full run; OCUVI_BENCH_RECORDER_SECONDS=60 for a longer run by hand.
int seconds()
{
    if (BenchRatio::shortMode())
        return 3;
    const int asked = qEnvironmentVariableIntValue("OCUVI_BENCH_RECORDER_SECONDS");
    return asked > 5 ? asked : 20;
}

// The resident memory is read this far in: 5 s, earlier in the short run.
int memoryMarkMs()
{
    return BenchRatio::shortMode() ? 1000 : 5000;
}

QString programPath(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A loop of changing frames: a moving gradient with a fine texture, so the
// encoder has real work on every frame, carrying its number where the test
// kit reads it (a red band on top, bar blocks across three quarters down).
std::vector<QImage> makeFrames(const QSize &size)
{
    std::vector<QImage> frames;
    const int count = BenchRatio::shortMode() ? 15 : 90;
    const int width = size.width();
    const int height = size.height();
    const int barWidth = width / kNumberBars;
    for (int n = 0; n < count; ++n) {
        QImage frame(size, QImage::Format_BGR888);
        for (int y = 0; y < height; ++y) {
            uchar *line = frame.scanLine(y);
            const bool band = y < height / 4;
            const bool bars = y >= height * 2 / 3 && y < height * 5 / 6;
            for (int x = 0; x < width; ++x) {
                uchar *pixel = line + 3 * x;
                if (band) {
                    pixel[0] = pixel[1] = 0;
                    pixel[2] = 255;
                } else if (bars) {
                    const int bar = std::min(x / barWidth, kNumberBars - 1);
                    pixel[0] = pixel[1] = pixel[2] = (n >> bar & 1) ? 255 : 0;
                } else {
                    const int shifted = x + 8 * n;
                    pixel[0] = uchar(shifted + y);
                    pixel[1] = uchar((y * 3 + n * 5) ^ (x & 0x1f));
                    pixel[2] = uchar(((shifted * y) >> 7) + ((x * 7 + y * 13 + n * 31) % 23));
                }
            }
        }
        frames.push_back(frame);
    }
    return frames;
}

struct Result
{
    double engineCpu = 0;
    double cliCpu = 0;
    int engineFrames = 0;
    double engineSeconds = 0;
    int fed = 0;
    int distinctWritten = 0;
    double rssAtMark = 0;
    double rssAtEnd = 0;
    double engineSsim = 0;
    double cliSsim = 0;
    int soundWindows = 0;
    int offeredWindows = 0;
    int studioWindows = 0;
    // The studio player's own count of what it played while the picture
    // was fed, in windows, at most the picture's.
    int studioPlayedWindows = 0;
};

constexpr int kSoundWindowMs = 10;
// The synthetic microphone's half-scale tone is near -9 dB, the studio's
// player's quarter-scale one near -15 dB; a gap is silence.
constexpr double kToneDb = -40;
constexpr double kMicrophoneHz = 440;
// Far enough from the microphone's tone that neither shows in the other's
// 10 ms windows.
constexpr double kStudioHz = 1000;
constexpr int kStudioBlockMs = 250;
constexpr qint64 kStudioRate = 48000;

// A block of the studio player's tone, 48 kHz stereo 16-bit: a whole number
// of periods, so blocks follow one another without a seam.
QByteArray studioToneBlock()
{
    const int frames = 48 * kStudioBlockMs;
    QByteArray block(frames * 4, '\0');
    auto *samples = reinterpret_cast<qint16 *>(block.data());
    for (int i = 0; i < frames; ++i)
        samples[2 * i] = samples[2 * i + 1] = qint16(8191 * std::sin(2 * M_PI * kStudioHz * i / kStudioRate));
    return block;
}

struct Session
{
    QString error;
    Result results[2];
};

struct VideoProbe
{
    int frames = 0;
    // The file's, and its picture stream's.
    double seconds = 0;
    double pictureSeconds = 0;
};

// The frames and the durations of a file's video, by ffprobe.
VideoProbe videoOf(const QString &file)
{
    QProcess probe;
    probe.start(programPath(QStringLiteral("ffprobe")),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                 QStringLiteral("-select_streams"), QStringLiteral("v"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=nb_read_frames,duration:format=duration"), QStringLiteral("-of"),
                 QStringLiteral("json"), file});
    probe.waitForFinished(kWaitMs);
    const QJsonObject top = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    const QJsonObject stream = top.value(QStringLiteral("streams")).toArray().first().toObject();
    VideoProbe found;
    found.frames = stream.value(QStringLiteral("nb_read_frames")).toString().toInt();
    found.pictureSeconds = stream.value(QStringLiteral("duration")).toString().toDouble();
    found.seconds = top.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
    return found;
}

// Fed frames in the file: the first and every change of number (a repeated
// frame keeps its number; consecutive fed frames differ).
int distinctFrames(const QString &file)
{
    QList<int> numbers = RecorderTestKit::frameNumbers(file);
    numbers.removeAll(-1);
    int written = numbers.isEmpty() ? 0 : 1;
    for (int i = 1; i < numbers.size(); ++i)
        written += numbers[i] != numbers[i - 1] ? 1 : 0;
    return written;
}

QString runEngine(const std::vector<QImage> &frames, const Resolution &resolution, const QString &file,
                  Result &result)
{
    AudioPlayer *microphone = CreateAudioPlayer(0, QString(), 1.0, nullptr, 0, false, false);
    // In half-second blocks, as some sound servers' sources deliver.
    microphone->open_audio(QStringLiteral("synthetic:440@500"), 0, 0);
    // The studio's own sound, a playing video's: a second ahead of its
    // player, topped up as it plays, so it sounds all through the piece.
    AudioPlayer *studio = CreateAudioPlayer(4, QString(), 1.0, nullptr, 0, false, false);
    studio->setPcmFormat(2, 16, kStudioRate);
    const QByteArray block = studioToneBlock();
    for (int i = 0; i < 1000 / kStudioBlockMs; ++i)
        studio->writePcm(block.constData(), block.size() / 4);
    QTimer topUp;
    QObject::connect(&topUp, &QTimer::timeout, [studio, &block] { studio->writePcm(block.constData(), block.size() / 4); });
    topUp.start(kStudioBlockMs);
    PlayerAVRecorder recorder;
    std::atomic<int> closed{0};
    QObject::connect(&recorder, &PlayerAVRecorder::closed, &recorder, [&closed] { ++closed; }, Qt::DirectConnection);
    const double cpuStart = cpuSeconds(RUSAGE_SELF);
    if (recorder.startAVRecorder(file, {}, {}, QStringLiteral("LumetraCam"), {}, {}, true, false, false,
                                 QString::fromLatin1(resolution.profile))
        != 0) {
        DeleleAudioPlayer(studio);
        DeleleAudioPlayer(microphone);
        return QStringLiteral("the recorder did not start");
    }
    std::atomic<bool> feeding{true};
    std::atomic<qint64> playedAtFirstFrame{0};
    std::thread feeder([&] {
        const auto period = std::chrono::nanoseconds(1000000000 / kFps);
        auto next = std::chrono::steady_clock::now();
        playedAtFirstFrame = studio->framesPlayed();
        for (size_t n = 0; feeding; ++n) {
            recorder.updateSrcImage(frames[n % frames.size()]);
            ++result.fed;
            next += period;
            std::this_thread::sleep_until(next);
        }
    });
    QEventLoop loop;
    QTimer::singleShot(memoryMarkMs(), &loop, [&result] { result.rssAtMark = BenchRatio::residentMib(); });
    QTimer::singleShot(seconds() * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    result.rssAtEnd = BenchRatio::residentMib();
    feeding = false;
    feeder.join();
    const qint64 playedWhileFed = studio->framesPlayed() - playedAtFirstFrame;
    recorder.stopAVRecorder();
    QElapsedTimer waited;
    waited.start();
    while (closed == 0 && waited.elapsed() < kWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    result.engineCpu = cpuSeconds(RUSAGE_SELF) - cpuStart;
    topUp.stop();
    DeleleAudioPlayer(studio);
    DeleleAudioPlayer(microphone);
    if (closed == 0)
        return QStringLiteral("the recorder did not close");
    const VideoProbe video = videoOf(file);
    result.engineFrames = video.frames;
    result.engineSeconds = video.seconds;
    result.distinctWritten = distinctFrames(file);
    // The microphone sounded all the while the picture ran: that many
    // windows, by ffprobe, are offered; the studio's player played what its
    // own count says while the picture was fed, which a player starved of
    // its core or its sound makes fewer. A sound stream that starts late,
    // ends early or has gaps holds fewer with each one's tone.
    result.offeredWindows = int(video.pictureSeconds * 1000 / kSoundWindowMs);
    result.studioPlayedWindows =
        std::min(result.offeredWindows, int(playedWhileFed * 1000 / (kStudioRate * kSoundWindowMs)));
    const auto windowsWith = [&file, &result](double hertz) {
        const QVector<double> levels = RecorderTestKit::toneWindowsDb(file, kSoundWindowMs, hertz);
        const int inPicture = std::min(result.offeredWindows, int(levels.size()));
        return inPicture - RecorderTestKit::windowsBelow(levels, kToneDb, 0, inPicture);
    };
    result.soundWindows = windowsWith(kMicrophoneHz);
    result.studioWindows = windowsWith(kStudioHz);
    return {};
}

QString runProgram(const std::vector<QImage> &frames, const Resolution &resolution, const QString &file,
                   Result &result)
{
    const int count = seconds() * kFps;
    const QSize size = resolution.size;
    const int kbps = size.height() > 720 ? 4500 : 2500;
    const QStringList arguments = {
        QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgr24"),
        QStringLiteral("-s"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("-r"),
        QString::number(kFps), QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-f"), QStringLiteral("lavfi"),
        QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=48000"), QStringLiteral("-frames:v"),
        QString::number(count), QStringLiteral("-shortest"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
        QStringLiteral("-preset"), QLatin1String(kReferencePreset), QStringLiteral("-tune"),
        QStringLiteral("zerolatency"), QStringLiteral("-profile:v"), QStringLiteral("high"), QStringLiteral("-vf"),
        QStringLiteral("scale=out_color_matrix=bt709:out_range=tv"), QStringLiteral("-pix_fmt"),
        QStringLiteral("yuv420p"), QStringLiteral("-colorspace"), QStringLiteral("bt709"),
        QStringLiteral("-color_primaries"), QStringLiteral("bt709"), QStringLiteral("-color_trc"),
        QStringLiteral("bt709"), QStringLiteral("-g"), QString::number(kFps), QStringLiteral("-keyint_min"),
        QString::number(kFps), QStringLiteral("-x264-params"), QStringLiteral("scenecut=0:sliced-threads=0"),
        QStringLiteral("-b:v"),
        QStringLiteral("%1k").arg(kbps), QStringLiteral("-maxrate"), QStringLiteral("%1k").arg(kbps),
        QStringLiteral("-bufsize"), QStringLiteral("%1k").arg(2 * kbps), QStringLiteral("-threads"),
        QString::number(kCores), QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
        QStringLiteral("128k"), QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-movflags"),
        QStringLiteral("frag_keyframe+empty_moov+default_base_moof"), QStringLiteral("-y"), file};
    const double cpuStart = cpuSeconds(RUSAGE_CHILDREN);
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedChannels);
    ffmpeg.start(programPath(QStringLiteral("ffmpeg")), arguments);
    if (!ffmpeg.waitForStarted(kWaitMs))
        return QStringLiteral("ffmpeg did not start");
    const qint64 frameBytes = qint64(size.width()) * size.height() * 3;
    for (int n = 0; n < count; ++n) {
        // The frames' rows are packed (3 bytes a pixel, a width that keeps
        // rows 4-byte aligned): each goes down the pipe in one write.
        const QImage &frame = frames[size_t(n) % frames.size()];
        ffmpeg.write(reinterpret_cast<const char *>(frame.constBits()), frameBytes);
        while (ffmpeg.bytesToWrite() > 8 * frameBytes)
            ffmpeg.waitForBytesWritten(kWaitMs);
    }
    ffmpeg.closeWriteChannel();
    if (!ffmpeg.waitForFinished(kWaitMs) || ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg failed");
    result.cliCpu = cpuSeconds(RUSAGE_CHILDREN) - cpuStart;
    return {};
}

// The mean SSIM (all planes) of a file's pictures against the fed frames
// they show, read by their numbers, both in limited-range BT.709; -1 when
// ffmpeg fails. Pictures are paired in order, whatever their times.
double ssimOf(const QString &file, const std::vector<QImage> &frames)
{
    const QList<int> numbers = RecorderTestKit::frameNumbers(file);
    const QSize size = frames.front().size();
    const QStringList arguments = {
        QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-i"), file,
        QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgr24"),
        QStringLiteral("-s"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("-r"),
        QString::number(kFps), QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-filter_complex"),
        QStringLiteral("[0:v]setpts=N/%1/TB[file];[1:v]scale=out_color_matrix=bt709:out_range=tv,format=yuv420p,"
                       "setpts=N/%1/TB[source];[file][source]ssim")
            .arg(kFps),
        QStringLiteral("-an"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")};
    QProcess ffmpeg;
    ffmpeg.start(programPath(QStringLiteral("ffmpeg")), arguments);
    if (!ffmpeg.waitForStarted(kWaitMs))
        return -1;
    const qint64 frameBytes = qint64(size.width()) * size.height() * 3;
    int shown = 0;
    for (int number : numbers) {
        // A picture without a readable number shows the one before it.
        if (number >= 0 && number < int(frames.size()))
            shown = number;
        ffmpeg.write(reinterpret_cast<const char *>(frames[size_t(shown)].constBits()), frameBytes);
        while (ffmpeg.bytesToWrite() > 8 * frameBytes)
            ffmpeg.waitForBytesWritten(kWaitMs);
    }
    ffmpeg.closeWriteChannel();
    if (!ffmpeg.waitForFinished(kWaitMs) || ffmpeg.exitCode() != 0)
        return -1;
    static const QRegularExpression all(QStringLiteral("SSIM Y:.* All:([0-9.]+)"));
    const QRegularExpressionMatch match = all.match(QString::fromUtf8(ffmpeg.readAllStandardError()));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

Session runSession()
{
    Session session;
    if (programPath(QStringLiteral("ffmpeg")).isEmpty() || programPath(QStringLiteral("ffprobe")).isEmpty()) {
        session.error = QStringLiteral("ffmpeg and ffprobe are needed");
        return session;
    }
    BenchRatio::pinToTwoCores();
    QTemporaryDir dir;
    for (int i = 0; i < 2 && session.error.isEmpty(); ++i) {
        const Resolution &resolution = kResolutions[i];
        Result &result = session.results[i];
        const std::vector<QImage> frames = makeFrames(resolution.size);
        const QString name = QLatin1String(resolution.name);
        session.error = runEngine(frames, resolution, dir.filePath(QStringLiteral("engine_%1.mp4").arg(name)), result);
        const QString programFile = dir.filePath(QStringLiteral("program_%1.mp4").arg(name));
        if (session.error.isEmpty())
            session.error = runProgram(frames, resolution, programFile, result);
        if (!session.error.isEmpty())
            break;
        result.engineSsim = ssimOf(dir.filePath(QStringLiteral("engine_%1.mp4").arg(name)), frames);
        result.cliSsim = ssimOf(programFile, frames);
        if (result.engineSsim < 0 || result.cliSsim < 0) {
            session.error = QStringLiteral("ffmpeg's ssim failed");
            break;
        }
        // The piece lasts from the start to the stop, a little past the frames
        // fed when the machine is busy; its rate is constant all the same.
        const double expected = result.engineSeconds * kFps;
        BenchRatio::check(result.engineFrames >= seconds() * kFps - 2 && std::abs(result.engineFrames - expected) <= 2,
                          QStringLiteral("the %1 piece is playable with %2 frames in %3 s")
                              .arg(name)
                              .arg(result.engineFrames)
                              .arg(result.engineSeconds));
        qInfo("[bench_recorder] %s: engine %.2f CPU s for %d frames (%d of %d fed frames in the file, %d of %d "
              "10 ms windows of the microphone, %d of the %d its player played of the studio's sound), ffmpeg %.2f CPU s; SSIM %.4f, ffmpeg at %s %.4f; resident %.1f MiB at %d ms, "
              "%.1f MiB at the end",
              resolution.name, result.engineCpu, result.engineFrames, result.distinctWritten, result.fed,
              result.soundWindows, result.offeredWindows, result.studioWindows, result.studioPlayedWindows, result.cliCpu, result.engineSsim, kReferencePreset,
              result.cliSsim, result.rssAtMark, memoryMarkMs(), result.rssAtEnd);
    }
    return session;
}

// The largest |sound - picture| in ms of a playing video, recorded and pushed.
struct SoundOnPicture
{
    QString error;
    double recordedMs = 0;
    double pushedMs = 0;
};

// The clip loops within each piece: its wrap is on the road too.
constexpr int kClipSeconds = 8;

int syncSeconds()
{
    return BenchRatio::shortMode() ? 6 : 20;
}

bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < kWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Plays the clip and records it (or pushes it to target) for syncSeconds().
QString recordPlayingVideo(const QString &clip, const QString &target, bool push)
{
    CMediaType source(1, 2, clip);
    source.repeat(true);
    bool started = false;
    QObject::connect(&source, &CMediaType::Started, [&started] { started = true; });
    if (!source.open())
        return QStringLiteral("the clip did not open");
    source.play();
    if (!waitFor([&started] { return started; }))
        return QStringLiteral("the clip did not play");
    PlayerAVRecorder recorder;
    std::atomic<int> closed{0};
    QObject::connect(&recorder, &PlayerAVRecorder::closed, &recorder, [&closed] { ++closed; }, Qt::DirectConnection);
    const QString profile = QStringLiteral("hd720_30");
    const QString engine = QStringLiteral("LumetraCam");
    const int refused = push ? recorder.startPushing(target, engine, true, false, profile)
                             : recorder.startAVRecorder(target, {}, {}, engine, {}, {}, true, false, false, profile);
    if (refused != 0)
        return QStringLiteral("the recorder did not start (%1)").arg(refused);
    {
        VideoRecordingFeed feed(source, recorder);
        QEventLoop loop;
        QTimer::singleShot(syncSeconds() * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    recorder.stopAVRecorder();
    const bool ended = waitFor([&closed] { return closed > 0; });
    source.stop();
    return ended ? QString() : QStringLiteral("the recorder did not close");
}

// The largest |sound - picture| of the file's flashes, or an error.
QString largestOffset(const QString &file, const char *road, double &largestMs)
{
    const QList<double> offsets = RecorderTestKit::flashToBeepMs(file);
    qInfo("[bench_recorder] sound minus picture in the %s, ms: %s", road,
          qPrintable(RecorderTestKit::shownOffsets(offsets)));
    BenchRatio::check(offsets.size() >= syncSeconds() - 2,
                      QStringLiteral("the %1 shows a flash with its beep every second (%2 of %3 s)")
                          .arg(QLatin1String(road))
                          .arg(offsets.size())
                          .arg(syncSeconds()));
    if (offsets.isEmpty())
        return QStringLiteral("no flash with its beep in the %1").arg(QLatin1String(road));
    for (double offset : offsets)
        largestMs = std::max(largestMs, std::abs(offset));
    // An offset of exactly 0 still reads as measured.
    largestMs = std::max(largestMs, 0.001);
    return {};
}

SoundOnPicture runSoundOnPicture()
{
    SoundOnPicture result;
    BenchRatio::pinToTwoCores();
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("flash.mkv"));
    result.error = RecorderTestKit::makeFlashClip(clip, QSize(1280, 720), kClipSeconds);
    const QString recorded = dir.filePath(QStringLiteral("recorded.mp4"));
    if (result.error.isEmpty())
        result.error = recordPlayingVideo(clip, recorded, false);
    if (result.error.isEmpty())
        result.error = largestOffset(recorded, "recording", result.recordedMs);
    if (!result.error.isEmpty())
        return result;
    const QString pushed = dir.filePath(QStringLiteral("pushed.flv"));
    RecorderTestKit::RtmpReceiver receiver(pushed);
    result.error = receiver.start();
    if (result.error.isEmpty())
        result.error = recordPlayingVideo(clip, receiver.address(), true);
    if (result.error.isEmpty() && !receiver.waitEnded())
        result.error = QStringLiteral("the RTMP receiver did not end");
    if (result.error.isEmpty())
        result.error = largestOffset(pushed, "live push", result.pushedMs);
    return result;
}

const SoundOnPicture &soundOnPicture()
{
    static const SoundOnPicture result = runSoundOnPicture();
    return result;
}

const Session &session()
{
    static const Session result = runSession();
    return result;
}

const Result &resultOf(const benchmark::State &state)
{
    return session().results[state.range(0)];
}

void reportValue(benchmark::State &state, double value, const char *unit)
{
    BenchRatio::reportMeasured(state, session().error, value, unit);
}

void BM_EngineCpu(benchmark::State &state)
{
    reportValue(state, resultOf(state).engineCpu, "cpu_s");
}

void BM_ProgramCpu(benchmark::State &state)
{
    reportValue(state, resultOf(state).cliCpu, "cpu_s");
}

void BM_EngineMsPerFrameOnTwoCores(benchmark::State &state)
{
    const Result &result = resultOf(state);
    reportValue(state, result.engineFrames > 0 ? result.engineCpu * 1000 / result.engineFrames / kCores : 0, "ms");
}

void BM_EngineSsim(benchmark::State &state)
{
    reportValue(state, resultOf(state).engineSsim, "ssim");
}

void BM_ProgramSsim(benchmark::State &state)
{
    reportValue(state, resultOf(state).cliSsim, "ssim");
}

void BM_FedInFile(benchmark::State &state)
{
    reportValue(state, resultOf(state).distinctWritten, "frames");
}

void BM_Fed(benchmark::State &state)
{
    reportValue(state, resultOf(state).fed, "frames");
}

void BM_SoundInFile(benchmark::State &state)
{
    reportValue(state, resultOf(state).soundWindows * kSoundWindowMs * 48, "samples");
}

void BM_SoundOffered(benchmark::State &state)
{
    reportValue(state, resultOf(state).offeredWindows * kSoundWindowMs * 48, "samples");
}

void BM_StudioSoundInFile(benchmark::State &state)
{
    reportValue(state, resultOf(state).studioWindows * kSoundWindowMs * 48, "samples");
}

void BM_StudioSoundPlayed(benchmark::State &state)
{
    reportValue(state, resultOf(state).studioPlayedWindows * kSoundWindowMs * 48, "samples");
}

void BM_ResidentAtEnd(benchmark::State &state)
{
    reportValue(state, resultOf(state).rssAtEnd, "MiB");
}

void BM_ResidentAtMark(benchmark::State &state)
{
    reportValue(state, resultOf(state).rssAtMark, "MiB");
}

void BM_FrameInterval(benchmark::State &state)
{
    reportValue(state, kFrameIntervalMs, "ms");
}

void BM_LargestOffsetRecorded(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, soundOnPicture().error, soundOnPicture().recordedMs, "ms");
}

void BM_LargestOffsetPushed(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, soundOnPicture().error, soundOnPicture().pushedMs, "ms");
}

// Argument: 0 for 720p, 1 for 1080p.
BENCHMARK(BM_EngineCpu)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ProgramCpu)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EngineMsPerFrameOnTwoCores)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EngineSsim)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ProgramSsim)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FedInFile)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Fed)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SoundInFile)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SoundOffered)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StudioSoundInFile)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StudioSoundPlayed)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentAtEnd)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentAtMark)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LargestOffsetRecorded)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LargestOffsetPushed)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

QString manual(const char *benchmark, int size = -1)
{
    if (size < 0)
        return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
    return QStringLiteral("%1/%2/iterations:1/manual_time").arg(QLatin1String(benchmark)).arg(size);
}

bool registerPairs()
{
    BenchRatio::setApplicationFactory(benchGuiApplication);
    for (int size = 0; size < 2; ++size) {
        const QLatin1String name(kResolutions[size].name);
        // The same libx264 and AAC work as the program: a third more CPU at
        // most for the clock, the frame slots, the microphone mixing and the
        // writer thread; near 1 means no extra copies of the pictures.
        BenchRatio::registerPair(QStringLiteral("recorder %1 CPU seconds vs the ffmpeg program").arg(name),
                                 manual("BM_EngineCpu", size), manual("BM_ProgramCpu", size),
                                 BenchRatio::atMost(1.3, BenchRatio::Kind::Time));
        // The picture is as good as veryfast's at the profile's rate, also
        // when a busy machine makes the encoder step to a faster preset:
        // that step spends more bits (at the profile's rate superfast gave
        // 0.988 of it at 1080p, ultrafast 0.97).
        BenchRatio::registerPair(QStringLiteral("recorder %1 SSIM vs ffmpeg at veryfast").arg(name),
                                 manual("BM_EngineSsim", size), manual("BM_ProgramSsim", size),
                                 BenchRatio::atLeast(0.995, BenchRatio::Kind::Correctness));
        // Real-time headroom on two cores, with the preset the engine picks
        // for them: 720p leaves the studio's composing 40 % of the interval,
        // and 1080p, with 2.25 times the pixels, must still fit the interval
        // with a tenth to spare.
        BenchRatio::registerPair(QStringLiteral("recorder %1 CPU ms per frame on two cores vs the frame interval").arg(name),
                                 manual("BM_EngineMsPerFrameOnTwoCores", size), manual("BM_FrameInterval"),
                                 BenchRatio::atMost(size == 0 ? 0.6 : 0.9, BenchRatio::Kind::Time));
        // Frames fed at the profile's rate each keep a slot of their own;
        // 1 % allows the start and the stop.
        BenchRatio::registerPair(QStringLiteral("recorder %1 distinct fed frames in the file vs fed").arg(name),
                                 manual("BM_FedInFile", size), manual("BM_Fed", size),
                                 BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness));
        // Every sample the microphone offers reaches the piece, counted from
        // the picture's time 0 as a player presents it.
        BenchRatio::registerPair(QStringLiteral("recorder %1 sound samples in the file vs offered").arg(name),
                                 manual("BM_SoundInFile", size), manual("BM_SoundOffered", size),
                                 BenchRatio::atLeast(0.999, BenchRatio::Kind::Correctness));
        // Every sample a playing video's player plays reaches the piece too,
        // mixed beside the microphone.
        BenchRatio::registerPair(QStringLiteral("recorder %1 studio sound samples in the file vs played").arg(name),
                                 manual("BM_StudioSoundInFile", size), manual("BM_StudioSoundPlayed", size),
                                 BenchRatio::atLeast(0.999, BenchRatio::Kind::Correctness));
        // Nothing grows while recording: every buffer is in use by 5 s (by
        // 1 s in the short run).
        BenchRatio::registerPair(QStringLiteral("recorder %1 resident memory at the end vs 5 s in").arg(name),
                                 manual("BM_ResidentAtEnd", size), manual("BM_ResidentAtMark", size),
                                 BenchRatio::atMost(1.1, BenchRatio::Kind::Correctness));
    }
    // A playing video's sound stays on its picture, from the first second
    // to the last, within one frame at 30 fps, in a recording and in a push.
    BenchRatio::registerPair(QStringLiteral("recorder largest |audio - video| offset in a recording vs one frame"),
                             manual("BM_LargestOffsetRecorded"), manual("BM_FrameInterval"),
                             BenchRatio::atMost(1.0, BenchRatio::Kind::Correctness));
    BenchRatio::registerPair(QStringLiteral("recorder largest |audio - video| offset in a live push vs one frame"),
                             manual("BM_LargestOffsetPushed"), manual("BM_FrameInterval"),
                             BenchRatio::atMost(1.0, BenchRatio::Kind::Correctness));
    return true;
}

const bool registered = registerPairs();

} // namespace
