// The studio's scene loop end to end, through the engine facade: one scene of
// three 720p channels merged into 1080p at 15 fps, the NV12 and recording
// outputs on. The main thread ticks like the studio's canvas (each channel's
// frame in, the merge request, the merge of that request out, waited for
// three quarters of a tick at most); a second thread fetches the outputs
// like the virtual camera and the recorder, the camera copying the shared
// NV12 frame into its own buffer after the fetch. Each result is set against
// the studio's own budget: the merge rate against the configured rate, the age
// of the fetched picture against 2 ticks, the longest fetch against 5 ms and
// the resident memory late in the run against early on.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "platform/LargeAllocationPolicy.h"
#include "vyoimage/SharedNv12Frame.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/VyoImageTypes.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kFps = 15;
constexpr int kTickMs = 1000 / kFps;
constexpr int kChannels = 3;
const QSize kLayer(1280, 720);
const QSize kScene(1920, 1080);
const QColor kBackground(30, 30, 30);

constexpr int kAgeBudgetTicks = 2;
constexpr double kCallBudgetMs = 5;

// The first fully stamped merge may take a while (contexts, shaders); then
// the loop settles for a second before anything counts.
constexpr int kFirstMergeTicks = 10 * kFps;
constexpr int kSettleTicks = kFps;

// The frame number goes into the top band of each channel picture: 16 bits,
// then their complements, as black and white blocks wide enough to come
// through the merge's scaling intact.
constexpr int kStampBits = 16;
constexpr int kStampBlocks = 2 * kStampBits;
constexpr int kStampRows = 40;
constexpr int kDark = 64;
constexpr int kLight = 192;

struct Schedule
{
    int measuredTicks;   // end-to-end window, after the settling
    int earlyMemoryTick;
    int lateMemoryTick;
};

Schedule schedule()
{
    if (BenchRatio::shortMode())
        return {3 * kFps, 60, 300};
    return {20 * kFps, 300, 3000};
}

