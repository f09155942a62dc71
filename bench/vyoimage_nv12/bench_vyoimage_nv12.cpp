// The virtual camera's NV12 conversion (from the scene's 32-bit picture on
// the CPU, from a shared texture on the renderer's path and by the GPU
// program) against swscale on one thread (BT.709, limited range) and against
// libyuv in alternating rounds, all on the same detailed frames, in buffers
// padded as swscale needs them.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "InterleavedPair.h"
#include "gl/Rgb2YuvTranscoder.h"
#include "gl/TextureBuffer.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <libyuv.h>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/macros.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

const int kSceneId = 1;

// Rows 64-byte aligned, with room after each row and after the picture for
// the vectors swscale reads past them; every side reads the same pixels.
QImage paddedPicture(int width, int height, QImage::Format format)
{
    constexpr int kSlack = 64;
    const int stride = FFALIGN(width * QImage(1, 1, format).depth() / 8 + kSlack, 64);
    auto *pixels = static_cast<uchar *>(av_malloc(size_t(stride) * size_t(height) + kSlack));
    return QImage(pixels, width, height, stride, format, av_free, pixels);
}

// Gradients, an 8-pixel checkerboard and thin diagonals, in the scene's
// 32-bit words (Format_RGB32), as the scene hands its pictures over, or in BGR.
QImage detailedPicture(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture = paddedPicture(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar *bytes = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const bool line = (x + 2 * y) % 13 == 0;
            const bool dark = (x / 8 + y / 8) % 2 == 0;
            bytes[3 * x] = line ? 255 : (dark ? 30 : 220);
            bytes[3 * x + 1] = line ? 255 : uchar(y * 255 / height);
            bytes[3 * x + 2] = line ? 255 : uchar(x * 255 / width);
        }
    }
    if (format == picture.format())
        return picture;
    QImage converted = paddedPicture(width, height, format);
    QPainter(&converted).drawImage(0, 0, picture);
    return converted;
}

struct FrameRelease
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using Frame = std::unique_ptr<AVFrame, FrameRelease>;

// FFmpeg's padded frame, which swscale may write whole vectors into.
Frame nv12Frame(int width, int height)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_NV12;
    frame->width = width;
    frame->height = height;
    av_frame_get_buffer(frame, 64);
    return Frame(frame);
}

// Whether two NV12 frames of one size differ by at most one level in any
// byte.
bool nearlyEqual(const AVFrame *a, const AVFrame *b)
{
    for (int plane = 0; plane < 2; ++plane) {
        const int rows = plane == 0 ? a->height : a->height / 2;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < a->width; ++x) {
                if (std::abs(int(a->data[plane][y * a->linesize[plane] + x])
                             - int(b->data[plane][y * b->linesize[plane] + x]))
                    > 1)
                    return false;
            }
        }
    }
    return true;
}

SwsContext *bt709Scaler(int width, int height)
{
    SwsContext *context = sws_alloc_context();
    av_opt_set_int(context, "srcw", width, 0);
    av_opt_set_int(context, "srch", height, 0);
    av_opt_set_int(context, "src_format", AV_PIX_FMT_BGRA, 0);
    av_opt_set_int(context, "dstw", width, 0);
    av_opt_set_int(context, "dsth", height, 0);
    av_opt_set_int(context, "dst_format", AV_PIX_FMT_NV12, 0);
    av_opt_set_int(context, "sws_flags", SWS_BILINEAR | SWS_ACCURATE_RND, 0);
    av_opt_set_int(context, "threads", 1, 0);
    if (sws_init_context(context, nullptr, nullptr) < 0) {
        sws_freeContext(context);
        return nullptr;
    }
    const int *bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(context, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    return context;
}

// The scene's merger as far as the transcoder sees it: a context on the same
// thread holding the merged picture in the scene buffer's second texture.
class SceneTexture
{
public:
    explicit SceneTexture(const QImage &picture)
    {
        m_surface.create();
        m_context.create();
        if (!m_context.makeCurrent(&m_surface))
            return;
        const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
        buffer.createSharedTextures(&m_context, rgba.width(), rgba.height());
        QOpenGLFunctions *gl = m_context.functions();
        gl->glBindTexture(GL_TEXTURE_2D, buffer.secondTextureName());
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rgba.width(), rgba.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            rgba.constBits());
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        m_context.doneCurrent();
        buffer.setContext(kSceneId, &m_context);
        buffer.setShareReady(kSceneId, true);
    }
    ~SceneTexture()
    {
        if (m_context.makeCurrent(&m_surface))
            buffer.releaseSharedTextures(&m_context);
        m_context.doneCurrent();
    }

    QOpenGLContext *context() { return &m_context; }

    TextureBuffer buffer;

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
};

