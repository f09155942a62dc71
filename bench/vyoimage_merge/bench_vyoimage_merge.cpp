// One scene merge on the GPU (1, 3 or 6 layers of 1280 x 720 into a 1920 x
// 1080 scene, then the read-back of the 32-bit picture the scene publishes)
// against QPainter composing the same layers into a 32-bit picture on the CPU.
// Every merge gets a new picture in every layer, as cameras and videos give
// them, so uploads and reductions are paid each time; the layers come
// opaque (RGB32, as a camera delivers them) or with alpha. Held in wall time
// and in the process's CPU time, which counts the software renderer's own
// threads. The two sides merge in turn, merge by merge, and each side's
// figure is the median of its merges, so a shared machine's load weighs on
// both alike and a merge the machine held up does not decide the pair.
//
// Under Mesa's software renderer the engine composes unrotated picture
// layers with QPainter itself; two more kinds of scene take its GL
// composition: tiles turned in their areas (a rotated layer is drawn on the
// GPU), against QPainter turning them alike, and channels that publish
// their pictures as shared textures from their own GL workers, which the
// merge samples directly, against QPainter composing the same pictures
// from memory. The channels' passes that put each new picture into its
// texture run before each merge, untimed, as on the channels' own threads.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "InterleavedPair.h"
#include "vyoimage/VyoImageTypes.h"
#include "gl/GlShareLock.h"
#include "gl/OpenglChannelWorker.h"
#include "gl/OpenglFileMerger.h"
#include "gl/TextureBuffer.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QReadWriteLock>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>


