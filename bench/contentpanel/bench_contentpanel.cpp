// The content-area panel's costs that must stay flat: the studio's render
// trace while it is switched off, against the same work without it; the
// panel's build of a scene whose six areas hold a hundred sources each,
// against six areas of one source each, while the areas stay folded; and
// the GUI thread's busy time for the first pictures of a hundred tiles read
// through the thread pool, against the same hundred read on the GUI thread;
// and the source list above the tool bar, which builds every strip of every
// scene at once, for five scenes of six areas with a hundred photographs
// each, against one photograph each.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "InterleavedPair.h"
#include "studiodesk/channelmanager/ChannelContentWidget2.h"
#include "studiodesk/channelmanager/ChannelSourceWidget.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/SourceManagerWidget2.h"
#include "studiodesk/channelmanager/StackedContentWidget.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/contentmanager/ContentManagerWidget.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"
#include "studiodesk/UsingFileInfoManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThreadPool>

#include <ctime>
#include <memory>
#include <vector>

namespace {

const QString kScene = QStringLiteral("{bench-scene}");
const int kAreas = 6;

// A scenario of six areas with the given number of picture sources each,
// written into its own cache folder, and the stores over it.
struct PanelScenario
{
    explicit PanelScenario(int sourcesPerArea)
    {
        QJsonArray channels;
        for (int area = 0; area < kAreas; ++area) {
            QJsonArray sources;
            for (int i = 0; i < sourcesPerArea; ++i) {
                sources.append(QJsonObject{{"sourceId", QStringLiteral("{s-%1-%2}").arg(area).arg(i)},
                                           {"type", "0"},
                                           {"fileType", 5},
                                           {"name", QStringLiteral("picture %1").arg(i)},
                                           {"ext", "png"}});
            }
            channels.append(QJsonObject{{"channelId", QStringLiteral("{area-%1}").arg(area)},
                                        {"name", QStringLiteral("Area %1").arg(area)},
                                        {"type", area + 1 == kAreas ? "0" : "3"},
                                        {"visible", true},
                                        {"sourceSel", QStringLiteral("{s-%1-0}").arg(area)},
                                        {"sources", sources}});
        }
        const QJsonObject scene{{"sceneId", kScene}, {"name", "Scene"}, {"channelSel", 0}, {"channels", channels}};
        const QJsonObject root{{"scenario", QJsonObject{{"currentScene", kScene}, {"scenes", QJsonArray{scene}}}}};
        QFile file(folder.filePath("scenarioinfo.ini"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(root).toJson());
        file.close();
        const QString path = folder.path();
        files = std::make_unique<UsingFileInfoManager>([path] { return path; });
        store = std::make_unique<EpisodeInfoManager>([path] { return path; }, files.get());
    }

    QTemporaryDir folder;
    std::unique_ptr<UsingFileInfoManager> files;
    std::unique_ptr<EpisodeInfoManager> store;
};

const int kTilePictures = 100;

struct Fixture
{
    QTemporaryDir home;
    std::unique_ptr<PanelScenario> large;
    std::unique_ptr<PanelScenario> small;
    // Photographs of 1920 x 1080, one a tile.
    QStringList pictures;
};

QStringList writeTilePictures(const QString &folder)
{
    QStringList paths;
    QImage photo(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 7 + y) & 0xff, (y * 3 + (x ^ y)) & 0xff, ((x * y) >> 6) & 0xff);
    }
    for (int i = 0; i < kTilePictures; ++i) {
        const QString path = QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i);
        photo.save(path, "JPG", 90);
        paths << path;
    }
    return paths;
}

Fixture *g_fixture = nullptr;

// Made once, after the application; gone before it. The home has no
// "settings.ini", so the trace is off.
Fixture &fixture()
{
    if (g_fixture)
        return *g_fixture;
    g_fixture = new Fixture;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        qputenv(name, QFile::encodeName(g_fixture->home.path()));
    g_fixture->large = std::make_unique<PanelScenario>(100);
    g_fixture->small = std::make_unique<PanelScenario>(1);
    qAddPostRoutine([] {
        delete g_fixture;
        g_fixture = nullptr;
    });
    return *g_fixture;
}

// A small piece of picture work, the kind of body a traced stage has.
quint32 stageWork(const QImage &picture, int round)
{
    quint32 sum = quint32(round);
    for (int i = 0; i < 256; ++i)
        sum = sum * 31u + picture.pixel(i % picture.width(), (i / 8) % picture.height());
    return sum;
}

QImage workPicture()
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(0xff336699u);
    return picture;
}

