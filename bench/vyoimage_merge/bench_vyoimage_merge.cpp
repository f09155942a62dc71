// One scene merge on the GPU (1, 3 or 6 layers of 1280 x 720 into a 1920 x
// 1080 scene, then the read-back of the 32-bit picture the scene publishes)
// against QPainter composing the same layers into a 32-bit picture on the CPU.
// Every merge gets a new picture in every layer, as cameras and videos give
// them, so uploads and reductions are paid each time; the layers come
// opaque (RGB32, as a camera delivers them) or with alpha. Held in wall time
// and in the process's CPU time, which counts the software renderer's own
// threads. Each side is timed merge by merge, each right after a merge of
// the other side, so a shared machine's load weighs on both alike.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "vyoimage/VyoImageTypes.h"
#include "gl/GlShareLock.h"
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
#include <utility>
#include <vector>


namespace {

const QSize kScene(1920, 1080);
const QSize kLayer(1280, 720);
const QColor kBackground(30, 30, 30);
// Pictures per layer handed out in turn: each merge gets one it has not
// drawn last.
constexpr int kPicturesPerLayer = 3;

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

// Times one merge per iteration, in wall time or in the process's CPU time,
// each right after an untimed merge of the other side of the pair: a load
// that comes and goes within a run then weighs on both sides alike.
void runMerges(benchmark::State &state, const Merge &timed, const Merge &other, bool cpuTime)
{
    using Clock = std::chrono::steady_clock;
    int frame = 0;
    for (auto _ : state) {
        other(frame);
        const Clock::time_point wall = Clock::now();
        const double cpu = BenchRatio::processCpuSeconds();
        timed(frame++);
        state.SetIterationTime(cpuTime ? BenchRatio::processCpuSeconds() - cpu
                                       : std::chrono::duration<double>(Clock::now() - wall).count());
    }
}

// Sets up the engine's merge of the case and hands it to run; skips the case
// when there is no OpenGL merge.
void withEngineMerge(benchmark::State &state, const std::function<void(const Merge &)> &run)
{
    const int count = int(state.range(0));
    const std::vector<std::vector<QImage>> pictures = livePictures(count, state.range(1) != 0);
    OpenglFileMerger::ChannelBuffers buffers;
    QList<_channel_merge_param> layers;
    for (int i = 0; i < count; ++i) {
        buffers[i] = std::make_shared<TextureBuffer>();
        layers.append({i, layerArea(i), 0.0});
    }
    OpenglFileMerger merger(0);
    merger.setUseChannelTexShare(false);
    merger.setChannelBuffers(buffers);
    QImage output(kScene, QImage::Format_RGB32);
    const Merge mergeAndRead = [&](int frame) {
        for (int i = 0; i < count; ++i)
            buffers[i]->setPicture(pictures[size_t(i)][size_t(frame % kPicturesPerLayer)]);
        merger.mergeImages(layers, kScene.width(), kScene.height(), kBackground, QImage());
        // Read as the scene reads it; the picture stays held through the next merge.
        QReadLocker lock(&glShareLock());
        merger.readMergedPicture(output, OpenglFileMerger::ReadLayout::BgraBytes);
        benchmark::DoNotOptimize(output.constBits());
    };
    mergeAndRead(0);
    if (!merger.isInitialised()) {
        state.SkipWithError("no OpenGL merge");
        return;
    }
    run(mergeAndRead);
    merger.releaseTextures();
    merger.releaseBuffers();
}

// The same for QPainter's merge, with pictures of its own.
void withPainterMerge(benchmark::State &state, const std::function<void(const Merge &)> &run)
{
    const int count = int(state.range(0));
    const std::vector<std::vector<QImage>> pictures = livePictures(count, state.range(1) != 0);
    QImage scene(kScene, QImage::Format_ARGB32_Premultiplied);
    run([&](int frame) {
        scene.fill(kBackground);
        QPainter painter(&scene);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < count; ++i)
            painter.drawImage(fittedArea(layerArea(i)), pictures[size_t(i)][size_t(frame % kPicturesPerLayer)]);
        painter.end();
        benchmark::DoNotOptimize(scene.constBits());
    });
}

void pairMerges(benchmark::State &state, bool engineTimed, bool cpuTime)
{
    withEngineMerge(state, [&](const Merge &engine) {
        withPainterMerge(state, [&](const Merge &painter) {
            runMerges(state, engineTimed ? engine : painter, engineTimed ? painter : engine, cpuTime);
        });
    });
}

void BM_EngineMerge(benchmark::State &state)
{
    pairMerges(state, true, false);
}

void BM_PainterMerge(benchmark::State &state)
{
    pairMerges(state, false, false);
}

void BM_EngineMergeCpu(benchmark::State &state)
{
    pairMerges(state, true, true);
}

void BM_PainterMergeCpu(benchmark::State &state)
{
    pairMerges(state, false, true);
}

// Arguments: the layer count, and 1 for opaque layers. Each engine case runs
// right beside its QPainter reference; every run times its own side.
void registerBenchmarks(int count, int opaque)
{
    const std::pair<const char *, void (*)(benchmark::State &)> runs[] = {{"BM_EngineMerge", BM_EngineMerge},
                                                                         {"BM_PainterMerge", BM_PainterMerge},
                                                                         {"BM_EngineMergeCpu", BM_EngineMergeCpu},
                                                                         {"BM_PainterMergeCpu", BM_PainterMergeCpu}};
    for (const auto &run : runs)
        benchmark::RegisterBenchmark(run.first, run.second)
            ->Args({count, opaque})
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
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
        for (const int opaque : {0, 1}) {
            const QString kind = opaque ? QStringLiteral("opaque live layers") : QStringLiteral("live layers");
            registerBenchmarks(count, opaque);
            const QString args = QStringLiteral("%1/%2").arg(count).arg(opaque);
            BenchRatio::registerPair(QStringLiteral("merge of %1 %2 720p into 1080p, engine vs QPainter, wall")
                                         .arg(count)
                                         .arg(kind),
                                     QStringLiteral("BM_EngineMerge/%1/manual_time").arg(args),
                                     QStringLiteral("BM_PainterMerge/%1/manual_time").arg(args), BenchRatio::atMost(1.5));
            BenchRatio::registerPair(QStringLiteral("merge of %1 %2 720p into 1080p, engine vs QPainter, CPU")
                                         .arg(count)
                                         .arg(kind),
                                     QStringLiteral("BM_EngineMergeCpu/%1/manual_time").arg(args),
                                     QStringLiteral("BM_PainterMergeCpu/%1/manual_time").arg(args),
                                     BenchRatio::atMost(2.0));
        }
    }
    return true;
}

const bool registered = registerPairs();

} // namespace