namespace {

const QSize kScene(1920, 1080);
const QSize kLayer(1280, 720);
const QColor kBackground(30, 30, 30);
// Pictures per layer handed out in turn: each merge gets one it has not
// drawn last.
constexpr int kPicturesPerLayer = 3;
// How far the turned tiles are turned, in degrees.
constexpr double kTileTurn = 12.0;

// Where the layers' pixels come from and how they lie: pictures in memory,
// pictures with the tiles turned, or the channels' shared textures.
enum class Layers { Pictures = 0, TurnedTiles = 1, SharedTextures = 2 };

Layers layersOf(const benchmark::State &state)
{
    return Layers(state.range(2));
}

// A camera-like picture: a gradient with some structure, each its own.
QImage layerPicture(int index, bool opaque)
{
    QImage picture(kLayer, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, kLayer.width(), kLayer.height());
    gradient.setColorAt(0, QColor::fromHsv(index * 50 % 360, 200, 220, opaque ? 255 : 200));
    gradient.setColorAt(1, QColor::fromHsv((index * 50 + 120) % 360, 180, 90, opaque ? 255 : 160));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    for (int x = index % 40; x < kLayer.width(); x += 40)
        painter.drawLine(x, 0, kLayer.width() - x, kLayer.height());
    return picture;
}

// The first layer fills the scene, the others are picture-in-picture tiles.
QRect layerArea(int index)
{
    if (index == 0)
        return QRect(QPoint(0, 0), kScene);
    const int column = (index - 1) % 3;
    const int row = (index - 1) / 3;
    return QRect(40 + column * 620, 40 + row * 620, 560, 400);
}

// The rectangle a layer's picture fills: fitted, centred, aspect kept.
QRect fittedArea(const QRect &area)
{
    const QSize fitted = kLayer.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

// Every layer but the scene-filling first one is turned in TurnedTiles.
double layerTurn(int index, Layers kind)
{
    return kind == Layers::TurnedTiles && index > 0 ? kTileTurn : 0.0;
}

// kPicturesPerLayer pictures for each of count layers.
std::vector<std::vector<QImage>> livePictures(int count, bool opaque)
{
    std::vector<std::vector<QImage>> pictures(static_cast<size_t>(count));
    for (int layer = 0; layer < count; ++layer) {
        for (int n = 0; n < kPicturesPerLayer; ++n)
            pictures[size_t(layer)].push_back(layerPicture(layer * kPicturesPerLayer + n, opaque));
    }
    return pictures;
}

using Merge = std::function<void(int frame)>;

// One side of a pair: what readies a frame's layers untimed (the channels'
// own passes), then the merge that is timed.
struct Side
{
    Merge ready;
    Merge merge;

    void run(int frame) const
    {
        if (ready)
            ready(frame);
        merge(frame);
    }
};

// A channel's own GL worker in a context shared with the scene's: each new
// picture is drawn into its framebuffer and copied into the channel's shared
// texture, as a channel's pass leaves it for the merge.
class SharedChannels
{
public:
    SharedChannels(OpenglFileMerger::ChannelBuffers &buffers, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto worker = std::make_unique<OpenglChannelWorker>(0, i);
            worker->setTextureBuffer(buffers[i].get());
            worker->setShareContext(buffers[i]->context(0));
            m_workers.push_back(std::move(worker));
        }
    }

    ~SharedChannels()
    {
        for (const std::unique_ptr<OpenglChannelWorker> &worker : m_workers) {
            worker->releaseShareBuffers();
            worker->releaseTextures();
            worker->releaseBuffers();
        }
    }

    // The first pictures, then the shared textures made and marked ready
    // for the scene; false when a channel could not share.
    bool start(OpenglFileMerger::ChannelBuffers &buffers, const std::vector<std::vector<QImage>> &pictures)
    {
        publish(pictures, 0);
        for (size_t i = 0; i < m_workers.size(); ++i) {
            if (!m_workers[i]->setChannelShareReady(buffers[int(i)].get()))
                return false;
            buffers[int(i)]->setPublishesPicture(false);
        }
        return true;
    }

    void publish(const std::vector<std::vector<QImage>> &pictures, int frame)
    {
        for (size_t i = 0; i < m_workers.size(); ++i)
            m_workers[i]->drawAndPublish(pictures[i][size_t(frame % kPicturesPerLayer)]);
    }

private:
    std::vector<std::unique_ptr<OpenglChannelWorker>> m_workers;
};

// Sets up the engine's merge of the case and hands it to run; skips the case
// when there is no OpenGL merge.
void withEngineMerge(benchmark::State &state, const std::function<void(const Side &)> &run)
{
    const int count = int(state.range(0));
    const Layers kind = layersOf(state);
    const std::vector<std::vector<QImage>> pictures = livePictures(count, state.range(1) != 0);
    OpenglFileMerger::ChannelBuffers buffers;
    QList<_channel_merge_param> layers;
    for (int i = 0; i < count; ++i) {
        buffers[i] = std::make_shared<TextureBuffer>();
        layers.append({i, layerArea(i), layerTurn(i, kind)});
    }
    OpenglFileMerger merger(0);
    merger.setUseChannelTexShare(kind == Layers::SharedTextures);
    merger.setChannelBuffers(buffers);
    QImage output(kScene, QImage::Format_RGB32);
    std::unique_ptr<SharedChannels> channels;
    // The channels' passes leave their new pictures in their textures
    // before the merge, as on their own threads; pictures in memory go to
    // the buffers, and the merge uploads them.
    const Merge ready = [&](int frame) {
        if (channels) {
            channels->publish(pictures, frame);
            return;
        }
        for (int i = 0; i < count; ++i)
            buffers[i]->setPicture(pictures[size_t(i)][size_t(frame % kPicturesPerLayer)]);
    };
    const Merge mergeAndRead = [&](int) {
        merger.mergeImages(layers, kScene.width(), kScene.height(), kBackground, QImage());
        // Read as the scene reads it; the picture stays held through the next merge.
        QReadLocker lock(&glShareLock());
        merger.readMergedPicture(output, OpenglFileMerger::ReadLayout::BgraBytes);
        benchmark::DoNotOptimize(output.constBits());
    };
    const Side engine{ready, mergeAndRead};
    if (kind == Layers::SharedTextures) {
        // The first merge offers the scene's context to the channels.
        merger.mergeImages(layers, kScene.width(), kScene.height(), kBackground, QImage());
        channels = std::make_unique<SharedChannels>(buffers, count);
        if (!merger.context() || !channels->start(buffers, pictures)) {
            state.SkipWithError("no texture sharing");
            return;
        }
    }
    engine.run(0);
    if (!merger.isInitialised()) {
        state.SkipWithError("no OpenGL merge");
        return;
    }
    run(engine);
    channels.reset();
    merger.releaseTextures();
    merger.releaseBuffers();
}

// The same for QPainter's merge, with pictures of its own; turned tiles turn
// about their areas' centres.
void withPainterMerge(benchmark::State &state, const std::function<void(const Side &)> &run)
{
    const int count = int(state.range(0));
    const Layers kind = layersOf(state);
    const std::vector<std::vector<QImage>> pictures = livePictures(count, state.range(1) != 0);
    QImage scene(kScene, QImage::Format_ARGB32_Premultiplied);
    run(Side{Merge(), [&](int frame) {
        scene.fill(kBackground);
        QPainter painter(&scene);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < count; ++i) {
            const QImage &picture = pictures[size_t(i)][size_t(frame % kPicturesPerLayer)];
            const QRect fitted = fittedArea(layerArea(i));
            const double turn = layerTurn(i, kind);
            if (turn == 0.0) {
                painter.drawImage(fitted, picture);
                continue;
            }
            painter.save();
            painter.translate(QRectF(fitted).center());
            painter.rotate(turn);
            painter.drawImage(QRectF(-fitted.width() / 2.0, -fitted.height() / 2.0, fitted.width(), fitted.height()),
                              picture);
            painter.restore();
        }
        painter.end();
        benchmark::DoNotOptimize(scene.constBits());
    }});
}

int mergeRounds()
{
    return BenchRatio::shortMode() ? 6 : 60;
}

// Seconds a merge of each side takes, the median of its merges.
struct CaseTimes
{
    QString error = QStringLiteral("no OpenGL merge");
    double engineWall = 0;
    double painterWall = 0;
    double engineCpu = 0;
    double painterCpu = 0;
};

