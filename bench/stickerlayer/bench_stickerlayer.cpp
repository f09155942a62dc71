// The sticker layer of a canvas redrawn on one step of a sticker drag, with
// ten stickers of 1280 x 720 pictures, against drawing the same ten pictures,
// already scaled and turned, with one QPainter into a picture of the same
// size: a drag redraws the whole layer on every pointer move.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerLayerItem.h"

#include <benchmark/benchmark.h>

#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

constexpr int kStickers = 10;
const QSize kOutput(1280, 720);

// A canvas-sized scene with its layer and ten stickers spread over it.
struct StickerScene
{
    StickerScene()
    {
        scene.setSceneRect(QRectF(QPointF(), QSizeF(kOutput)));
        layer = new vyoGraphicsStickerLayerItem(QRect(QPoint(), kOutput));
        scene.addItem(layer);
        for (int i = 0; i < kStickers; ++i) {
            QImage picture(kOutput, QImage::Format_RGB32);
            QPainter painter(&picture);
            QLinearGradient gradient(0, 0, kOutput.width(), kOutput.height());
            gradient.setColorAt(0, QColor::fromHsv(36 * i, 200, 230));
            gradient.setColorAt(1, QColor::fromHsv(36 * i + 18, 160, 120));
            painter.fillRect(picture.rect(), gradient);
            painter.end();
            const QString path = folder.filePath(QStringLiteral("sticker%1.png").arg(i));
            picture.save(path);
            auto *sticker = new vyoGraphicsStickerItem(QRect(60 + 110 * i, 80 + 40 * i, 240, 135), 12.0 * i);
            sticker->setStickerImage(path);
            scene.addItem(sticker);
            stickers.push_back(sticker);
        }
        layer->refreshLayerImage();
    }

    QTemporaryDir folder;
    QGraphicsScene scene;
    vyoGraphicsStickerLayerItem *layer = nullptr;
    std::vector<vyoGraphicsStickerItem *> stickers;
};

void BM_LayerRedrawOnDragMove(benchmark::State &state)
{
    StickerScene stickers;
    vyoGraphicsStickerItem *dragged = stickers.stickers.front();
    int step = 0;
    for (auto _ : state) {
        QRectF moved = dragged->stickerRect();
        moved.translate((step++ % 2) ? -1 : 1, 0);
        dragged->setStickerRect(moved, true);
        stickers.layer->refreshLayerImage();
    }
    BenchRatio::check(stickers.layer->stickerCount() == kStickers, QStringLiteral("all ten stickers drawn"));
}

void BM_PaintTenPreparedPictures(benchmark::State &state)
{
    StickerScene stickers;
    std::vector<std::pair<QRectF, QImage>> prepared;
    for (vyoGraphicsStickerItem *sticker : stickers.stickers) {
        QImage picture;
        sticker->renderStickerImage(picture);
        prepared.emplace_back(sticker->outlineBoundingRect(), picture);
    }
    for (auto _ : state) {
        QImage layer(kOutput, QImage::Format_RGBA8888);
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        for (auto it = prepared.crbegin(); it != prepared.crend(); ++it)
            painter.drawImage(it->first, it->second);
        painter.end();
        benchmark::DoNotOptimize(layer.constBits());
    }
}

BENCHMARK(BM_LayerRedrawOnDragMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintTenPreparedPictures)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // A move changes no sticker's size or angle: the layer is redrawn from
     // the stickers' prepared pictures, not scaled and turned again.
     BenchRatio::registerPair(QStringLiteral("sticker layer redraw on a drag move, 10 stickers, vs painting them"),
                              QStringLiteral("BM_LayerRedrawOnDragMove"),
                              QStringLiteral("BM_PaintTenPreparedPictures"),
                              BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     true);

} // namespace
