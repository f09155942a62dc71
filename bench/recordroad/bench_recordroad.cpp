// The recording controller's real frame road: the bounded frame queue, the
// feeder thread and the recorder engine, fed numbered BGR frames by a
// synthetic source in place of the image-effects engine (no OpenGL cost),
// which makes them 30 times a second on a thread of its own and hands each
// to the road as it is made, as a scene does. Measured at 720p and at 1080p:
// the frames in the file over its duration at 30 frames a second, the
// distinct source frames in the file over those offered while the piece ran,
// the resident memory at the end over 5 s in; and the cost of one hand-off
// through the queue and the feeder (with no recorder behind it) over the
// frame interval.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "RecorderTestKit.h"
#include "studiodesk/recordmanager/RecordFrameQueue.h"
#include "studiodesk/recordmanager/RecordFrameSource.h"
#include "studiodesk/recordmanager/recordVideoManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int kFps = 30;
constexpr double kFrameIntervalMs = 1000.0 / kFps;
constexpr int kHandOffRounds = 200;
constexpr int kHandOffBurst = 50;
// Numbered frames made beforehand, handed out in turn: a frame costs what
// the engine's does (a ready picture), not the painting of one.
constexpr int kRingFrames = 16;

struct Resolution
{
    const char *name;
    RecordingFormat format;
};

const Resolution kResolutions[] = {
    {"720p", RecordingFormat(RecordingFormat::Resolution::Hd720, RecordingFormat::FrameRate::Fps30)},
    {"1080p", RecordingFormat(RecordingFormat::Resolution::FullHd, RecordingFormat::FrameRate::Fps30)},
};

// A scene's recording output in small: while started, a new frame every
// thirtieth of a second on the frame times counted from the start. Frames
// are counted as offered while the bench says the piece runs.
class RingFrameSource : public RecordFrameSource
{
public:
    explicit RingFrameSource(QSize size)
    {
        for (int number = 0; number < kRingFrames; ++number)
            m_frames.append(RecorderTestKit::numberedFrame(number, size));
    }
    ~RingFrameSource() override { stop(0); }

    void start(int, Sink sink) override
    {
        stop(0);
        m_running = true;
        m_thread = std::thread([this, sink] { produce(sink); });
    }
    void stop(int) override
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }

    void setCounting(bool counting) { m_counting = counting; }
    int offered() const { return m_offered; }

private:
    void produce(const Sink &sink)
    {
        const auto period = std::chrono::nanoseconds(1000000000 / kFps);
        auto next = std::chrono::steady_clock::now();
        for (int made = 0; m_running; ++made) {
            const bool counted = m_counting;
            sink(m_frames.at(made % kRingFrames), nullptr, 0);
            m_offered += counted ? 1 : 0;
            next += period;
            std::this_thread::sleep_until(next);
        }
    }

    QList<QImage> m_frames;
    std::atomic<int> m_offered{0};
    std::atomic<bool> m_counting{false};
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};

// Source frames in the file: the first and every change of number (a frame
// the recorder repeats keeps its number; consecutive source frames differ).
int framesWritten(const QString &file)
{
    QList<int> numbers = RecorderTestKit::frameNumbers(file);
    numbers.removeAll(-1);
    int written = numbers.isEmpty() ? 0 : 1;
    for (int i = 1; i < numbers.size(); ++i)
        written += numbers[i] != numbers[i - 1] ? 1 : 0;
    return written;
}

// 10 s in the short run the tests make, 60 s in the full run;
// OCUVI_BENCH_RECORDROAD_SECONDS sets another length by hand.
int seconds()
{
    const int asked = qEnvironmentVariableIntValue("OCUVI_BENCH_RECORDROAD_SECONDS");
    if (asked > 5)
        return asked;
    return BenchRatio::shortMode() ? 10 : 60;
}

struct Piece
{
    int fileFrames = 0;
    double fileSeconds = 0;
    int distinctWritten = 0;
    int offered = 0;
    int peakDepth = 0;
    int capacity = 0;
    int dropped = 0;
    double rssAtMark = 0;
    double rssAtEnd = 0;
};

