// Opening the storyboard editor, choosing a source and syncing content areas
// each describe the whole current scene on the interface thread. A scene of
// 6 content areas with 100 sources each (half videos whose files are gone,
// half 5-page documents without page pictures) against one 60 fps frame: the
// snapshot has to fit in a frame so the studio does not stutter.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int kAreas = 6;
const int kSources = 100;
const qint64 kFrameNanoseconds = 16000000;

// Removed at exit; the scene and coordinator stay with the application.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

struct SnapshotScene
{
    SnapshotScene()
    {
        EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
        model->addBlankScene(sceneId);
        for (int a = 0; a < kAreas; ++a) {
            ChannelData area;
            area.channelId = QStringLiteral("area%1").arg(a);
            area.name = area.channelId;
            area.type = 1;
            area.visible = true;
            for (int s = 0; s < kSources; ++s) {
                SourceData source;
                source.sourceId = QStringLiteral("a%1s%2").arg(a).arg(s);
                source.name = source.sourceId;
                if (s % 2 == 0) {
                    source.type = 3;
                    source.description = folder().filePath(source.sourceId + QStringLiteral(".mp4"));
                    coordinator.applyProbedDuration(source.sourceId, 5000);
                } else {
                    source.type = 6;
                    source.pageCount = 5;
                    source.contentFolder = folder().path();
                }
                area.sources << source;
            }
            area.sourceSel = area.sources.first().sourceId;
            model->addChannel(sceneId, area);
        }
        model->setCurrentSceneId(sceneId);
    }

    QString sceneId;
    CurrentSceneStoryboardCoordinator coordinator{nullptr, nullptr};
};

SnapshotScene &scene()
{
    static SnapshotScene *const built = new SnapshotScene;
    return *built;
}

void spin(qint64 nanoseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < nanoseconds) {
    }
}

void BM_SnapshotSixAreasOf100(benchmark::State &state)
{
    SnapshotScene &built = scene();
    CurrentSceneStoryboardSnapshot snapshot;
    CurrentSceneStoryboardDocument document;
    bool ok = true;
    for (auto _ : state)
        ok = built.coordinator.buildSceneSnapshot(snapshot, document) && ok;
    const int full = std::count_if(snapshot.channels.cbegin(), snapshot.channels.cend(),
                                   [](const CurrentSceneStoryboardChannel &c) { return c.sources.size() == kSources; });
    BenchRatio::check(ok && full == kAreas && built.coordinator.activeDurationProbeCount() == 0,
                      "every area and source described, no probe started");
}

void BM_FrameBudget60fps(benchmark::State &state)
{
    for (auto _ : state)
        spin(kFrameNanoseconds);
}

BENCHMARK(BM_SnapshotSixAreasOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBudget60fps)->Unit(benchmark::kMillisecond);

const bool registered = (BenchRatio::setApplicationFactory(benchWidgetApplication),
                         BenchRatio::registerPair(QStringLiteral("scene snapshot of 6 areas x 100 sources vs one frame at 60 fps"),
                                                  QStringLiteral("BM_SnapshotSixAreasOf100"),
                                                  QStringLiteral("BM_FrameBudget60fps"),
                                                  BenchRatio::atMost(1.0, BenchRatio::Kind::Time)),
                         true);

} // namespace