// Engine and QPainter merge in turn, the first side alternating; each merge
// is timed in wall time and in the process's CPU time.
CaseTimes measureCase(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    CaseTimes times;
    withEngineMerge(state, [&](const Side &engine) {
        withPainterMerge(state, [&](const Side &painter) {
            std::vector<double> wall[2];
            std::vector<double> cpu[2];
            for (int round = 0; round < mergeRounds(); ++round) {
                for (int turn = 0; turn < 2; ++turn) {
                    const int side = (turn + round) % 2;
                    const Side &timed = side == 0 ? engine : painter;
                    if (timed.ready)
                        timed.ready(round);
                    const Clock::time_point wallStart = Clock::now();
                    const double cpuStart = BenchRatio::processCpuSeconds();
                    timed.merge(round);
                    cpu[side].push_back(BenchRatio::processCpuSeconds() - cpuStart);
                    wall[side].push_back(std::chrono::duration<double>(Clock::now() - wallStart).count());
                }
            }
            using InterleavedPair::median;
            times = {QString(), median(wall[0]), median(wall[1]), median(cpu[0]), median(cpu[1])};
        });
    });
    return times;
}

// Arguments: the layer count, 1 for opaque layers, and the kind of layers.
// The first of a case's four benchmarks to run measures both sides; each
// reports its own figure.
void registerBenchmarks(int count, int opaque, Layers kind)
{
    using Figure = double CaseTimes::*;
    const std::pair<const char *, Figure> figures[] = {{"BM_EngineMerge", &CaseTimes::engineWall},
                                                       {"BM_PainterMerge", &CaseTimes::painterWall},
                                                       {"BM_EngineMergeCpu", &CaseTimes::engineCpu},
                                                       {"BM_PainterMergeCpu", &CaseTimes::painterCpu}};
    const auto measured = std::make_shared<std::optional<CaseTimes>>();
    for (const auto &figure : figures) {
        const Figure value = figure.second;
        benchmark::RegisterBenchmark(figure.first,
                                     [measured, value](benchmark::State &state) {
                                         if (!*measured)
                                             *measured = measureCase(state);
                                         const CaseTimes &times = **measured;
                                         BenchRatio::reportMeasured(state, times.error, times.*value, "s");
                                     })
            ->Args({count, opaque, int(kind)})
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

struct Case
{
    int count;
    int opaque;
    Layers kind;
    double wallTarget;
    double cpuTarget;
};

QString caseName(const Case &c)
{
    const QString opacity = c.opaque ? QStringLiteral("opaque ") : QString();
    switch (c.kind) {
    case Layers::TurnedTiles:
        return QStringLiteral("%1 %2live layers, tiles turned,").arg(c.count).arg(opacity);
    case Layers::SharedTextures:
        return QStringLiteral("%1 %2shared-texture channels'").arg(c.count).arg(opacity);
    case Layers::Pictures:
        break;
    }
    return QStringLiteral("%1 %2live layers").arg(c.count).arg(opacity);
}

void registerCase(const Case &c)
{
    registerBenchmarks(c.count, c.opaque, c.kind);
    const QString args = QStringLiteral("%1/%2/%3").arg(c.count).arg(c.opaque).arg(int(c.kind));
    BenchRatio::registerPair(QStringLiteral("merge of %1 720p into 1080p, engine vs QPainter, wall").arg(caseName(c)),
                             QStringLiteral("BM_EngineMerge/%1/iterations:1/manual_time").arg(args),
                             QStringLiteral("BM_PainterMerge/%1/iterations:1/manual_time").arg(args),
                             BenchRatio::atMost(c.wallTarget, BenchRatio::Kind::Time));
    BenchRatio::registerPair(QStringLiteral("merge of %1 720p into 1080p, engine vs QPainter, CPU").arg(caseName(c)),
                             QStringLiteral("BM_EngineMergeCpu/%1/iterations:1/manual_time").arg(args),
                             QStringLiteral("BM_PainterMergeCpu/%1/iterations:1/manual_time").arg(args),
                             BenchRatio::atMost(c.cpuTarget, BenchRatio::Kind::Time));
}

bool registerPairs()
{
    BenchRatio::setApplicationFactory(benchGuiApplication);
    // Under Mesa's software renderer the merge composes picture layers with
    // QPainter too (a layer drawn below half its size from a reduced copy)
    // and the read takes the composed picture itself: llvmpipe's rasteriser costs
    // more than the whole QPainter merge. On a GPU the pictures go up once
    // and the GPU composes.
    for (const int count : {1, 3, 6}) {
        for (const int opaque : {0, 1})
            registerCase({count, opaque, Layers::Pictures, 1.5, 2.0});
    }
    // The GL composition itself: turned tiles, and channels whose pictures
    // are already textures. llvmpipe rasterises their bilinear 1080p draws
    // on two threads against QPainter's one: from one pair of cores to
    // another the ratios spread from 1.1 to 1.9 in wall time and from 1.6
    // to 3 in CPU, so the targets sit just above that spread, which a
    // merge costing half as much again still crosses.
    for (const int count : {3, 6})
        registerCase({count, 1, Layers::TurnedTiles, 2.0, 3.25});
    for (const int count : {1, 3, 6})
        registerCase({count, 1, Layers::SharedTextures, 1.8, 3.0});
    return true;
}

const bool registered = registerPairs();

} // namespace
