// The recorder engine encoding changing 1280x720 BGR frames at 30 frames a
// second, with a synthetic microphone, into a fragmented MP4 piece, against
// the ffmpeg program encoding the same frames, piped to it, with the same
// preset, threads, key frames, bit rate and container. Both run pinned to
// two cores. Held: the CPU seconds of the engine over the program's, the
// engine's CPU time per frame (spread over the two cores) over the frame
// interval, and the resident memory at the end over the memory 5 s in.
#include "AudioPlayer.h"
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "PlayerAVRecorder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <atomic>
#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFps = 30;
constexpr int kCores = 2;
constexpr double kFrameIntervalMs = 1000.0 / kFps;
constexpr int kWaitMs = 120000;

// 20 s in the full run; OCUVI_BENCH_RECORDER_SECONDS=60 for a longer run by hand.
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

QString tool(const QString &name)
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
// encoder has real work on every frame.
std::vector<QImage> makeFrames()
{
    std::vector<QImage> frames;
    const int count = BenchRatio::shortMode() ? 15 : 90;
    for (int n = 0; n < count; ++n) {
        QImage frame(kWidth, kHeight, QImage::Format_BGR888);
        for (int y = 0; y < kHeight; ++y) {
            uchar *line = frame.scanLine(y);
            for (int x = 0; x < kWidth; ++x) {
                const int shifted = x + 8 * n;
                line[3 * x] = uchar(shifted + y);
                line[3 * x + 1] = uchar((y * 3 + n * 5) ^ (x & 0x1f));
                line[3 * x + 2] = uchar(((shifted * y) >> 7) + ((x * 7 + y * 13 + n * 31) % 23));
            }
        }
        frames.push_back(frame);
    }
    return frames;
}

struct Result
{
    QString error;
    double engineCpu = 0;
    double cliCpu = 0;
    int engineFrames = 0;
    double engineSeconds = 0;
    double rssAtMark = 0;
    double rssAtEnd = 0;
};

// The frames and the duration of a file's video, by ffprobe.
QPair<int, double> videoOf(const QString &file)
{
    QProcess probe;
    probe.start(tool(QStringLiteral("ffprobe")),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                 QStringLiteral("-select_streams"), QStringLiteral("v"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=nb_read_frames:format=duration"), QStringLiteral("-of"), QStringLiteral("json"),
                 file});
    probe.waitForFinished(kWaitMs);
    const QJsonObject top = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    const QJsonArray streams = top.value(QStringLiteral("streams")).toArray();
    const int frames =
        streams.isEmpty() ? 0 : streams.first().toObject().value(QStringLiteral("nb_read_frames")).toString().toInt();
    return {frames, top.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble()};
}