void BM_EnginePicture(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const QImage picture = detailedPicture(width, height);
    const Frame frame = nv12Frame(width, height);
    Rgb2YuvTranscoder transcoder(kSceneId);
    if (!transcoder.convertToNv12(&picture, frame.get(), false)) {
        state.SkipWithError("the transcoder converted nothing");
        return;
    }
    for (auto _ : state) {
        transcoder.convertToNv12(&picture, frame.get(), false);
        benchmark::DoNotOptimize(frame->data[0][0]);
    }
}

// The shared texture on the path given, or without one on the path the
// transcoder picks for this renderer, as the studio's scene does.
void runSharedTexture(benchmark::State &state, std::optional<Rgb2YuvTranscoder::SharedTexturePath> path)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const QImage picture = detailedPicture(width, height);
    const Frame frame = nv12Frame(width, height);
    const Frame expected = nv12Frame(width, height);
    SceneTexture scene(picture);
    Rgb2YuvTranscoder transcoder(kSceneId);
    transcoder.setSceneTextureBuffer(&scene.buffer);
    transcoder.setShareContext(scene.context());
    if (path)
        transcoder.forceSharedTexturePath(*path);
    if (!transcoder.initShareCtx(width, height, false) || !transcoder.convertToNv12(nullptr, frame.get(), true)
        || !transcoder.convertToNv12(&picture, expected.get(), false)) {
        state.SkipWithError("the transcoder converted nothing");
        return;
    }
    BenchRatio::check(nearlyEqual(frame.get(), expected.get()),
                      QStringLiteral("NV12 from the shared texture within one level of the picture's"));
    for (auto _ : state) {
        transcoder.convertToNv12(nullptr, frame.get(), true);
        benchmark::DoNotOptimize(frame->data[0][0]);
    }
}

void BM_EngineSharedTexture(benchmark::State &state)
{
    runSharedTexture(state, std::nullopt);
}

void BM_EngineSharedTextureProgram(benchmark::State &state)
{
    runSharedTexture(state, Rgb2YuvTranscoder::SharedTexturePath::GpuProgram);
}

void BM_Swscale(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const QImage picture = detailedPicture(width, height);
    const Frame frame = nv12Frame(width, height);
    SwsContext *context = bt709Scaler(width, height);
    if (!context) {
        state.SkipWithError("swscale built no context");
        return;
    }
    const uint8_t *source[] = {picture.constBits()};
    const int strides[] = {int(picture.bytesPerLine())};
    for (auto _ : state) {
        sws_scale(context, source, strides, 0, height, frame->data, frame->linesize);
        benchmark::DoNotOptimize(frame->data[0][0]);
    }
    sws_freeContext(context);
}

