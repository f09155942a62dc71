// The background road of a 1280 x 720 camera channel: the segmentation
// stand-in's run with one face against the 40 ms run interval, and the GPU
// blur (at half size, as the channel makes its blurred background) plus the
// green-screen keying against the 30 fps frame interval.
#include "BuildPaths.h"
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "background/BgOperatorBase.h"
#include "gl/OpenglBgPreProcess.h"

#include "vyodnnl/VirtualBackground.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The test picture's face, about twice its size, in a grey room.
QImage faceFrame()
{
    const QImage face(BuildPaths::source(QStringLiteral("outside/vyodnnl/tests/data/astronaut-face.png")));
    QImage frame(kWidth, kHeight, QImage::Format_RGBA8888);
    frame.fill(QColor(96, 104, 112));
    QPainter painter(&frame);
    painter.drawImage(QRect(384, 104, 512, 512), face);
    painter.end();
    return frame;
}

cv::Mat pixels(const QImage &picture)
{
    return cv::Mat(picture.height(), picture.width(), CV_8UC4, const_cast<uchar *>(picture.constBits()),
                   size_t(picture.bytesPerLine()));
}

void BM_Segmentation(benchmark::State &state)
{
    const QImage frame = faceFrame();
    QImage room(kWidth, kHeight, QImage::Format_RGBA8888);
    room.fill(QColor(20, 60, 200));
    bool supported = false;
    VYOAI::VirtualBackground segmenter(supported, VYOAI::COMPUTE_DEVICE_CPU, 1, VYOAI::GPU_MODE_DEFAULT, "");
    cv::Mat output;
    cv::Mat mask;
    // The first run loads the models.
    segmenter.Process(pixels(frame), pixels(room), output, mask, VYOAI::kComposeMode);
    for (auto _ : state)
        segmenter.Process(pixels(frame), pixels(room), output, mask, VYOAI::kComposeMode);
    BenchRatio::check(output.rows == kHeight && output.cols == kWidth && mask.at<uchar>(360, 640) > 200
                          && mask.at<uchar>(20, 20) < 30,
                      QStringLiteral("the segmentation keeps the face and clears the room's corner"));
}

// Green on the left half of the frame, the camera picture on the right.
QImage greenScreenFrame()
{
    QImage frame = faceFrame();
    QPainter painter(&frame);
    painter.fillRect(0, 0, kWidth / 4, kHeight, QColor(0, 255, 0));
    painter.end();
    return frame;
}

void BM_BlurAndKey(benchmark::State &state)
{
    const QImage frame = greenScreenFrame();
    BgOperatorBase op;
    OpenglBgPreProcess worker;
    QImage result;
    QImage blurred;
    const auto once = [&] {
        blurred = frame.scaled(kWidth / 2, kHeight / 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        worker.blurImage(blurred);
        blurred = blurred.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        result = frame;
        worker.composeWithMask(op, frame, result, blurred);
    };
    once();
    for (auto _ : state) {
        once();
        benchmark::DoNotOptimize(result.constBits());
    }
    BenchRatio::check(result.pixel(20, 360) == blurred.pixel(20, 360) && result.pixel(640, 360) != 0,
                      QStringLiteral("the green takes the blurred background and the face stays"));
}

void BM_FrameInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(1.0 / 30.0);
}

void BM_RunInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(0.040);
}

BENCHMARK(BM_Segmentation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurAndKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchGuiApplication),
     // The operator runs the segmentation at most every 40 ms; a slower run
     // stretches the interval to 100 ms and the mask follows the person at
     // less than half the rate. The run must fit the interval.
     BenchRatio::registerPair(QStringLiteral("segmentation of 720p vs the 40 ms run interval"),
                              QStringLiteral("BM_Segmentation"),
                              QStringLiteral("BM_RunInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(1.0, BenchRatio::Kind::Time)),
     // A blurred background or a green screen is made on every frame of the
     // channel thread: two blur passes at a quarter of the area, five keying
     // passes, two uploads and a read-back. Under llvmpipe on a machine shared
     // with other work that is about three frame intervals (the channel then
     // runs at its lower rate of 15); beyond four a pass has grown.
     BenchRatio::registerPair(QStringLiteral("GPU blur and keying of 720p vs 30 fps frame interval"),
                              QStringLiteral("BM_BlurAndKey"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(4.0, BenchRatio::Kind::Time)),
     true);

} // namespace
