// A channel's basic picture step (zoom, round camera, colour) on a 1280 x 720
// picture through the channel's GL worker, read back as the chain reads it:
// against the worker's plain copy of the same picture, and against the frame
// interval of a 30 fps channel.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "beauty/OpenglBasicImageFilter.h"
#include "gl/OpenglChannelWorker.h"
#include "vyoimage/VyoFilterTypes.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QtEndian>

#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

QImage cameraPicture()
{
    QImage picture(kWidth, kHeight, QImage::Format_RGBA8888);
    for (int y = 0; y < kHeight; ++y) {
        auto *row = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = qToLittleEndian(quint32(0xff000000u | (y & 0xff) << 8 | (x & 0xff)));
    }
    return picture;
}

// A worker and a picture for one benchmark; a frame of each kind warms the
// worker's programs and framebuffers up before the timed loop.
struct Rig
{
    Rig()
        : picture(cameraPicture())
        , worker(std::make_unique<OpenglChannelWorker>(1, 1))
        , read(kWidth * kHeight * 4, '\0')
    {
        filter.setFilterParas({{FilterKey::kScaleStrength, 10},
                               {FilterKey::kIsRoundCamera, 1},
                               {FilterKey::kBrightnessStrength, 20},
                               {FilterKey::kSaturationStrength, 15},
                               {FilterKey::kChannelWidth, kWidth},
                               {FilterKey::kChannelHeight, kHeight}});
        basicFrame();
        copyFrame();
    }

    // Clip size as the chain reads it back.
    void basicFrame()
    {
        worker->runBasicPass({{BASIC_IMAGE_FILTER, &filter}}, picture, false, false);
        bool clipped = false;
        int width = 0;
        int height = 0;
        worker->getClipInfo(clipped, width, height);
        worker->readLastFboByAlpha(reinterpret_cast<uchar *>(read.data()), width, height, true);
    }

    void copyFrame()
    {
        worker->setClipState(false);
        worker->drawSource(picture, false);
        worker->readLastFboByAlpha(reinterpret_cast<uchar *>(read.data()), kWidth, kHeight, true);
    }

    QImage picture;
    OpenglBasicImageFilter filter;
    std::unique_ptr<OpenglChannelWorker> worker;
    QByteArray read;
};

void BM_BasicStep(benchmark::State &state)
{
    Rig r;
    for (auto _ : state) {
        r.basicFrame();
        benchmark::DoNotOptimize(r.read.data());
    }
    // A round camera of zoom 1.4 reads back a disc of 514 x 514.
    bool clipped = false;
    int width = 0;
    int height = 0;
    r.worker->getClipInfo(clipped, width, height);
    BenchRatio::check(clipped && width == 514 && height == 514, QStringLiteral("the round camera is clipped to 514 x 514"));
}

void BM_CopyStep(benchmark::State &state)
{
    Rig r;
    for (auto _ : state) {
        r.copyFrame();
        benchmark::DoNotOptimize(r.read.data());
    }
    const auto *pixel = reinterpret_cast<const uchar *>(r.read.constData()) + (10 * kWidth + 20) * 4;
    BenchRatio::check(pixel[0] == 20 && pixel[1] == 10 && pixel[3] == 255,
                      QStringLiteral("the copy reads the picture back unchanged"));
}

void BM_FrameInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(1.0 / 30.0);
}

BENCHMARK(BM_BasicStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchGuiApplication),
     // Two draws (adjust and clip) against one, and a smaller read-back: the
     // basic step may cost at most three copies of the picture.
     BenchRatio::registerPair(QStringLiteral("basic step vs plain copy of 720p"), QStringLiteral("BM_BasicStep"),
                              QStringLiteral("BM_CopyStep"), BenchRatio::atMost(3.0)),
     // The channel thread runs the step once a frame: under llvmpipe, on a
     // machine shared with other work, it must still fit a 30 fps interval.
     BenchRatio::registerPair(QStringLiteral("basic step vs 30 fps frame interval"), QStringLiteral("BM_BasicStep"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"), BenchRatio::atMost(1.0)),
     true);

} // namespace
