// The channel hand-over (a 1080p picture into a channel through the facade and
// its result back out) against a deep copy of the same picture; and the CPU an
// idle channel costs the process, against the wall time it ran.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "vyoimage/OpenglImageManager.h"
#include "channel/ImageFilters.h"

#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QThread>

#include <ctime>

namespace {

QImage fullHdPicture()
{
    QImage picture(1920, 1080, QImage::Format_RGBA8888);
    picture.fill(QColor(40, 90, 160));
    return picture;
}

// Channels and their threads delete themselves on this thread once their
// loops have ended: a queued call first, then the deferred delete.
void pumpEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void waitDeleted(const QPointer<QThread> &thread, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (thread && !deadline.hasExpired()) {
        pumpEvents();
        QThread::msleep(1);
    }
}

void BM_ChannelHandOver(benchmark::State &state)
{
    OpenglImageManager *engine = OpenglImageManager::instance();
    const int scene = engine->genSceneFilters();
    const int channel = engine->genChannelFilters(scene, false);
    if (channel < 0) {
        state.SkipWithError("the engine made no channel");
        return;
    }
    const QImage picture = fullHdPicture();
    QImage result;
    engine->sendChannelFrame(scene, channel, picture, false, true, false);
    QDeadlineTimer firstResult(5000);
    while (!engine->getChannelFrame(scene, channel, result) && !firstResult.hasExpired())
        QThread::msleep(1);

    for (auto _ : state) {
        engine->sendChannelFrame(scene, channel, picture, false, true, false);
        engine->getChannelFrame(scene, channel, result);
        benchmark::DoNotOptimize(result.constBits());
    }
    engine->releaseScene(scene);
    pumpEvents();
}

void BM_DeepCopy(benchmark::State &state)
{
    const QImage picture = fullHdPicture();
    for (auto _ : state) {
        const QImage copy = picture.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
}

qint64 processCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct IdleRun
{
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

// One idle channel at 30 fps with a picture but no change pending; the
// benchmark thread sleeps meanwhile, so the process CPU is the channel's.
const IdleRun &idleRun()
{
    static const IdleRun run = [] {
        const unsigned long windowMs = BenchRatio::shortMode() ? 1000 : 10000;
        auto *channel = new ImageFilters(-1, -1, false);
        const QPointer<QThread> thread(channel->thread());
        channel->setFps(30);
        channel->setInputFrame(fullHdPicture(), false, false, false);
        // Channels of earlier runs finish, this one settles into its idle ticks.
        QDeadlineTimer settle(200);
        while (!settle.hasExpired()) {
            pumpEvents();
            QThread::msleep(5);
        }

        IdleRun measured;
        const qint64 cpuStart = processCpuNs();
        QElapsedTimer wall;
        wall.start();
        QThread::msleep(windowMs);
        measured.cpuSeconds = double(processCpuNs() - cpuStart) / 1e9;
        measured.wallSeconds = double(wall.nsecsElapsed()) / 1e9;

        channel->stop();
        channel->waitThreadStop();
        waitDeleted(thread);
        return measured;
    }();
    return run;
}

void BM_IdleChannelCpu(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(idleRun().cpuSeconds);
}

void BM_IdleChannelWall(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(idleRun().wallSeconds);
}

BENCHMARK(BM_ChannelHandOver);
BENCHMARK(BM_DeepCopy);
BENCHMARK(BM_IdleChannelCpu)->UseManualTime()->Iterations(1);
BENCHMARK(BM_IdleChannelWall)->UseManualTime()->Iterations(1);

const bool registered =
    (BenchRatio::setApplicationFactory(benchGuiApplication),
     // Pictures cross the facade by implicit sharing: a tenth of a copy at most
     // means no pixel is copied on the way in or out.
     BenchRatio::registerPair(QStringLiteral("channel hand-over vs deep copy of 1080p"),
                              QStringLiteral("BM_ChannelHandOver"), QStringLiteral("BM_DeepCopy"),
                              BenchRatio::atMost(0.1, BenchRatio::Kind::Time)),
     // Six idle channels a scene, five scenes: each may cost 1 % of a core.
     BenchRatio::registerPair(QStringLiteral("idle channel CPU vs wall time"),
                              QStringLiteral("BM_IdleChannelCpu/iterations:1/manual_time"),
                              QStringLiteral("BM_IdleChannelWall/iterations:1/manual_time"),
                              BenchRatio::atMost(0.01, BenchRatio::Kind::Time)),
     true);

} // namespace