// Both sides in alternating rounds of 2,000 stages: a switched-off scope
// costs a few nanoseconds against the stage's microsecond, well under the
// machine's drift between two runs of their own.
const InterleavedPair::Times &traceTimes()
{
    static const InterleavedPair::Times times = [] {
        fixture();
        const QImage picture = workPicture();
        int round = 0;
        quint32 sum = 0;
        const auto nothing = [] {};
        const InterleavedPair::Times measured = InterleavedPair::measure(
            100, 2000, nothing,
            [&] {
                const OcuviRenderLog::Scope trace("content.paint", &picture, -1, -1);
                trace.mark("containers", round);
                trace.image("input", picture);
                sum += stageWork(picture, ++round);
            },
            nothing, [&] { sum += stageWork(picture, ++round); });
        benchmark::DoNotOptimize(sum);
        return measured;
    }();
    return times;
}

void BM_TraceOffScopes(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), traceTimes().subject, "s");
    BenchRatio::check(!OcuviRenderLog::enabled(), QStringLiteral("the trace is off"));
}

void BM_TraceOffBare(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), traceTimes().reference, "s");
}

void buildPanel(benchmark::State &state, PanelScenario &scenario)
{
    bool folded = true;
    for (auto _ : state) {
        ContentManagerWidget panel(scenario.store.get(), nullptr);
        for (const ContentContainerWidget *area : panel.containers())
            folded = folded && !area->isSourcesLoaded() && area->contentItems().isEmpty();
        benchmark::DoNotOptimize(panel.containers().size());
    }
    BenchRatio::check(folded, QStringLiteral("folded areas build no tiles"));
}

void BM_PanelBuild6x100(benchmark::State &state)
{
    buildPanel(state, *fixture().large);
}

void BM_PanelBuild6x1(benchmark::State &state)
{
    buildPanel(state, *fixture().small);
}

double guiThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// handedOver: each node was given its path, which is cheap to ask; else
// each shows a picture.
bool allShown(const std::vector<CustomImageNodeWidget *> &nodes, bool handedOver)
{
    for (const CustomImageNodeWidget *node : nodes) {
        if (handedOver ? node->imagePath().isEmpty() : node->currentImage().isNull())
            return false;
    }
    return true;
}

// A hundred picture tiles until each shows its picture, the GUI thread's
// own time only (waiting for the pool costs it nothing). onGuiThread reads
// every picture there as well, as a tile without the pool would.
void buildTiles(benchmark::State &state, bool onGuiThread)
{
    Fixture &data = fixture();
    // Written when first needed, so the other pairs run without the disk's work.
    if (data.pictures.isEmpty())
        data.pictures = writeTilePictures(data.home.path());
    PanelScenario &scenario = *data.small;
    bool shown = true;
    for (auto _ : state) {
        QWidget host;
        std::vector<CustomImageNodeWidget *> nodes;
        const double start = guiThreadSeconds();
        for (int i = 0; i < kTilePictures; ++i) {
            SourceData source;
            source.sourceId = QStringLiteral("{tile-%1}").arg(i);
            source.type = 0;
            source.fileType = 5;
            source.description = data.pictures.at(i);
            auto *tile = new ContentItemWidget(kScene, QStringLiteral("{area-0}"), source, scenario.store.get(), &host);
            auto *node = tile->findChild<CustomImageNodeWidget *>(QStringLiteral("thumbNode"));
            if (onGuiThread)
                node->setImagePath(source.description);
            nodes.push_back(node);
        }
        // The loop sleeps between hand-overs; a guard of a minute against a
        // picture that never comes.
        QEventLoop loop;
        QTimer poll;
        QElapsedTimer waited;
        waited.start();
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (allShown(nodes, true) || waited.elapsed() > 60000)
                loop.quit();
        });
        poll.start(20);
        if (!allShown(nodes, true))
            loop.exec();
        state.SetIterationTime(guiThreadSeconds() - start);
        shown = shown && allShown(nodes, false);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    BenchRatio::check(shown, QStringLiteral("every tile shows its picture"));
}

const int kListScenes = 5;

