// One scene merge on the GPU (1, 3 or 6 layers of 1280 x 720 into a 1920 x
// 1080 scene, then the BGR read-back the scene publishes) against QPainter
// composing the same layers on the CPU and converting the result to BGR. The
// layers come with alpha, or opaque (RGB32, as a camera delivers them).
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

#include <memory>

namespace {

const QSize kScene(1920, 1080);
const QSize kLayer(1280, 720);
const QColor kBackground(30, 30, 30);

// A camera-like layer: a gradient with some structure, each layer its own.
QImage layerPicture(int index, bool opaque)
{
    QImage picture(kLayer, opaque ? QImage::Format_RGB32 : QImage::Format_RGBA8888);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, kLayer.width(), kLayer.height());
    gradient.setColorAt(0, QColor::fromHsv(index * 50 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((index * 50 + 120) % 360, 180, 90));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    for (int x = 0; x < kLayer.width(); x += 40)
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

void BM_EngineMerge(benchmark::State &state)
{
    const int count = int(state.range(0));
    OpenglFileMerger::ChannelBuffers buffers;
    QList<_channel_merge_param> layers;
    for (int i = 0; i < count; ++i) {
        buffers[i] = std::make_shared<TextureBuffer>();
        buffers[i]->setPicture(layerPicture(i, state.range(1) != 0));
        layers.append({i, layerArea(i), 0.0});
    }
    OpenglFileMerger merger(0);
    merger.setUseChannelTexShare(false);
    merger.setChannelBuffers(buffers);
    QImage output(kScene, QImage::Format_BGR888);
    const auto mergeAndRead = [&] {
        merger.mergeImages(layers, kScene.width(), kScene.height(), kBackground, QImage());
        QReadLocker lock(&glShareLock());
        merger.readMergedFramebuffer(output.bits(), kScene.width(), kScene.height(), false, false,
                                     int(output.bytesPerLine()));
    };
    mergeAndRead();
    if (!merger.isInitialised()) {
        state.SkipWithError("no OpenGL merge");
        return;
    }
    for (auto _ : state) {
        mergeAndRead();
        benchmark::DoNotOptimize(output.constBits());
    }
    merger.releaseTextures();
    merger.releaseBuffers();
}

void BM_PainterMerge(benchmark::State &state)
{
    const int count = int(state.range(0));
    QList<QImage> pictures;
    for (int i = 0; i < count; ++i)
        pictures.append(layerPicture(i, state.range(1) != 0).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QImage scene(kScene, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.fill(kBackground);
        QPainter painter(&scene);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < count; ++i)
            painter.drawImage(fittedArea(layerArea(i)), pictures[i]);
        painter.end();
        const QImage bgr = scene.convertToFormat(QImage::Format_BGR888);
        benchmark::DoNotOptimize(bgr.constBits());
    }
}

// Arguments: the layer count, and 1 for opaque layers.
BENCHMARK(BM_EngineMerge)->ArgsProduct({{1, 3, 6}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterMerge)->ArgsProduct({{1, 3, 6}, {0, 1}})->Unit(benchmark::kMillisecond);

bool registerPairs()
{
    BenchRatio::setApplicationFactory(benchGuiApplication);
    // Under Mesa's software renderer the GPU side is CPU-bound too. On its
    // fast path for textured copies (BGRA storage, a program that only
    // samples, no mip filter, blending off or premultiplied) llvmpipe on two
    // threads stays within 1.1 to 1.5 times Qt's SIMD raster, so the merge
    // may cost 1.6 times QPainter's plain composition, and 1.4 times where no
    // layer needs blending.
    for (const int count : {1, 3, 6}) {
        BenchRatio::registerPair(QStringLiteral("merge of %1 layers 720p into 1080p, engine vs QPainter").arg(count),
                                 QStringLiteral("BM_EngineMerge/%1/0").arg(count),
                                 QStringLiteral("BM_PainterMerge/%1/0").arg(count), BenchRatio::atMost(1.6));
        BenchRatio::registerPair(
            QStringLiteral("merge of %1 opaque layers 720p into 1080p, engine vs QPainter").arg(count),
            QStringLiteral("BM_EngineMerge/%1/1").arg(count), QStringLiteral("BM_PainterMerge/%1/1").arg(count),
            BenchRatio::atMost(1.4));
    }
    // Six layers cost four single layers at most: the fixed part of a merge
    // (read-back, state) is not paid per layer.
    BenchRatio::registerPair(QStringLiteral("merge of 6 layers vs 1 layer, engine"),
                             QStringLiteral("BM_EngineMerge/6/0"), QStringLiteral("BM_EngineMerge/1/0"),
                             BenchRatio::atMost(4));
    return true;
}

const bool registered = registerPairs();

} // namespace
