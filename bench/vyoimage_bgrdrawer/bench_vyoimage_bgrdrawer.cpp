// The BGR drawer drawing changing 1280 x 720 frames over a 1280 x 720
// viewport, as a preview would, against Qt's own OpenGL painter
// (QOpenGLPaintDevice) drawing the same frames over the same viewport. Every
// draw is finished (glFinish) before the next. Frames of one size against
// frames of two sizes in turn is no pair here: under llvmpipe a same-size
// update costs what a new texture does, so that ratio sits near 1 either way.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "gl/BgrImageDrawer.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>

#include <memory>

namespace {

const QSize kViewport(1280, 720);
const QSize kFrame(1280, 720);
constexpr int kWarmUpDraws = 6;

QImage detailedFrame(const QSize &size, int seed)
{
    QImage frame(size, QImage::Format_BGR888);
    for (int y = 0; y < size.height(); ++y) {
        uchar *bytes = frame.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const bool dark = (x / 8 + y / 8 + seed) % 2 == 0;
            bytes[3 * x] = dark ? 30 : 220;
            bytes[3 * x + 1] = uchar((y + seed * 40) * 255 / size.height());
            bytes[3 * x + 2] = uchar(x * 255 / size.width());
        }
    }
    return frame;
}

// A context current on an off-screen surface, drawing into a framebuffer of
// the viewport's size.
class Viewport
{
public:
    Viewport()
    {
        m_surface.create();
        m_context.create();
        if (!m_context.makeCurrent(&m_surface))
            return;
        m_framebuffer = std::make_unique<QOpenGLFramebufferObject>(kViewport);
        m_framebuffer->bind();
        m_context.functions()->glViewport(0, 0, kViewport.width(), kViewport.height());
    }
    ~Viewport()
    {
        if (m_context.makeCurrent(&m_surface))
            m_framebuffer.reset();
        m_context.doneCurrent();
    }
    bool ready() const { return m_framebuffer && m_framebuffer->isValid(); }
    void finish() { m_context.functions()->glFinish(); }

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
};

void BM_DrawerOneSize(benchmark::State &state)
{
    Viewport viewport;
    if (!viewport.ready()) {
        state.SkipWithError("no OpenGL framebuffer");
        return;
    }
    const QImage frames[] = {detailedFrame(kFrame, 0), detailedFrame(kFrame, 1)};
    BgrImageDrawer drawer;
    int turn = 0;
    // The renderer compiles its code for the draw at the first ones.
    for (int warmUp = 0; warmUp < kWarmUpDraws; ++warmUp) {
        const QImage &frame = frames[turn++ % 2];
        drawer.draw(frame.constBits(), frame.width(), frame.height());
    }
    viewport.finish();
    for (auto _ : state) {
        const QImage &frame = frames[turn++ % 2];
        drawer.draw(frame.constBits(), frame.width(), frame.height());
        viewport.finish();
    }
    BenchRatio::check(drawer.storageSize() == frames[(turn - 1) % 2].size(), "the drawer kept the last frame's size");
}

// Each frame is new to the painter: touching its pixels gives it a new key,
// so Qt's texture cache uploads it as it would a new camera frame.
void BM_QtPainterOneSize(benchmark::State &state)
{
    Viewport viewport;
    if (!viewport.ready()) {
        state.SkipWithError("no OpenGL framebuffer");
        return;
    }
    QImage frames[] = {detailedFrame(kFrame, 0), detailedFrame(kFrame, 1)};
    QOpenGLPaintDevice device(kViewport);
    int turn = 0;
    const auto paint = [&] {
        QImage &frame = frames[turn++ % 2];
        frame.bits();
        QPainter painter(&device);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), kViewport), frame);
        painter.end();
    };
    for (int warmUp = 0; warmUp < kWarmUpDraws; ++warmUp)
        paint();
    viewport.finish();
    for (auto _ : state) {
        paint();
        viewport.finish();
    }
}

BENCHMARK(BM_DrawerOneSize)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPainterOneSize)->UseRealTime()->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchGuiApplication),
     BenchRatio::registerPair(QStringLiteral("BGR drawer vs Qt's OpenGL painter, the same changing 720p frames"),
                              QStringLiteral("BM_DrawerOneSize/real_time"),
                              QStringLiteral("BM_QtPainterOneSize/real_time"),
                              BenchRatio::atMost(1.5, BenchRatio::Kind::Time)),
     true);

} // namespace