// Scenes of six areas with `perArea` photographs each, for the studio store
// the strips read; the photographs are the tile pictures on disk.
ScenarioData listScenario(int perArea, const QStringList &photos)
{
    ScenarioData scenario;
    for (int scene = 0; scene < kListScenes; ++scene) {
        SceneData data;
        data.sceneId = QStringLiteral("{list-scene-%1}").arg(scene);
        data.name = QStringLiteral("Scene %1").arg(scene);
        for (int area = 0; area < kAreas; ++area) {
            ChannelData channel;
            channel.channelId = QStringLiteral("{list-%1-%2}").arg(scene).arg(area);
            channel.name = QStringLiteral("Area %1").arg(area);
            channel.type = area + 1 == kAreas ? 0 : 3;
            channel.visible = true;
            for (int i = 0; i < perArea; ++i) {
                SourceData source;
                source.sourceId = QStringLiteral("{list-%1-%2-%3}").arg(scene).arg(area).arg(i);
                source.type = 0;
                source.fileType = 5;
                source.name = QStringLiteral("photo %1").arg(i);
                source.ext = QStringLiteral("jpg");
                source.description = photos.at(i % photos.size());
                channel.sources.append(source);
            }
            channel.sourceSel = channel.sources.first().sourceId;
            data.channels.append(channel);
        }
        scenario.scenes.append(data);
    }
    scenario.currentScene = scenario.scenes.first().sceneId;
    return scenario;
}

int stripTiles(const SourceManagerWidget2 &list)
{
    int tiles = 0;
    for (int scene = 0; scene < kListScenes; ++scene) {
        const StackedContentWidget *stack = list.stack(QStringLiteral("{list-scene-%1}").arg(scene));
        for (int area = 0; stack && area < kAreas; ++area) {
            const ChannelContentWidget2 *panel = stack->panel(QStringLiteral("{list-%1-%2}").arg(scene).arg(area));
            tiles += panel ? panel->findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget"))->sourceItems().size() : 0;
        }
    }
    return tiles;
}

void buildSourceList(benchmark::State &state, int perArea)
{
    Fixture &data = fixture();
    if (data.pictures.isEmpty())
        data.pictures = writeTilePictures(data.home.path());
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const ScenarioData saved = *store->scenarioData();
    *store->scenarioData() = listScenario(perArea, data.pictures);
    bool complete = true;
    for (auto _ : state) {
        SourceManagerWidget2 list(nullptr);
        complete = complete && stripTiles(list) == kListScenes * kAreas * perArea;
    }
    store->flushSaves();
    *store->scenarioData() = saved;
    BenchRatio::check(complete, QStringLiteral("every strip holds its area's tiles"));
}

void BM_SourceList5x6x100(benchmark::State &state)
{
    buildSourceList(state, 100);
}

void BM_SourceList5x6x1(benchmark::State &state)
{
    buildSourceList(state, 1);
}

void BM_TilePicturesThroughPool(benchmark::State &state)
{
    buildTiles(state, false);
}

void BM_TilePicturesOnGuiThread(benchmark::State &state)
{
    buildTiles(state, true);
}

BENCHMARK(BM_TilePicturesThroughPool)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TilePicturesOnGuiThread)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceOffScopes)->UseManualTime()->Iterations(1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TraceOffBare)->UseManualTime()->Iterations(1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PanelBuild6x100);
BENCHMARK(BM_PanelBuild6x1);
BENCHMARK(BM_SourceList5x6x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SourceList5x6x1)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // A switched-off scope is one read of a cached number: the stage's own
     // work must not notice it.
     BenchRatio::registerPair(QStringLiteral("render trace off vs no trace"),
                              QStringLiteral("BM_TraceOffScopes/iterations:1/manual_time"),
                              QStringLiteral("BM_TraceOffBare/iterations:1/manual_time"),
                              BenchRatio::atMost(1.05, BenchRatio::Kind::Time)),
     // Folded areas build no tiles, so a hundred sources an area cost only the
     // reading of their records.
     BenchRatio::registerPair(QStringLiteral("panel build 6x100 vs 6x1 folded"),
                              QStringLiteral("BM_PanelBuild6x100"), QStringLiteral("BM_PanelBuild6x1"),
                              BenchRatio::atMost(1.5, BenchRatio::Kind::Time)),
     // The pool exists so that reading pictures leaves the GUI thread free.
     BenchRatio::registerPair(QStringLiteral("first pictures of 100 tiles through the pool vs on the GUI thread"),
                              QStringLiteral("BM_TilePicturesThroughPool/manual_time"),
                              QStringLiteral("BM_TilePicturesOnGuiThread/manual_time"),
                              BenchRatio::atMost(0.2, BenchRatio::Kind::Time)),
     // Strips of hidden scenes are built at start too: a tile keeps its
     // picture's path and reads it when first shown.
     BenchRatio::registerPair(QStringLiteral("source list 5x6x100 vs 5x6x1"), QStringLiteral("BM_SourceList5x6x100"),
                              QStringLiteral("BM_SourceList5x6x1"), BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     true);

} // namespace
