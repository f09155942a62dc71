// The camera bridge's processor time per frame at 1080p and 30 frames a
// second, all on one core as on a busy laptop: the studio's queue writer
// publishes 1080p NV12 frames at the studio's pace, the bridge program turns
// each into I420 (its default) and writes it into a named pipe that this
// program drains 64 KiB at a time, as ffmpeg reading the pipe does. The
// bridge's time is the kernel's account of its threads' run time after a
// warm-up, pipe writes included. The reference: a plain memcpy of each frame
// out of the same queue at the same pace on the same core, timed by the
// copying thread's processor time.
//
// The queue has a name of this process's own, removed at the end of the run.
#include "BenchRatio.h"
#include "ProgramRunner.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr size_t kNv12Bytes = size_t(kWidth) * kHeight * 3 / 2;
constexpr qint64 kI420Bytes = qint64(kNv12Bytes);
constexpr int kFps = 30;
constexpr int kSlots = 3;
constexpr int kWarmUpFrames = 30;
constexpr double kTarget = 3.0;
// What a program reading a pipe asks for at a time (ffmpeg reads 32 KiB).
constexpr size_t kReadBytes = 64 * 1024;

int measuredFrames()
{
    return BenchRatio::shortMode() ? 15 : 450;
}

// Run time so far of every thread of a process, from the scheduler's own
// nanosecond account.
double runSeconds(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    double seconds = 0;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            seconds += stat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return seconds;
}

// The one core everything runs on, as the bridge shares a laptop's core
// with the studio's writer thread and the program reading the camera: the
// first one this process may use.
int firstCore()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            return cpu;
    }
    return 0;
}

// This thread and those it makes later.
void runCallingThreadOn(int core)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    sched_setaffinity(0, sizeof one, &one);
}

// The studio's side: a 1080p queue and three NV12 frames that the writer
// puts into it in turn, as the studio's writer thread fills the slots.
class StudioWriter
{
public:
    StudioWriter()
        : m_queue(createVirtualCamQueue(kWidth, kHeight, virtualCamFrameInterval(kFps)))
    {
        for (int i = 0; i < kSlots; ++i)
            m_frames[size_t(i)] = QByteArray(int(kNv12Bytes), char(0x40 + 0x30 * i));
    }
    ~StudioWriter() { closeVirtualCamQueue(m_queue); }
    StudioWriter(const StudioWriter &) = delete;
    StudioWriter &operator=(const StudioWriter &) = delete;

    bool isValid() const { return m_queue != nullptr; }
    // The frame data area the newest frame went to.
    const unsigned char *newestFrame() const
    {
        return m_queue->frameData[m_queue->header->newest % kSlots];
    }

    bool publish()
    {
        const QByteArray &frame = m_frames[size_t(m_published++ % kSlots)];
        return virtualCamQueuePublish(m_queue, kWidth, kHeight, VirtualCamQueueLayout::Nv12,
                                      [&frame](unsigned char *slot, qint64 bytes) {
                                          std::memcpy(slot, frame.constData(), size_t(bytes));
                                          return true;
                                      });
    }

private:
    video_queue *m_queue;
    std::array<QByteArray, kSlots> m_frames;
    int m_published = 0;
};

// Drains the pipe as a consumer would and counts the bytes, until told to
// stop; a pipe nobody writes to yet is waited on, not read.
class PipeReader
{
public:
    explicit PipeReader(const QString &path)
        : m_thread([this, path] { drain(path); })
    {
    }
    ~PipeReader()
    {
        m_stop = true;
        m_thread.join();
    }