struct Result
{
    QString error;
    Piece pieces[2];
    double handOffMs = 0;
};

QString record(recordVideoManager *manager, const Resolution &resolution, const QString &file, Piece &piece)
{
    RingFrameSource source(resolution.format.size());
    manager->setFrameSource(&source);
    manager->setIsInRecordingLogic(true);
    const auto finish = [&] {
        manager->setIsInRecordingLogic(false);
        manager->reset();
        source.stop(0);
        manager->setFrameSource(nullptr);
    };
    if (!manager->checkAudioRecordEnvironment()) {
        finish();
        return QStringLiteral("no recorder");
    }
    manager->updateResolution(resolution.format.size().width(), resolution.format.size().height());
    QString path = file;
    if (manager->startAVRecord(path, resolution.format) != 0) {
        finish();
        return QStringLiteral("the %1 recording did not start").arg(QLatin1String(resolution.name));
    }
    source.setCounting(true);
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, [&piece] { piece.rssAtMark = BenchRatio::residentMib(); });
    QTimer::singleShot(seconds() * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    source.setCounting(false);
    piece.rssAtEnd = BenchRatio::residentMib();
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    piece.offered = source.offered();
    piece.peakDepth = manager->frameQueue().peakDepth();
    piece.capacity = manager->frameQueue().capacity();
    piece.dropped = manager->frameQueue().droppedFrames();
    finish();

    const RecorderTestKit::Probe probe = RecorderTestKit::probe(file);
    piece.fileFrames = probe.video.value(QStringLiteral("nb_read_frames")).toString().toInt();
    piece.fileSeconds = probe.duration;
    piece.distinctWritten = framesWritten(file);
    return {};
}

// Bursts of frames through the queue and the feeder into the recorder
// thread's hand-over slot, with no recorder behind it.
void measureHandOff(recordVideoManager *manager, Result &result)
{
    manager->reset();
    manager->startMakeVideoWorkThread();
    RecordFrameQueue &queue = manager->frameQueue();
    QImage frame(1280, 720, QImage::Format_BGR888);
    frame.fill(Qt::gray);
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < kHandOffRounds; ++round) {
        for (int i = 0; i < kHandOffBurst; ++i)
            queue.append(frame);
        while (queue.size() > 0)
            QThread::usleep(20);
    }
    result.handOffMs = timer.nsecsElapsed() / 1e6 / (kHandOffRounds * kHandOffBurst);
    manager->stopRecordVideoTask();
}

Result runSession()
{
    Result result;
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty()) {
        result.error = QStringLiteral("ffmpeg and ffprobe are needed");
        return result;
    }
    QTemporaryDir dir;
    recordVideoManager *manager = recordVideoManager::getInstance();
    for (int i = 0; i < 2 && result.error.isEmpty(); ++i) {
        const Resolution &resolution = kResolutions[i];
        result.error = record(manager, resolution,
                              dir.filePath(QStringLiteral("road_%1_video.mp4").arg(QLatin1String(resolution.name))),
                              result.pieces[i]);
    }
    if (result.error.isEmpty())
        measureHandOff(manager, result);
    manager->reset();
    if (!result.error.isEmpty())
        return result;
    for (int i = 0; i < 2; ++i) {
        const Piece &piece = result.pieces[i];
        const QLatin1String name(kResolutions[i].name);
        BenchRatio::check(piece.peakDepth <= piece.capacity,
                          QStringLiteral("the %1 queue stayed within its bound: peak %2 of %3")
                              .arg(name)
                              .arg(piece.peakDepth)
                              .arg(piece.capacity));
        BenchRatio::check(piece.fileFrames > 0, QStringLiteral("the %1 piece is playable").arg(name));
        qInfo("[bench_recordroad] %s: %d frames in %.2f s of file; %d of %d offered frames written; %d dropped from "
              "the queue, peak depth %d of %d; resident %.1f MiB at 5 s, %.1f MiB at the end",
              kResolutions[i].name, piece.fileFrames, piece.fileSeconds, piece.distinctWritten, piece.offered,
              piece.dropped, piece.peakDepth, piece.capacity, piece.rssAtMark, piece.rssAtEnd);
    }
    qInfo("[bench_recordroad] hand-off %.4f ms", result.handOffMs);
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

