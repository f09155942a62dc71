// The stand-alone background operators' sizes of work: mask smoothing of a
// 720p frame with a 320 x 180 mask against OpenCV's forward and backward
// DIS flows at 720p (the flow must run at the mask's size), and the
// edge-colour cut-out of a 1080p frame against a 960 x 540 one (it keys at
// most 960 pixels wide). And what a camera channel of the engine keeps of a
// virtual background switched on and off, cycle after cycle.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "BuildPaths.h"
#include "platform/LargeAllocationPolicy.h"
#include "background/EdgeColorBgOperator.h"
#include "background/MaskTemporalSmoother.h"
#include "convert/ImageConverter.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/VyoFilterTypes.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <malloc.h>

#include <algorithm>
#include <functional>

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

// The face of the tests in a grey room, as a 1280 x 720 camera hands it over.
QImage cameraFrame()
{
    const QImage face(BuildPaths::source(QStringLiteral("outside/vyodnnl/tests/data/astronaut-face.png")));
    QImage frame(1280, 720, QImage::Format_RGB888);
    frame.fill(QColor(96, 104, 112));
    QPainter painter(&frame);
    painter.drawImage(QRect(384, 104, 512, 512), face);
    painter.end();
    return frame;
}

struct BackgroundCycles
{
    QString error;
    double keptPerCycleMib = 0;
};

// The memory the process holds once the studio has handed its freed pages
// back, as its timer does every few seconds: the resident pages, and what
// the heap has given out and not been given back.
struct Held
{
    double residentMib;
    double heapMib;

    static Held now()
    {
        LargeAllocationPolicy::returnFreedMemory();
        const struct mallinfo2 heap = mallinfo2();
        return {BenchRatio::residentMib(), double(heap.uordblks + heap.hblkhd) / (1 << 20)};
    }
};

// The channel is fed a camera frame every 33 ms until its newest output
// passes done. False when the guard ran out first.
bool feedUntil(OpenglImageManager *engine, int scene, int channel, const QImage &frame,
               const std::function<bool(const QImage &)> &done)
{
    QDeadlineTimer guard(20000);
    QImage output;
    while (!guard.hasExpired()) {
        engine->sendChannelFrame(scene, channel, frame, false, true, false);
        QCoreApplication::processEvents();
        if (engine->getChannelFrame(scene, channel, output) && done(output))
            return true;
        QThread::msleep(33);
    }
    return false;
}

void switchBackgroundOn(OpenglImageManager *engine, int scene, int channel, const QString &picture)
{
    _virtual_background_param record;
    record.bgImgPath = picture.toStdString();
    engine->setChannelFilterParas(scene, channel, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, &record);
    engine->setChannelFilterParas(scene, channel, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_KEY_PARAS, &record);
}

// A camera channel of the engine shows a face; its virtual background is
// switched on until the room's corner shows the background picture, and off
// until it shows the room again, kBackgroundCycles times. What the process
// holds after the last cycle beyond what it held before the first, by the
// larger of the two accounts, is shared out over the cycles.
constexpr int kBackgroundCycles = 20;

const BackgroundCycles &backgroundCycles()
{
    static const BackgroundCycles result = [] {
        BackgroundCycles run;
        OpenglImageManager *engine = OpenglImageManager::instance();
        if (!engine->checkIsOpenGLSupport()) {
            run.error = QStringLiteral("no OpenGL");
            return run;
        }
        QTemporaryDir folder;
        const QString picture = folder.filePath(QStringLiteral("background.png"));
        QImage blue(1280, 720, QImage::Format_RGB888);
        blue.fill(QColor(20, 60, 200));
        blue.save(picture);
        const QImage frame = cameraFrame();
        const auto backgroundShown = [](const QImage &out) {
            return qBlue(out.pixel(40, 40)) > 150 && qRed(out.pixel(40, 40)) < 60;
        };
        const auto roomShown = [](const QImage &out) { return qAbs(qBlue(out.pixel(40, 40)) - 112) < 20; };
        const int scene = engine->genSceneFilters();
        engine->initImageParam(scene, false, 0, 30, false, false);
        const int channel = engine->genChannelFilters(scene, false);
        if (!feedUntil(engine, scene, channel, frame, roomShown))
            run.error = QStringLiteral("the channel never showed the camera frame");
        const Held before = Held::now();
        for (int cycle = 1; cycle <= kBackgroundCycles && run.error.isEmpty(); ++cycle) {
            switchBackgroundOn(engine, scene, channel, picture);
            if (!feedUntil(engine, scene, channel, frame, backgroundShown))
                run.error = QStringLiteral("cycle %1: the background never showed").arg(cycle);
            engine->removeChannelImageFilter(scene, channel, VIRTUAL_BACKGROUND_FILTER);
            if (run.error.isEmpty() && !feedUntil(engine, scene, channel, frame, roomShown))
                run.error = QStringLiteral("cycle %1: the background stayed on").arg(cycle);
        }
        const Held after = Held::now();
        std::fprintf(stderr,
                     "[bench_bgoperators] %d background cycles: resident %.1f -> %.1f MiB, heap in use %.1f -> %.1f MiB\n",
                     kBackgroundCycles, before.residentMib, after.residentMib, before.heapMib, after.heapMib);
        run.keptPerCycleMib =
            std::max(after.residentMib - before.residentMib, after.heapMib - before.heapMib) / kBackgroundCycles;
        engine->releaseScene(scene);
        settleReleasedThreads();
        return run;
    }();
    return result;
}

BENCHMARK(BM_SmoothQuarterMask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrameFlows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgeCutout1080p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgeCutout540p)->Unit(benchmark::kMillisecond);

QCoreApplication *makeApplication(int &argc, char **argv)
{
    // The studio's own way with freed memory, as its application sets it.
    LargeAllocationPolicy::install();
    return benchGuiApplication(argc, argv);
}

const bool registered =
    (BenchRatio::setApplicationFactory(makeApplication),
     // A cycle that keeps nothing still reads as a hundredth of a MiB: a
     // measured value is positive.
     BenchRatio::registerMeasured(
         "BM_BackgroundCycleKeptMib", [] { return backgroundCycles().error; },
         [] { return std::max(backgroundCycles().keptPerCycleMib, 0.01); }, "MiB"),
     BenchRatio::registerMeasured("BM_FiveMib", [] { return QString(); }, [] { return 5.0; }, "MiB"),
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
        // A background switched off gives back what it took: its operator,
        // the segmenter's face models and whatever those brought up.
        BenchRatio::registerPair(QStringLiteral("memory kept per background on/off cycle over 20 cycles vs 5 MiB"),
                                 QStringLiteral("BM_BackgroundCycleKeptMib/iterations:1/manual_time"),
                                 QStringLiteral("BM_FiveMib/iterations:1/manual_time"),
                                 BenchRatio::atMost(1.0, BenchRatio::Kind::Correctness)),
        true);

} // namespace