// A camera-like picture, each channel its own colours.
QImage channelPicture(int index)
{
    QImage picture(kLayer, QImage::Format_RGBA8888);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, kLayer.width(), kLayer.height());
    gradient.setColorAt(0, QColor::fromHsv(index * 80 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((index * 80 + 120) % 360, 180, 90));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// Channel 0 fills the scene; the others are 16:9 tiles below the stamp band,
// so every layer's area is exactly where its picture lands.
QRect layerArea(int index)
{
    if (index == 0)
        return QRect(QPoint(0, 0), kScene);
    return QRect(index == 1 ? 40 : 1240, 680, 640, 360);
}

// A fresh picture per tick, as a camera delivers.
QImage stampedFrame(const QImage &base, int frame)
{
    QImage picture = base.copy();
    QPainter painter(&picture);
    const int block = kLayer.width() / kStampBlocks;
    for (int bit = 0; bit < kStampBits; ++bit) {
        const bool set = (frame >> bit) & 1;
        painter.fillRect(bit * block, 0, block, kStampRows, set ? Qt::white : Qt::black);
        painter.fillRect((kStampBits + bit) * block, 0, block, kStampRows, set ? Qt::black : Qt::white);
    }
    return picture;
}

// 0 or 1 for a clean black or white block centre, -1 otherwise.
int stampBlock(const QImage &merged, const QRect &area, int block)
{
    const double scale = double(area.width()) / kLayer.width();
    const int blockWidth = kLayer.width() / kStampBlocks;
    const int x = area.left() + int((block + 0.5) * blockWidth * scale);
    const int y = area.top() + int(kStampRows * scale / 2);
    const int grey = qGray(merged.pixel(x, y));
    if (grey < kDark)
        return 0;
    if (grey > kLight)
        return 1;
    return -1;
}

// The frame number a layer of the merged picture shows; -1 when its band is
// no clean stamp (the channel has not been merged yet, or a torn picture).
int readStamp(const QImage &merged, const QRect &area)
{
    int frame = 0;
    for (int bit = 0; bit < kStampBits; ++bit) {
        const int value = stampBlock(merged, area, bit);
        const int complement = stampBlock(merged, area, kStampBits + bit);
        if (value < 0 || complement < 0 || value == complement)
            return -1;
        frame |= value << bit;
    }
    return frame;
}


double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The virtual camera and the recorder on a thread of their own. The camera
// serves 30 fps clients, so it fetches at twice the studio rate, which also
// lets it see every recording picture the scene publishes.
class OutputReader
{
public:
    explicit OutputReader(int scene)
        : m_scene(scene)
        , m_nv12(size_t(kScene.width()) * kScene.height() * 3 / 2)
        , m_thread([this] { run(); })
    {
    }
    ~OutputReader() { finish(); }

    void setMeasuring(bool measuring) { m_measuring = measuring; }
    void finish()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    // Read after finish().
    double longestYuvMs() const { return m_longestYuvMs; }
    double longestCopyMs() const { return m_longestCopyMs; }
    double longestBgrMs() const { return m_longestBgrMs; }
    int newRecordings() const { return m_newRecordings; }

private:
    void run()
    {
        OpenglImageManager *engine = OpenglImageManager::instance();
        const auto period = std::chrono::milliseconds(kTickMs / 2);
        auto next = std::chrono::steady_clock::now();
        qint64 lastRecording = 0;
        while (!m_stop) {
            QElapsedTimer call;
            call.start();
            const std::shared_ptr<const SharedNv12Frame> frame = engine->yuvFrame(m_scene);
            const double yuvMs = elapsedMs(call);
            call.restart();
            if (frame)
                frame->copyTo(m_nv12.data(), kScene.width(), kScene.height());
            const double copyMs = elapsedMs(call);
            QImage recording;
            call.restart();
            const bool recorded = engine->getOutputBgr(m_scene, recording);
            const double bgrMs = elapsedMs(call);
            const bool fresh = recorded && recording.cacheKey() != lastRecording;
            if (recorded)
                lastRecording = recording.cacheKey();
            if (m_measuring) {
                m_longestYuvMs = std::max(m_longestYuvMs, yuvMs);
                m_longestCopyMs = std::max(m_longestCopyMs, copyMs);
                m_longestBgrMs = std::max(m_longestBgrMs, bgrMs);
                m_newRecordings += fresh ? 1 : 0;
            }
            next += period;
            std::this_thread::sleep_until(next);
        }
    }

    const int m_scene;
    std::vector<uchar> m_nv12;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_measuring{false};
    double m_longestYuvMs = 0;
    double m_longestCopyMs = 0;
    double m_longestBgrMs = 0;
    int m_newRecordings = 0;
    std::thread m_thread;   // last: starts once the rest is built
};

struct SessionResult
{
    QString error;
    double mergesPerSecond = 0;
    int longestAgeTicks = 0;
    double meanAgeTicks = 0;
    int unreadableStamps = 0;
    double longestMergeFetchMs = 0;
    double longestBgrMs = 0;
    double longestYuvMs = 0;
    double longestYuvCopyMs = 0;
    double earlyMemoryMib = 0;
    double lateMemoryMib = 0;
};

// The studio's side of the loop: one tick per timer shot on this thread.
class StudioLoop
{
public:
    StudioLoop(int scene, const QList<int> &channels, const Schedule &plan)
        : m_engine(OpenglImageManager::instance())
        , m_scene(scene)
        , m_channels(channels)
        , m_plan(plan)
        , m_outputs(scene)
    {
        for (int i = 0; i < channels.size(); ++i) {
            m_pictures.append(channelPicture(i));
            m_layers.append({channels[i], layerArea(i), 0.0});
        }
    }

    SessionResult run()
    {
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            if (!tick())
                loop.quit();
        });
        timer.start(kTickMs);
        loop.exec();
        m_outputs.finish();
        m_result.longestYuvMs = m_outputs.longestYuvMs();
        m_result.longestYuvCopyMs = m_outputs.longestCopyMs();
        m_result.longestBgrMs = m_outputs.longestBgrMs();
        if (m_windowSeconds > 0)
            m_result.mergesPerSecond = m_outputs.newRecordings() / m_windowSeconds;
        return m_result;
    }

