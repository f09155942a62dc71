// The recording controller's real frame road: its precise frame timer on the
// recorder thread, the bounded frame queue, the feeder thread and the
// recorder engine, fed changing numbered 1280x720 BGR frames by a synthetic
// source in place of the image-effects engine (no OpenGL cost). Held: the
// frames in the file over its duration at 30 frames a second, the source's
// frames that reached the file over the frames offered, the cost of one
// hand-off through the queue and the feeder (with no recorder behind it) over
// the frame interval, and the resident memory at the end over 5 s in.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "RecorderTestKit.h"
#include "studiodesk/recordmanager/RecordFrameQueue.h"
#include "studiodesk/recordmanager/RecordFrameSource.h"
#include "studiodesk/recordmanager/recordVideoManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

constexpr int kFps = 30;
constexpr double kFrameIntervalMs = 1000.0 / kFps;
constexpr int kHandOffRounds = 200;
constexpr int kHandOffBurst = 50;
// Numbered frames made beforehand, handed out in turn: a fetch costs what
// the engine's does (a ready picture), not the painting of one.
constexpr int kRingFrames = 16;

class RingFrameSource : public RecordFrameSource
{
public:
    RingFrameSource()
    {
        for (int number = 0; number < kRingFrames; ++number)
            m_frames.append(RecorderTestKit::numberedFrame(number, QSize(1280, 720)));
    }

    void start(int) override {}
    void stop(int) override {}

    bool fetch(int, QImage &picture) override
    {
        if (m_fail)
            return false;
        picture = m_frames.at(m_fetched++ % kRingFrames);
        return true;
    }

    int fetched() const { return m_fetched; }
    void setFailFetches(bool fail) { m_fail = fail; }

private:
    QList<QImage> m_frames;
    std::atomic<int> m_fetched{0};
    std::atomic<bool> m_fail{false};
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

// 20 s in the short run the tests make, 60 s in the full run;
// OCUVI_BENCH_RECORDROAD_SECONDS sets another length by hand.
int seconds()
{
    const int asked = qEnvironmentVariableIntValue("OCUVI_BENCH_RECORDROAD_SECONDS");
    if (asked > 5)
        return asked;
    return BenchRatio::shortMode() ? 20 : 60;
}


struct Result
{
    QString error;
    int fileFrames = 0;
    double fileSeconds = 0;
    int distinctWritten = 0;
    int offered = 0;
    int peakDepth = 0;
    int capacity = 0;
    int dropped = 0;
    double handOffMs = 0;
    double rssAtMark = 0;
    double rssAtEnd = 0;
};

void record(recordVideoManager *manager, RingFrameSource &source, const QString &file, Result &result)
{
    manager->setIsInRecordingLogic(true);
    if (!manager->checkAudioRecordEnvironment()) {
        result.error = QStringLiteral("no recorder");
        return;
    }
    manager->updateResolution(1280, 720);
    QString path = file;
    if (manager->startAVRecord(path, QStringLiteral("hd720")) != 0) {
        result.error = QStringLiteral("the recording did not start");
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, [&result] { result.rssAtMark = BenchRatio::residentMib(); });
    QTimer::singleShot(seconds() * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    result.rssAtEnd = BenchRatio::residentMib();
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    result.offered = source.fetched();
    result.peakDepth = manager->frameQueue().peakDepth();
    result.capacity = manager->frameQueue().capacity();
    result.dropped = manager->frameQueue().droppedFrames();
    manager->setIsInRecordingLogic(false);

    const RecorderTestKit::Probe probe = RecorderTestKit::probe(file);
    result.fileFrames = probe.video.value(QStringLiteral("nb_read_frames")).toString().toInt();
    result.fileSeconds = probe.duration;
    result.distinctWritten = framesWritten(file);
}

// Bursts of frames through the queue and the feeder into the recorder
// thread's hand-over slot, with no recorder behind it.
void measureHandOff(recordVideoManager *manager, RingFrameSource &source, Result &result)
{
    manager->reset();
    source.setFailFetches(true);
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
    source.setFailFetches(false);
}

Result runSession()
{
    Result result;
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty()) {
        result.error = QStringLiteral("ffmpeg and ffprobe are needed");
        return result;
    }
    QTemporaryDir dir;
    RingFrameSource source;
    recordVideoManager *manager = recordVideoManager::getInstance();
    manager->setFrameSource(&source);
    record(manager, source, dir.filePath(QStringLiteral("road_video.mp4")), result);
    if (result.error.isEmpty())
        measureHandOff(manager, source, result);
    manager->reset();
    manager->setFrameSource(nullptr);
    if (!result.error.isEmpty())
        return result;
    BenchRatio::check(result.peakDepth <= result.capacity,
                      QStringLiteral("the queue stayed within its bound: peak %1 of %2").arg(result.peakDepth).arg(result.capacity));
    BenchRatio::check(result.fileFrames > 0, QStringLiteral("the piece is playable"));
    qInfo("[bench_recordroad] %d frames in %.2f s of file; %d of %d offered frames written; %d dropped from the queue, "
          "peak depth %d of %d; hand-off %.4f ms; resident %.1f MiB at 5 s, %.1f MiB at the end",
          result.fileFrames, result.fileSeconds, result.distinctWritten, result.offered, result.dropped,
          result.peakDepth, result.capacity, result.handOffMs, result.rssAtMark, result.rssAtEnd);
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

void BM_FileFrames(benchmark::State &state)
{
    reportValue(state, session().fileFrames, "frames");
}

void BM_FileSecondsAt30(benchmark::State &state)
{
    reportValue(state, session().fileSeconds * kFps, "frames");
}

void BM_WrittenFromSource(benchmark::State &state)
{
    reportValue(state, session().distinctWritten, "frames");
}

void BM_OfferedBySource(benchmark::State &state)
{
    reportValue(state, session().offered, "frames");
}

void BM_HandOffMs(benchmark::State &state)
{
    reportValue(state, session().handOffMs, "ms");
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

BENCHMARK(BM_FileFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FileSecondsAt30)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WrittenFromSource)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_OfferedBySource)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HandOffMs)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentAtEnd)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentAtMark)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