    qint64 frames() const { return m_bytes / kI420Bytes; }

private:
    void drain(const QString &path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        std::vector<char> buffer(kReadBytes);
        while (!m_stop) {
            pollfd wait = {fd, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0)
                continue;
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            if (got > 0)
                m_bytes += got;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(fd);
    }

    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_bytes{0};
    std::thread m_thread;
};

QString measureBridge(double *perFrame)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("camera.fifo");
    if (!dir.isValid() || mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
        return QStringLiteral("no pipe could be made");
    const int core = firstCore();
    runCallingThreadOn(core);
    StudioWriter studio;
    if (!studio.isValid() || !studio.publish())
        return QStringLiteral("no queue could be made");

    QProcess bridge;
    bridge.start(QStringLiteral("taskset"), {QStringLiteral("-c"), QString::number(core),
                                             ProgramRunner::appProgram(QStringLiteral("ocuvi-vcam")),
                                             QStringLiteral("--output"), pipe, QStringLiteral("--size"),
                                             QStringLiteral("1920x1080"), QStringLiteral("--idle-exit"),
                                             QStringLiteral("0")});
    QString error = bridge.waitForStarted() ? QString() : QStringLiteral("the bridge did not start");
    {
        const PipeReader reader(pipe);
        const auto interval = std::chrono::nanoseconds(1000000000 / kFps);
        auto next = std::chrono::steady_clock::now();
        double cpuFrom = 0;
        qint64 framesFrom = -1;
        const qint64 giveUp = kWarmUpFrames * 4 + measuredFrames() * 2;
        for (int tick = 0; error.isEmpty(); ++tick) {
            next += interval;
            std::this_thread::sleep_until(next);
            if (!studio.publish() || tick > giveUp) {
                error = QStringLiteral("the bridge kept no pace: %1 frames in %2 ticks").arg(reader.frames()).arg(tick);
                break;
            }
            const qint64 delivered = reader.frames();
            if (framesFrom < 0 && delivered >= kWarmUpFrames) {
                cpuFrom = runSeconds(bridge.processId());
                framesFrom = delivered;
            }
            if (framesFrom >= 0 && delivered >= framesFrom + measuredFrames()) {
                *perFrame = (runSeconds(bridge.processId()) - cpuFrom) / double(delivered - framesFrom);
                break;
            }
        }
        bridge.terminate();
        if (!bridge.waitForFinished(30000))
            bridge.kill();
        bridge.waitForFinished(5000);
    }
    return error;
}

void BM_BridgeCpuPerFrame(benchmark::State &state)
{
    double perFrame = 0;
    const QString error = measureBridge(&perFrame);
    BenchRatio::reportMeasured(state, error, perFrame, "s");
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The same frames in the same queue at the same pace, each copied out once
// on the bridge's core as it comes, into one of two buffers in turn as the
// bridge converts into one while the other is being sent.
QString measureMemcpy(double *perFrame)
{
    const int core = firstCore();
    runCallingThreadOn(core);
    StudioWriter studio;
    if (!studio.isValid())
        return QStringLiteral("no queue could be made");
    std::array<std::vector<unsigned char>, 2> destinations;
    for (std::vector<unsigned char> &destination : destinations)
        destination.assign(kNv12Bytes, 0);
    std::atomic<int> published{0};
    std::atomic<bool> stop{false};
    const auto interval = std::chrono::nanoseconds(1000000000 / kFps);
    const auto start = std::chrono::steady_clock::now();
    std::thread writer([&] {
        auto next = start;
        while (!stop) {
            next += interval;
            std::this_thread::sleep_until(next);
            if (studio.publish())
                ++published;
        }
    });
    // Half a frame after each of the writer's, as a reader of its own pace.
    auto next = start + interval / 2;
    double copying = 0;
    const int frames = kWarmUpFrames + measuredFrames();
    for (int frame = 0; frame < frames; ++frame) {
        next += interval;
        std::this_thread::sleep_until(next);
        const double from = threadCpuSeconds();
        std::memcpy(destinations[size_t(frame % 2)].data(), studio.newestFrame(), kNv12Bytes);
        benchmark::DoNotOptimize(destinations[size_t(frame % 2)].data());
        benchmark::ClobberMemory();
        if (frame >= kWarmUpFrames)
            copying += threadCpuSeconds() - from;
    }
    stop = true;
    writer.join();
    if (published < frames / 2)
        return QStringLiteral("the writer kept no pace");
    *perFrame = copying / measuredFrames();
    return QString();
}

void BM_PlainNv12Memcpy(benchmark::State &state)
{
    double perFrame = 0;
    const QString error = measureMemcpy(&perFrame);
    BenchRatio::reportMeasured(state, error, perFrame, "s");
}

BENCHMARK(BM_BridgeCpuPerFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainNv12Memcpy)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

bool registerPairs()
{
    qputenv("OCUVI_VCAM_SHM_PREFIX",
            qgetenv("OCUVI_TEST_SHM_PREFIX") + "OcuviBenchBridge" + QByteArray::number(qint64(getpid())) + '_');
    // The bridge reads each frame once and converts it on its way out: its
    // whole cost, pipe included, stays within three plain copies.
    BenchRatio::registerPair(QStringLiteral("camera bridge CPU per 1080p frame at %1 fps vs plain memcpy").arg(kFps),
                             QStringLiteral("BM_BridgeCpuPerFrame/iterations:1/manual_time"),
                             QStringLiteral("BM_PlainNv12Memcpy/iterations:1/manual_time"),
                             BenchRatio::atMost(kTarget, BenchRatio::Kind::Time));
    return true;
}

const bool registered = registerPairs();

} // namespace