// The picture's conversion and libyuv's in alternating rounds on this one
// thread, so that the machine's load falls on both alike; libyuv's ARGB is
// blue, green, red, alpha in memory, as Format_RGB32 on a little-endian
// machine, and goes to NV12 in one pass.
InterleavedPair::Times libyuvTimes()
{
    const int width = 1920;
    const int height = 1080;
    const QImage picture = detailedPicture(width, height);
    const Frame frame = nv12Frame(width, height);
    const Frame reference = nv12Frame(width, height);
    Rgb2YuvTranscoder transcoder(kSceneId);
    const auto nothing = [] {};
    const InterleavedPair::Times measured = InterleavedPair::measure(
        60, 10, nothing, [&] { transcoder.convertToNv12(&picture, frame.get(), false); }, nothing,
        [&] {
            libyuv::ARGBToNV12(picture.constBits(), int(picture.bytesPerLine()), reference->data[0],
                               reference->linesize[0], reference->data[1], reference->linesize[1], width,
                               height);
        });
    benchmark::DoNotOptimize(frame->data[0][0] + reference->data[0][0]);
    return measured;
}

BENCHMARK(BM_EnginePicture)->Args({1920, 1080})->Args({1280, 720})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSharedTexture)->Args({1920, 1080})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSharedTextureProgram)->Args({1920, 1080})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Swscale)->Args({1920, 1080})->Args({1280, 720})->UseRealTime()->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchGuiApplication),
     InterleavedPair::registerSides("BM_EnginePictureAlternating", "BM_LibyuvAlternating", libyuvTimes),
     // A picture in memory is converted on the CPU in one pass over it, four
     // pixels at a time, with no upload or read-back: under half of swscale,
     // whose general path converts to planar YUV and interleaves the chroma
     // in passes of their own.
     BenchRatio::registerPair(QStringLiteral("NV12 from a 1080p picture vs swscale"),
                              QStringLiteral("BM_EnginePicture/1920/1080/real_time"),
                              QStringLiteral("BM_Swscale/1920/1080/real_time"),
                              BenchRatio::atMost(0.4, BenchRatio::Kind::Time)),
     BenchRatio::registerPair(QStringLiteral("NV12 from a 720p picture vs swscale"),
                              QStringLiteral("BM_EnginePicture/1280/720/real_time"),
                              QStringLiteral("BM_Swscale/1280/720/real_time"),
                              BenchRatio::atMost(0.4, BenchRatio::Kind::Time)),
     // The shared texture on the path the studio takes under the renderer
     // the benchmark runs on: under Mesa's software renderer one BGRA
     // read-back (a copy of BGRA storage) and the CPU conversion, which
     // takes four-byte pixels four at a time: well under half of swscale.
     BenchRatio::registerPair(QStringLiteral("NV12 from a 1080p shared texture (the renderer's path) vs swscale"),
                              QStringLiteral("BM_EngineSharedTexture/1920/1080/real_time"),
                              QStringLiteral("BM_Swscale/1920/1080/real_time"),
                              BenchRatio::atMost(0.4, BenchRatio::Kind::Time)),
     // The GPU program that hardware renderers take: under Mesa's software
     // renderer its four filtered samples per output pixel run on
     // llvmpipe's general path, several swscale conversions long.
     BenchRatio::registerPair(QStringLiteral("NV12 from a 1080p shared texture by the GPU program vs swscale"),
                              QStringLiteral("BM_EngineSharedTextureProgram/1920/1080/real_time"),
                              QStringLiteral("BM_Swscale/1920/1080/real_time"),
                              BenchRatio::atMost(5, BenchRatio::Kind::Time)),
     // libyuv's SIMD BT.601 path is a speed reference only (it is not
     // BT.709, and rounds its coefficients to 7 bits): with AVX2 rows of
     // sixteen pixels, each split into its channels by a mask and a shift
     // rather than shuffles, and exact 15- and 16-bit coefficients, the
     // conversion stays within 1.5 times it, both on one thread in
     // alternating rounds (1.14 to 1.42 measured on two loaded cores).
     BenchRatio::registerPair(QStringLiteral("NV12 from a 1080p picture vs libyuv"),
                              QStringLiteral("BM_EnginePictureAlternating/iterations:1/manual_time"),
                              QStringLiteral("BM_LibyuvAlternating/iterations:1/manual_time"),
                              BenchRatio::atMost(1.5, BenchRatio::Kind::Time)),
     true);

} // namespace