bool registerPairs()
{
    using BenchRatio::Gate;
    BenchRatio::setApplicationFactory(benchGuiApplication);
    // The recorder fills every slot of its constant rate, repeating a frame
    // where none arrived; fewer frames than the duration asks for would be a
    // gap in the video. 0.98 allows the last slot or two at the stop.
    BenchRatio::registerPair(QStringLiteral("record road frames in the file vs its duration at 30 fps"),
                             manual("BM_FileFrames"), manual("BM_FileSecondsAt30"),
                             BenchRatio::atLeast(0.98, Gate::EveryRun));
    // The timer ticks every 33 ms, 30.3 times a second, and a 30 fps file
    // keeps one frame a slot: 30/30.3 = 0.99 reach the file when nothing
    // else is lost on the road; 0.97 allows a short stall of the machine.
    BenchRatio::registerPair(QStringLiteral("record road source frames written vs offered"),
                             manual("BM_WrittenFromSource"), manual("BM_OfferedBySource"), BenchRatio::atLeast(0.97));
    // One blocking hand-over between two threads costs tens of microseconds;
    // 2 % of the frame interval (0.67 ms) leaves the road's own cost far
    // below the encoder's.
    BenchRatio::registerPair(QStringLiteral("record road hand-off per frame vs the frame interval"),
                             manual("BM_HandOffMs"), manual("BM_FrameInterval"), BenchRatio::atMost(0.02));
    // The queue is bounded and every buffer is in use by 5 s: nothing grows.
    BenchRatio::registerPair(QStringLiteral("record road resident memory at the end vs 5 s in"),
                             manual("BM_ResidentAtEnd"), manual("BM_ResidentAtMark"),
                             BenchRatio::atMost(1.1, Gate::EveryRun));
    return true;
}

const bool registered = registerPairs();

} // namespace
