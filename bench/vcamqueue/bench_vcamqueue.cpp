// The virtual-camera queue on both sides of the shared memory.
//
// The writer's own cost per frame, the engine's conversion left out: the
// consumer record's open/read/close, the slot choice and the publish with a
// fill that does nothing, against one frame interval at 30 fps. The reader's
// copy of a 1080p NV12 frame through an NV12 pass-through converter, against
// a plain memcpy of the same bytes measured in the same run.
//
// The objects get a prefix of this process's own, so a running studio or a
// parallel run is never met, and are all removed at the end of each run.
#include "BenchRatio.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr size_t kNv12Bytes = size_t(kWidth) * kHeight * 3 / 2;
constexpr int kNv12Output = 0;
constexpr int kSlots = 3;
constexpr int kFps = 30;
constexpr double kFrameIntervalSeconds = 1.0 / kFps;
constexpr double kWriterTarget = 0.02;
constexpr double kReaderTarget = 1.5;

static_assert(kNv12Bytes == 3110400, "1080p NV12 frame");

// The driver's consumer record, present for the whole run, removed after it.
class ConsumerRecord
{
public:
    ConsumerRecord()
        : m_handle(createVirtualCamFormat())
    {
        writeVirtualCamFormat(m_handle, VirtualCamQueueLayout::Nv12, "bench_vcamqueue");
    }
    ~ConsumerRecord()
    {
        if (!m_handle)
            return;
        closeVirtualCamFormat(m_handle);
        shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
    }
    ConsumerRecord(const ConsumerRecord &) = delete;
    ConsumerRecord &operator=(const ConsumerRecord &) = delete;

    bool isValid() const { return m_handle != nullptr; }

private:
    VirtualCamFormatHandle *m_handle;
};

// The studio's queue; closing it unlinks the name once no reader holds it.
class WriterQueue
{
public:
    WriterQueue()
        : m_queue(createVirtualCamQueue(kWidth, kHeight, virtualCamFrameInterval(kFps)))
    {
    }
    ~WriterQueue() { closeVirtualCamQueue(m_queue); }
    WriterQueue(const WriterQueue &) = delete;
    WriterQueue &operator=(const WriterQueue &) = delete;

    video_queue *get() const { return m_queue; }

private:
    video_queue *m_queue;
};

class ReaderQueue
{
public:
    ReaderQueue()
        : m_queue(openVirtualCamQueue())
    {
    }
    ~ReaderQueue() { closeVirtualCamQueue(m_queue); }
    ReaderQueue(const ReaderQueue &) = delete;
    ReaderQueue &operator=(const ReaderQueue &) = delete;

    video_queue *get() const { return m_queue; }

private:
    video_queue *m_queue;
};

bool fillNothing(unsigned char *, qint64)
{
    return true;
}

bool fillPattern(unsigned char *frameData, qint64 frameBytes)
{
    std::memset(frameData, 0x5a, size_t(frameBytes));
    return true;
}

bool publishNv12(video_queue *queue, const VirtualCamFill &fill)
{
    return virtualCamQueuePublish(queue, kWidth, kHeight, VirtualCamQueueLayout::Nv12, fill);
}

void BM_WriterFrameOverhead(benchmark::State &state)
{
    const ConsumerRecord record;
    const WriterQueue writer;
    if (!record.isValid() || !writer.get()) {
        state.SkipWithError("no consumer record or queue could be made");
        return;
    }
    const VirtualCamFill fill = fillNothing;
    bool ok = true;
    for (auto _ : state) {
        VirtualCamConsumer consumer;
        ok = readVirtualCamConsumer(&consumer) && publishNv12(writer.get(), fill) && ok;
        benchmark::DoNotOptimize(consumer.format);
    }
    if (!ok)
        state.SkipWithError("a consumer read or a publish failed");
}

void BM_FrameInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(kFrameIntervalSeconds);
}

// Each read meets a fresh frame, as a reader at the writer's pace does: a
// no-op publish before it (tens of nanoseconds against a 3 MB copy) moves
// the newest frame on through the three slots.
void BM_ReaderNv12Copy(benchmark::State &state)
{
    const WriterQueue writer;
    if (!writer.get()) {
        state.SkipWithError("no queue could be made");
        return;
    }
    const VirtualCamFill pattern = fillPattern;
    for (int i = 0; i < kSlots; ++i)
        publishNv12(writer.get(), pattern);
    const ReaderQueue reader;
    if (virtualCamQueueCheckReady(reader.get()) != VirtualCamQueueLayout::Ready) {
        state.SkipWithError("the reader found no ready queue");
        return;
    }
    const VirtualCamFrameConverter passThrough(kNv12Output, kWidth, kHeight, kWidth, kHeight);
    std::vector<unsigned char> destination(kNv12Bytes, 0);
    const VirtualCamFill nothing = fillNothing;
    bool ok = true;
    const auto readFreshFrame = [&] {
        publishNv12(writer.get(), nothing);
        qint64 timeStamp = 0;
        ok = virtualCamQueueRead(reader.get(), passThrough, destination.data(), &timeStamp) && ok;
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    };
    // A reader maps the queue once for its whole session: the first touch of
    // each slot's pages in this new mapping is left out.
    for (int i = 0; i < kSlots; ++i)
        readFreshFrame();
    for (auto _ : state)
        readFreshFrame();
    if (!ok)
        state.SkipWithError("a read found no frame");
}

// Three sources in turn, as the reader meets the three slots in turn, so
// neither side copies from a source still warm in the cache.
void BM_PlainNv12Memcpy(benchmark::State &state)
{
    std::array<std::vector<unsigned char>, kSlots> sources;
    for (std::vector<unsigned char> &source : sources)
        source.assign(kNv12Bytes, 0x5a);
    std::vector<unsigned char> destination(kNv12Bytes, 0);
    int next = 0;
    for (auto _ : state) {
        std::memcpy(destination.data(), sources[next].data(), kNv12Bytes);
        next = (next + 1) % kSlots;
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_WriterFrameOverhead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReaderNv12Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainNv12Memcpy)->Unit(benchmark::kMicrosecond);

bool registerPairs()
{
    qputenv("OCUVI_VCAM_SHM_PREFIX",
            qgetenv("OCUVI_TEST_SHM_PREFIX") + "OcuviBench" + QByteArray::number(qint64(getpid())) + '_');
    // The writer runs on the virtual-camera thread beside the engine's NV12
    // conversion: its own share of a frame stays within 2 %.
    BenchRatio::registerPair(QStringLiteral("virtual camera writer overhead per frame vs one frame at %1 fps").arg(kFps),
                             QStringLiteral("BM_WriterFrameOverhead"),
                             QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                             BenchRatio::atMost(kWriterTarget, BenchRatio::Kind::Time));
    // A consumer reads each frame once: half a memcpy more at most, so the
    // slot protocol adds no second copy.
    BenchRatio::registerPair(QStringLiteral("virtual camera reader copy of 1080p NV12 vs plain memcpy"),
                             QStringLiteral("BM_ReaderNv12Copy"),
                             QStringLiteral("BM_PlainNv12Memcpy"),
                             BenchRatio::atMost(kReaderTarget, BenchRatio::Kind::Time));
    return true;
}

const bool registered = registerPairs();

} // namespace