void runEngine(const std::vector<QImage> &frames, const QString &file, Result &result)
{
    AudioPlayer *microphone = CreateAudioPlayer(0, QString(), 1.0, nullptr, 0, false, false);
    microphone->open_audio(QStringLiteral("synthetic:440"), 0, 0);
    PlayerAVRecorder recorder;
    std::atomic<int> closed{0};
    QObject::connect(&recorder, &PlayerAVRecorder::closed, &recorder, [&closed] { ++closed; }, Qt::DirectConnection);
    const double cpuStart = cpuSeconds(RUSAGE_SELF);
    if (recorder.startAVRecorder(file, {}, {}, QStringLiteral("LumetraCam"), {}, {}, true, false, false,
                                 QStringLiteral("hd720_30"))
        != 0) {
        result.error = QStringLiteral("the recorder did not start");
        DeleleAudioPlayer(microphone);
        return;
    }
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    size_t next = 0;
    QObject::connect(&feeder, &QTimer::timeout, [&] { recorder.updateSrcImage(frames[next++ % frames.size()]); });
    feeder.start(1000 / kFps);
    QEventLoop loop;
    QTimer::singleShot(memoryMarkMs(), &loop, [&result] { result.rssAtMark = BenchRatio::residentMib(); });
    // Coarse timers may fire 5 % early.
    QTimer::singleShot(seconds() * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    result.rssAtEnd = BenchRatio::residentMib();
    feeder.stop();
    recorder.stopAVRecorder();
    QElapsedTimer waited;
    waited.start();
    while (closed == 0 && waited.elapsed() < kWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    result.engineCpu = cpuSeconds(RUSAGE_SELF) - cpuStart;
    DeleleAudioPlayer(microphone);
    if (closed == 0)
        result.error = QStringLiteral("the recorder did not close");
    const QPair<int, double> video = videoOf(file);
    result.engineFrames = video.first;
    result.engineSeconds = video.second;
}

void runProgram(const std::vector<QImage> &frames, const QString &file, Result &result)
{
    const int count = seconds() * kFps;
    const QStringList arguments = {
        QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgr24"),
        QStringLiteral("-s"), QStringLiteral("%1x%2").arg(kWidth).arg(kHeight), QStringLiteral("-r"),
        QString::number(kFps), QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-f"), QStringLiteral("lavfi"),
        QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=48000"), QStringLiteral("-frames:v"),
        QString::number(count), QStringLiteral("-shortest"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
        QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-tune"), QStringLiteral("zerolatency"),
        QStringLiteral("-profile:v"), QStringLiteral("high"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
        QStringLiteral("-g"), QString::number(kFps), QStringLiteral("-keyint_min"), QString::number(kFps),
        QStringLiteral("-x264-params"), QStringLiteral("scenecut=0"), QStringLiteral("-b:v"), QStringLiteral("2500k"),
        QStringLiteral("-maxrate"), QStringLiteral("2500k"), QStringLiteral("-bufsize"), QStringLiteral("5000k"),
        QStringLiteral("-threads"), QString::number(kCores), QStringLiteral("-c:a"), QStringLiteral("aac"),
        QStringLiteral("-b:a"), QStringLiteral("128k"), QStringLiteral("-ac"), QStringLiteral("2"),
        QStringLiteral("-movflags"), QStringLiteral("frag_keyframe+empty_moov+default_base_moof"), QStringLiteral("-y"),
        file};
    const double cpuStart = cpuSeconds(RUSAGE_CHILDREN);
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedChannels);
    ffmpeg.start(tool(QStringLiteral("ffmpeg")), arguments);
    if (!ffmpeg.waitForStarted(kWaitMs)) {
        result.error = QStringLiteral("ffmpeg did not start");
        return;
    }
    for (int n = 0; n < count; ++n) {
        const QImage &frame = frames[size_t(n) % frames.size()];
        for (int y = 0; y < kHeight; ++y)
            ffmpeg.write(reinterpret_cast<const char *>(frame.constScanLine(y)), kWidth * 3);
        while (ffmpeg.bytesToWrite() > 8 * kWidth * kHeight * 3)
            ffmpeg.waitForBytesWritten(kWaitMs);
    }
    ffmpeg.closeWriteChannel();
    if (!ffmpeg.waitForFinished(kWaitMs) || ffmpeg.exitCode() != 0)
        result.error = QStringLiteral("ffmpeg failed");
    result.cliCpu = cpuSeconds(RUSAGE_CHILDREN) - cpuStart;
}

Result runSession()
{
    Result result;
    if (tool(QStringLiteral("ffmpeg")).isEmpty() || tool(QStringLiteral("ffprobe")).isEmpty()) {
        result.error = QStringLiteral("ffmpeg and ffprobe are needed");
        return result;
    }
    BenchRatio::pinToTwoCores();
    QTemporaryDir dir;
    const std::vector<QImage> frames = makeFrames();
    runEngine(frames, dir.filePath(QStringLiteral("engine.mp4")), result);
    if (result.error.isEmpty())
        runProgram(frames, dir.filePath(QStringLiteral("program.mp4")), result);
    if (!result.error.isEmpty())
        return result;
    // The piece lasts from the start to the stop, a little past the frames fed
    // when the machine is busy; its rate is constant all the same.
    const double expected = result.engineSeconds * kFps;
    BenchRatio::check(result.engineFrames >= seconds() * kFps - 2 && std::abs(result.engineFrames - expected) <= 2,
                      QStringLiteral("the piece is playable with %1 frames in %2 s")
                          .arg(result.engineFrames)
                          .arg(result.engineSeconds));
    qInfo("[bench_recorder] engine %.2f CPU s for %d frames, ffmpeg %.2f CPU s; resident %.1f MiB at %d ms, %.1f MiB "
          "at the end",
          result.engineCpu, result.engineFrames, result.cliCpu, result.rssAtMark, memoryMarkMs(), result.rssAtEnd);
    return result;
}

const Result &session()
{
    static const Result result = runSession();
    return result;
}

void reportValue(benchmark::State &state, double value, const char *unit)
{
    BenchRatio::reportMeasured(state, session().error, value, unit);
}

void BM_EngineCpu(benchmark::State &state)
{
    reportValue(state, session().engineCpu, "cpu_s");
}

void BM_ProgramCpu(benchmark::State &state)
{
    reportValue(state, session().cliCpu, "cpu_s");
}

void BM_EngineMsPerFrameOnTwoCores(benchmark::State &state)
{
    const Result &result = session();
    reportValue(state, result.engineFrames > 0 ? result.engineCpu * 1000 / result.engineFrames / kCores : 0, "ms");
}

void BM_FrameInterval(benchmark::State &state)
{
    reportValue(state, kFrameIntervalMs, "ms");
}

void BM_ResidentAtEnd(benchmark::State &state)
{
    reportValue(state, session().rssAtEnd, "MiB");
}

void BM_ResidentAtMark(benchmark::State &state)
{
    reportValue(state, session().rssAtMark, "MiB");
}

BENCHMARK(BM_EngineCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ProgramCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EngineMsPerFrameOnTwoCores)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentAtEnd)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentAtMark)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

bool registerPairs()
{
    BenchRatio::setApplicationFactory(benchGuiApplication);
    // The same libx264 and AAC work as the program: a third more CPU at most
    // for the clock, the frame slots, the microphone mixing and the writer
    // thread; near 1 means no extra copies of the pictures.
    BenchRatio::registerPair(QStringLiteral("recorder CPU seconds vs the ffmpeg program"), manual("BM_EngineCpu"),
                             manual("BM_ProgramCpu"), BenchRatio::atMost(1.3));
    // Real-time headroom: libx264 "veryfast" took 0.29 of the frame interval
    // on two cores in a trial; 0.6 leaves room for a busier machine.
    BenchRatio::registerPair(QStringLiteral("recorder CPU ms per frame on two cores vs the frame interval"),
                             manual("BM_EngineMsPerFrameOnTwoCores"), manual("BM_FrameInterval"),
                             BenchRatio::atMost(0.6));
    // Nothing grows while recording: every buffer is in use by 5 s. In the
    // short run the early reading comes before the encoder's buffers fill.
    BenchRatio::registerPair(QStringLiteral("recorder resident memory at the end vs 5 s in"),
                             manual("BM_ResidentAtEnd"), manual("BM_ResidentAtMark"), BenchRatio::atMost(1.1));
    return true;
}

const bool registered = registerPairs();

} // namespace
