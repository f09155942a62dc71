// Saving the largest scenario the studio lets a user build (5 scenes of 6
// channels of 100 sources, every file source a file in use of its own) to
// disk, against one frame interval at 30 fps.
//
// Both are CPU time of the process: the whole save to disk (the copy of the
// scenario handed to the writer thread, and that thread building, writing,
// flushing and renaming the document, waited for), and a spin that runs
// until the main thread has used 1/30 s, in the same run. Wall time would
// add whatever else the machine runs to the save and not to a reference of
// the same clock, so one busy run read a full frame where the save itself
// took a third of one.
#include "BenchRatio.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/UsingFileInfoManager.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include <time.h>

namespace {

const int kScenes = 5;
const int kChannels = 6;
const int kSources = 100;
const double kFrameSeconds = 1.0 / 30;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

SourceData fileSource(const QString &folder, int index)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = index % 2 ? 6 : 0;
    source.name = QStringLiteral("Quarterly review slide deck %1").arg(index);
    source.ext = index % 2 ? QStringLiteral("pptx") : QStringLiteral("png");
    source.md5 = QStringLiteral("%1").arg(index, 32, 16, QLatin1Char('0'));
    source.contentFolder = folder + QStringLiteral("/channelcontent/") + source.md5;
    source.description = source.contentFolder + QStringLiteral("/Quarterly review slide deck.") + source.ext;
    source.pageCount = index % 2 ? 24 : 0;
    source.fileType = index % 2 ? 1 : 5;
    source.currentPage = 3;
    source.mediaPosition = 123456;
    return source;
}

// The store on a throw-away cache folder, filled to the limits.
struct LargestScenario
{
    LargestScenario()
    {
        const QString folder = dir.path();
        const CacheDirSource source = [folder] { return folder; };
        files.reset(new UsingFileInfoManager(source));
        store.reset(new EpisodeInfoManager(source, files.get()));
        ScenarioData &scenario = *store->scenarioData();
        scenario.scenes.clear();
        int file = 0;
        for (int s = 0; s < kScenes; ++s) {
            SceneData scene;
            scene.sceneId = ScenarioIds::create();
            scene.name = QStringLiteral("Scene %1").arg(s + 1);
            scene.thumb = folder + QStringLiteral("/sceneThumbs/") + scene.sceneId + QStringLiteral(".png");
            for (int c = 0; c < kChannels; ++c) {
                ChannelData channel;
                channel.channelId = ScenarioIds::create();
                channel.name = QStringLiteral("Channel %1").arg(c + 1);
                channel.type = c == kChannels - 1 ? 0 : 3;
                channel.visible = true;
                channel.geometry = QRectF(62.5, 62.25, 710.125, 411.0625);
                for (int i = 0; i < kSources; ++i) {
                    const SourceData added = fileSource(folder, ++file);
                    channel.sources.append(added);
                    files->addUsingFileInfo({added.md5, added.name, added.ext, added.description, added.pageCount,
                                             added.fileType, added.contentFolder});
                }
                channel.sourceSel = channel.sources.first().sourceId;
                scene.channels.append(channel);
            }
            scenario.scenes.append(scene);
        }
        scenario.currentScene = scenario.scenes.first().sceneId;
    }

    QTemporaryDir dir;
    std::unique_ptr<UsingFileInfoManager> files;
    std::unique_ptr<EpisodeInfoManager> store;
};

void BM_SaveLargestScenario(benchmark::State &state)
{
    LargestScenario scenario;
    if (!scenario.dir.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        const double start = BenchRatio::processCpuSeconds();
        scenario.store->saveScenarioInfoToFile();
        scenario.store->flushSaves();
        state.SetIterationTime(BenchRatio::processCpuSeconds() - start);
    }
    BenchRatio::check(QFileInfo(scenario.dir.filePath(QStringLiteral("scenarioinfo.ini"))).size() > 0,
                      QStringLiteral("the saved scenario is on disk"));
}

void BM_FrameInterval30fps(benchmark::State &state)
{
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        double used = 0;
        while (used < kFrameSeconds)
            used = threadCpuSeconds() - start;
        state.SetIterationTime(used);
    }
}

BENCHMARK(BM_SaveLargestScenario)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInterval30fps)->UseManualTime()->Unit(benchmark::kMillisecond);

// A save takes the main thread between ticks and the writer thread beside
// them: half a frame for the whole of it at most, so a save never takes the
// CPU a preview frame needs.
const bool registered =
    (BenchRatio::registerPair(QStringLiteral("scenario save of 5x6x100 sources vs one frame at 30 fps"),
                              QStringLiteral("BM_SaveLargestScenario/manual_time"),
                              QStringLiteral("BM_FrameInterval30fps/manual_time"),
                              BenchRatio::atMost(0.5, BenchRatio::Kind::Time)),
     true);

} // namespace