const Piece &pieceOf(const benchmark::State &state)
{
    return session().pieces[state.range(0)];
}

void BM_FileFrames(benchmark::State &state)
{
    reportValue(state, pieceOf(state).fileFrames, "frames");
}

void BM_FileSecondsAt30(benchmark::State &state)
{
    reportValue(state, pieceOf(state).fileSeconds * kFps, "frames");
}

void BM_WrittenFromSource(benchmark::State &state)
{
    reportValue(state, pieceOf(state).distinctWritten, "frames");
}

void BM_OfferedBySource(benchmark::State &state)
{
    reportValue(state, pieceOf(state).offered, "frames");
}

void BM_ResidentAtEnd(benchmark::State &state)
{
    reportValue(state, pieceOf(state).rssAtEnd, "MiB");
}

void BM_ResidentAtMark(benchmark::State &state)
{
    reportValue(state, pieceOf(state).rssAtMark, "MiB");
}

void BM_HandOffMs(benchmark::State &state)
{
    reportValue(state, session().handOffMs, "ms");
}

void BM_FrameInterval(benchmark::State &state)
{
    reportValue(state, kFrameIntervalMs, "ms");
}

// Argument: 0 for the 720p piece, 1 for the 1080p one.
BENCHMARK(BM_FileFrames)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FileSecondsAt30)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WrittenFromSource)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_OfferedBySource)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentAtEnd)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentAtMark)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HandOffMs)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

QString manual(const char *benchmark, int piece = -1)
{
    if (piece < 0)
        return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
    return QStringLiteral("%1/%2/iterations:1/manual_time").arg(QLatin1String(benchmark)).arg(piece);
}

bool registerPairs()
{
    using BenchRatio::Kind;
    BenchRatio::setApplicationFactory(benchGuiApplication);
    for (int piece = 0; piece < 2; ++piece) {
        const QLatin1String name(kResolutions[piece].name);
        // The recorder fills every slot of its constant rate, repeating a
        // frame where none arrived; fewer frames than the duration asks for
        // would be a gap in the video. 0.98 allows the last slot or two at
        // the stop.
        BenchRatio::registerPair(QStringLiteral("record road %1 frames in the file vs its duration at 30 fps").arg(name),
                                 manual("BM_FileFrames", piece), manual("BM_FileSecondsAt30", piece),
                                 BenchRatio::atLeast(0.98, Kind::Correctness));
        // Every frame the scene makes is offered once and keeps a slot of
        // its own in the file; 1 % allows the frames of the start and the
        // stop and a stall of the machine.
        BenchRatio::registerPair(QStringLiteral("record road %1 distinct source frames written vs offered").arg(name),
                                 manual("BM_WrittenFromSource", piece), manual("BM_OfferedBySource", piece),
                                 BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness));
        // The queue is bounded and every buffer is in use by 5 s: nothing grows.
        BenchRatio::registerPair(QStringLiteral("record road %1 resident memory at the end vs 5 s in").arg(name),
                                 manual("BM_ResidentAtEnd", piece), manual("BM_ResidentAtMark", piece),
                                 BenchRatio::atMost(1.1, Kind::Correctness));
    }
    // One blocking hand-over between two threads costs tens of microseconds;
    // 2 % of the frame interval (0.67 ms) leaves the road's own cost far
    // below the encoder's.
    BenchRatio::registerPair(QStringLiteral("record road hand-off per frame vs the frame interval"),
                             manual("BM_HandOffMs"), manual("BM_FrameInterval"),
                             BenchRatio::atMost(0.02, BenchRatio::Kind::Time));
    return true;
}

const bool registered = registerPairs();

} // namespace