private:
    // False once the run is over.
    bool tick()
    {
        ++m_tick;
        for (int i = 0; i < m_channels.size(); ++i)
            m_engine->sendChannelFrame(m_scene, m_channels[i], stampedFrame(m_pictures[i], m_tick), false, true,
                                       false);
        m_engine->mergeImages(m_scene, m_layers, kScene.width(), kScene.height(), kBackground, QImage(), QImage());
        QImage merged;
        m_engine->waitMergeImg(m_scene, merged, kTickMs * 3 / 4);
        // The plain fetch, as the interface thread makes it, never waits.
        QElapsedTimer call;
        call.start();
        QImage published;
        m_engine->getMergeImg(m_scene, published);
        const double fetchMs = elapsedMs(call);

        sampleMemory();
        if (m_windowStart < 0)
            return awaitFirstStamps(merged);
        if (m_tick == m_windowStart)
            openWindow();
        if (m_tick >= m_windowStart && m_tick < m_windowEnd)
            measure(merged, fetchMs);
        if (m_tick == m_windowEnd)
            closeWindow();
        return m_tick < std::max(m_windowEnd, m_plan.lateMemoryTick);
    }

    bool awaitFirstStamps(const QImage &merged)
    {
        if (!merged.isNull() && unreadableLayers(merged) == 0) {
            m_windowStart = m_tick + kSettleTicks;
            m_windowEnd = m_windowStart + m_plan.measuredTicks;
            return true;
        }
        if (m_tick < kFirstMergeTicks)
            return true;
        m_result.error = QStringLiteral("no merged picture showed every channel within %1 ticks").arg(m_tick);
        return false;
    }

    int unreadableLayers(const QImage &merged) const
    {
        int unreadable = 0;
        for (const _channel_merge_param &layer : m_layers)
            unreadable += readStamp(merged, layer.area) < 0 ? 1 : 0;
        return unreadable;
    }

    void openWindow()
    {
        m_outputs.setMeasuring(true);
        m_window.start();
    }

    void measure(const QImage &merged, double fetchMs)
    {
        m_result.longestMergeFetchMs = std::max(m_result.longestMergeFetchMs, fetchMs);
        if (merged.isNull()) {
            m_result.unreadableStamps += m_layers.size();
            return;
        }
        for (const _channel_merge_param &layer : m_layers) {
            const int frame = readStamp(merged, layer.area);
            if (frame < 0)
                ++m_result.unreadableStamps;
            else
                countAge(m_tick - frame);
        }
    }

    void countAge(int ticks)
    {
        m_result.longestAgeTicks = std::max(m_result.longestAgeTicks, ticks);
        m_ageSum += ticks;
        ++m_ageCount;
    }

    void closeWindow()
    {
        m_result.meanAgeTicks = m_ageCount > 0 ? double(m_ageSum) / m_ageCount : 0;
        m_outputs.setMeasuring(false);
        m_windowSeconds = double(m_window.nsecsElapsed()) / 1e9;
    }

    void sampleMemory()
    {
        if (m_tick == m_plan.earlyMemoryTick)
            m_result.earlyMemoryMib = BenchRatio::residentMib();
        if (m_tick == m_plan.lateMemoryTick)
            m_result.lateMemoryMib = BenchRatio::residentMib();
    }

    OpenglImageManager *const m_engine;
    const int m_scene;
    const QList<int> m_channels;
    const Schedule m_plan;
    QList<QImage> m_pictures;
    QList<_channel_merge_param> m_layers;
    OutputReader m_outputs;
    QElapsedTimer m_window;
    double m_windowSeconds = 0;
    SessionResult m_result;
    int m_tick = 0;
    int m_windowStart = -1;
    int m_windowEnd = -1;
    qint64 m_ageSum = 0;
    int m_ageCount = 0;
};

SessionResult runSession()
{
    OpenglImageManager *engine = OpenglImageManager::instance();
    if (!engine->checkIsOpenGLSupport())
        return {QStringLiteral("no OpenGL")};
    const int scene = engine->genSceneFilters();
    QList<int> channels;
    for (int i = 0; i < kChannels; ++i)
        channels.append(engine->genChannelFilters(scene, true));
    if (scene < 0 || channels.contains(-1)) {
        engine->releaseScene(scene);
        return {QStringLiteral("the engine made no scene or channel")};
    }
    engine->initImageParam(scene, true, 0, kFps, true, false);
    engine->startGenRecordFrame(scene, true, false);
    engine->transBgr2Yuv(scene, kScene.width(), kScene.height(), OUT_NV12);

    SessionResult result;
    {
        StudioLoop studio(scene, channels, schedule());
        result = studio.run();
    }
    engine->releaseScene(scene);
    settleReleasedThreads();
    return result;
}

const SessionResult &session()
{
    static const SessionResult result = runSession();
    return result;
}

// The correctness of the run is held in every run; its times and memory are
// targets of the ratios.
void checkRun(const SessionResult &result)
{
    BenchRatio::check(result.error.isEmpty(), QStringLiteral("the scene loop ran: %1").arg(result.error));
    BenchRatio::check(result.unreadableStamps == 0,
                      QStringLiteral("every fetched layer shows its frame number (%1 unreadable)")
                          .arg(result.unreadableStamps));
}

// The run happens once, in the first benchmark; every benchmark reports one
// of its values as its iteration time, and as a counter in its own unit.
bool reportValue(benchmark::State &state, double value, const char *unit)
{
    const SessionResult &result = session();
    static const bool checked = (checkRun(result), true);
    Q_UNUSED(checked)
    if (!result.error.isEmpty()) {
        state.SkipWithError(qPrintable(result.error));
        return false;
    }
    for (auto _ : state)
        state.SetIterationTime(value);
    state.counters[unit] = value;
    return true;
}

