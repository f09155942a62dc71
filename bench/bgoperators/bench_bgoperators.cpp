// The stand-alone background operators' sizes of work: mask smoothing of a
// 720p frame with a 320 x 180 mask against OpenCV's forward and backward
// DIS flows at 720p (the flow must run at the mask's size), and the
// edge-colour cut-out of a 1080p frame against a 960 x 540 one (it keys at
// most 960 pixels wide).
#include "BenchRatio.h"
#include "background/EdgeColorBgOperator.h"
#include "background/MaskTemporalSmoother.h"
#include "convert/ImageConverter.h"

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

namespace {

// A textured picture the flow can follow, moved by shift pixels.
cv::Mat texturedFrame(const cv::Size &size, int shift)
{
    cv::Mat noise(size.height, size.width + 16, CV_8UC1);
    cv::RNG random(7);
    random.fill(noise, cv::RNG::UNIFORM, 0, 256);
    cv::GaussianBlur(noise, noise, cv::Size(0, 0), 3.0);
    cv::Mat bgr;
    cv::cvtColor(noise(cv::Rect(8 - shift, 0, size.width, size.height)), bgr, cv::COLOR_GRAY2BGR);
    return bgr;
}

cv::Mat personMask(const cv::Size &size)
{
    cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
    cv::ellipse(mask, cv::Point(size.width / 2, size.height / 2), cv::Size(size.width / 5, size.height / 3), 0, 0,
                360, cv::Scalar(255), cv::FILLED);
    return mask;
}

void BM_SmoothQuarterMask(benchmark::State &state)
{
    const cv::Size frameSize(1280, 720);
    const cv::Mat frames[2] = {texturedFrame(frameSize, 0), texturedFrame(frameSize, 2)};
    const cv::Mat mask = personMask(cv::Size(320, 180));
    MaskTemporalSmoother smoother;
    smoother.smooth(frames[0], mask);
    int next = 1;
    cv::Mat result;
    for (auto _ : state) {
        result = smoother.smooth(frames[next], mask);
        next = 1 - next;
        benchmark::DoNotOptimize(result.data);
    }
    BenchRatio::check(result.size() == mask.size() && result.at<uchar>(90, 160) == 255
                          && result.at<uchar>(5, 5) == 0,
                      QStringLiteral("the smoothed mask keeps the person and the corner"));
}

// What the smoother would cost with its flow at the frame's size.
void BM_FullFrameFlows(benchmark::State &state)
{
    cv::Mat grey[2];
    for (int i = 0; i < 2; ++i)
        cv::cvtColor(texturedFrame(cv::Size(1280, 720), 2 * i), grey[i], cv::COLOR_BGR2GRAY);
    const cv::Ptr<cv::DISOpticalFlow> flow = cv::DISOpticalFlow::create(cv::DISOpticalFlow::PRESET_FAST);
    cv::Mat forward;
    cv::Mat backward;
    for (auto _ : state) {
        flow->calc(grey[0], grey[1], forward);
        flow->calc(grey[1], grey[0], backward);
        benchmark::DoNotOptimize(backward.data);
    }
}

AVFrame *framedPerson(const cv::Size &size)
{
    cv::Mat frame(size, CV_8UC3, cv::Scalar(210, 205, 200));
    cv::ellipse(frame, cv::Point(size.width / 2, size.height * 2 / 3), cv::Size(size.width / 6, size.height / 2), 0,
                0, 360, cv::Scalar(60, 80, 120), cv::FILLED);
    AVFrame *yuv = nullptr;
    ImageConverter::instance().matToAvFrame(frame, yuv, size.width, size.height);
    return yuv;
}

void releaseFrame(AVFrame *frame)
{
    if (!frame)
        return;
    av_freep(&frame->data[0]);
    av_frame_free(&frame);
}

void cutOutFrames(benchmark::State &state, const cv::Size &size)
{
    AVFrame *in = framedPerson(size);
    EdgeColorBgOperator op;
    bool sized = true;
    for (auto _ : state) {
        AVFrame *out = nullptr;
        op.filter(in, &out);
        sized = sized && out && out->width == size.width && out->height == size.height;
        releaseFrame(out);
    }
    releaseFrame(in);
    BenchRatio::check(sized, QStringLiteral("the cut-out frame comes back at the frame's size"));
}

void BM_EdgeCutout1080p(benchmark::State &state)
{
    cutOutFrames(state, cv::Size(1920, 1080));
}

void BM_EdgeCutout540p(benchmark::State &state)
{
    cutOutFrames(state, cv::Size(960, 540));
}

BENCHMARK(BM_SmoothQuarterMask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrameFlows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgeCutout1080p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgeCutout540p)->Unit(benchmark::kMillisecond);

const bool registered =
    (
        // Two flows at a sixteenth of the pixels, the blend and the grey
        // picture: far under the two full-frame flows; a smoother that ran
        // its flow at the frame's size would cost at least as much.
        BenchRatio::registerPair(QStringLiteral("mask smoothing, 720p frame with a 320x180 mask, vs two DIS flows at 720p"),
                                 QStringLiteral("BM_SmoothQuarterMask"), QStringLiteral("BM_FullFrameFlows"),
                                 BenchRatio::atMost(0.15, BenchRatio::Kind::Time)),
        // The larger frame adds only its conversions to and from the keying
        // size; keyed at its own size it would cost about four times as much.
        BenchRatio::registerPair(QStringLiteral("edge-colour cut-out of a 1080p frame vs a 960x540 one"),
                                 QStringLiteral("BM_EdgeCutout1080p"), QStringLiteral("BM_EdgeCutout540p"),
                                 BenchRatio::atMost(1.6, BenchRatio::Kind::Time)),
        true);

} // namespace