void BM_SceneMergeRate(benchmark::State &state)
{
    reportValue(state, session().mergesPerSecond, "per_second");
}

void BM_ConfiguredRate(benchmark::State &state)
{
    reportValue(state, kFps, "per_second");
}

void BM_LongestFetchAge(benchmark::State &state)
{
    if (!reportValue(state, session().longestAgeTicks, "ticks"))
        return;
    state.counters["mean_ticks"] = session().meanAgeTicks;
    state.counters["unreadable_stamps"] = session().unreadableStamps;
}

void BM_AgeBudget(benchmark::State &state)
{
    reportValue(state, kAgeBudgetTicks, "ticks");
}

void BM_LongestGetMergeImg(benchmark::State &state)
{
    reportValue(state, session().longestMergeFetchMs / 1000, "seconds");
}

void BM_LongestGetOutputBgr(benchmark::State &state)
{
    reportValue(state, session().longestBgrMs / 1000, "seconds");
}

// The camera's own copy out of the shared frame is shown beside the fetch.
void BM_LongestYuvFrame(benchmark::State &state)
{
    if (reportValue(state, session().longestYuvMs / 1000, "seconds"))
        state.counters["longest_copy_ms"] = session().longestYuvCopyMs;
}

void BM_CallBudget(benchmark::State &state)
{
    reportValue(state, kCallBudgetMs / 1000, "seconds");
}

void BM_LateResidentMemory(benchmark::State &state)
{
    reportValue(state, session().lateMemoryMib, "MiB");
}

void BM_EarlyResidentMemory(benchmark::State &state)
{
    reportValue(state, session().earlyMemoryMib, "MiB");
}

BENCHMARK(BM_SceneMergeRate)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ConfiguredRate)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LongestFetchAge)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AgeBudget)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LongestGetMergeImg)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestGetOutputBgr)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestYuvFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallBudget)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateResidentMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EarlyResidentMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

// The engine's memory as in the studio, whose start installs this policy:
// without it a loaded machine's allocation contention opens arena after
// arena, and the resident memory grows with the load, not the engine.
QCoreApplication *studioGuiApplication(int &argc, char **argv)
{
    LargeAllocationPolicy::install();
    return benchGuiApplication(argc, argv);
}

bool registerPairs()
{
    BenchRatio::setApplicationFactory(studioGuiApplication);
    const Schedule plan = schedule();
    // A tenth of the ticks may be lost to a loaded machine, no more, or the
    // preview visibly stutters.
    BenchRatio::registerPair(QStringLiteral("scene merges per second vs the configured %1").arg(kFps),
                             manual("BM_SceneMergeRate"), manual("BM_ConfiguredRate"),
                             BenchRatio::atLeast(0.9, BenchRatio::Kind::Time));
    // The preview shows the merge of its own tick, or of the one before when
    // a merge takes longer; never older than two.
    BenchRatio::registerPair(QStringLiteral("ticks old of the fetched merge, longest vs %1").arg(kAgeBudgetTicks),
                             manual("BM_LongestFetchAge"), manual("BM_AgeBudget"),
                             BenchRatio::atMost(1, BenchRatio::Kind::Time));
    // Callers on the interface, camera and recorder threads never wait for
    // the GPU: each fetch takes a published picture within its budget.
    const std::pair<const char *, const char *> calls[] = {{"getMergeImg", "BM_LongestGetMergeImg"},
                                                           {"getOutputBgr", "BM_LongestGetOutputBgr"},
                                                           {"yuvFrame", "BM_LongestYuvFrame"}};
    for (const auto &call : calls) {
        BenchRatio::registerPair(QStringLiteral("longest %1 vs %2 ms").arg(QLatin1String(call.first)).arg(kCallBudgetMs),
                                 manual(call.second), manual("BM_CallBudget"),
                                 BenchRatio::atMost(1, BenchRatio::Kind::Time));
    }
    // A loop that runs for hours holds its memory: 5 % of settling at most,
    // held in every run because it does not depend on the machine's load.
    BenchRatio::registerPair(QStringLiteral("resident memory after %1 ticks vs after %2")
                                 .arg(plan.lateMemoryTick)
                                 .arg(plan.earlyMemoryTick),
                             manual("BM_LateResidentMemory"), manual("BM_EarlyResidentMemory"),
                             BenchRatio::atMost(1.05, BenchRatio::Kind::Correctness));
    return true;
}

const bool registered = registerPairs();

} // namespace
