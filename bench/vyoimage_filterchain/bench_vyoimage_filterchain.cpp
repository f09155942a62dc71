// A channel's basic picture step (zoom, round camera, colour) on a 1280 x 720
// picture as the chain runs it (on the CPU, the disc cut for the merge to
// scale): against QPainter and a colour loop doing the same on the CPU,
// against OpenCV's colour matrix and disc mask over the same square, and
// against the frame interval of a 30 fps channel. The colour step alone as
// the chain runs it (on the CPU) against QPainter and the colour loop, and
// against OpenCV's colour matrix. The beauty step (smoothing and red lips
// over one face) against OpenCV's bilateral filter over the face and
// QPainter's lips, and against OpenCV doing its passes, and the face detector on a 1280 x 720 frame with one face
// against its pacing interval and, following the face, against a whole
// search of OpenCV's cascade. The sticker step over one face against the
// worker's plain copy of the picture. The 3D background step (the face's
// coefficients found, the figure drawn over a background) against the frame
// interval.
#include "BuildPaths.h"
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "InterleavedPair.h"
#include "beauty/CpuBeautyPass.h"
#include "beauty/OpenglBasicImageFilter.h"
#include "beauty/OpenglFaceAreaFilter.h"
#include "beauty/OpenglStickerFilter.h"
#include "background/Image3DBgOperator.h"
#include "channel/ChannelAvatar.h"
#include "channel/ChannelBackground.h"
#include "channel/CpuBasicPass.h"
#include "faces/DnnFaceDetector.h"
#include "gl/OpenglChannelWorker.h"
#include "vyoimage/VyoFilterTypes.h"
#include "vyodnnl/FaceDetector.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QtEndian>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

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

    // As the chain runs it: the pass found from the parameters, then applied
    // with the disc kept from the last frame.
    QImage cpuFrame()
    {
        const std::optional<CpuBasicPass> pass = CpuBasicPass::fromBasicParameters(filter.getFilterParas());
        return pass ? pass->apply(picture, disc) : QImage();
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
    DiscMask disc;
};

// Brightness and saturation alone, the colour of the basic rig.
struct ColourRig
{
    ColourRig()
        : picture(cameraPicture())
        , worker(std::make_unique<OpenglChannelWorker>(4, 4))
        , read(kWidth, kHeight, QImage::Format_RGBA8888)
    {
        filter.setFilterParas({{FilterKey::kBrightnessStrength, 20}, {FilterKey::kSaturationStrength, 15}});
        glFrame();
    }

    // The pass through the GL worker, read back whole.
    void glFrame()
    {
        worker->runBasicPass({{BASIC_IMAGE_FILTER, &filter}}, picture, false, false);
        worker->readLastFboByAlpha(read.bits(), kWidth, kHeight, true);
    }

    // As the chain runs it: the pass found from the parameters, then applied.
    QImage cpuFrame() const
    {
        const std::optional<CpuBasicPass> pass = CpuBasicPass::fromBasicParameters(filter.getFilterParas());
        return pass ? pass->apply(picture) : QImage();
    }

    QImage picture;
    OpenglBasicImageFilter filter;
    std::unique_ptr<OpenglChannelWorker> worker;
    QImage read;
};

// Brightness and saturation on every pixel, in integers.
void colourLoop(QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = row[x];
            const int grey = (qRed(p) * 54 + qGreen(p) * 183 + qBlue(p) * 19) >> 8;
            const auto adjust = [grey](int c) { return qBound(0, grey + (c - grey) * 13 / 10 + 25, 255); };
            row[x] = qRgba(adjust(qRed(p)), adjust(qGreen(p)), adjust(qBlue(p)), qAlpha(p));
        }
    }
}

// One face of 300 x 300 at (490, 210) with its mouth, as a detector gives it.
FaceDetectResult oneFace()
{
    FaceDetectResult faces;
    faces.rects.emplace_back(490, 210, 300, 300);
    std::vector<int> points(196, 0);
    for (int i = 0; i < 98; ++i) {
        points[size_t(2 * i)] = 520 + (i * 37) % 240;
        points[size_t(2 * i + 1)] = 240 + (i * 53) % 200;
    }
    // The mouth, points 76 to 95: an outer and an inner ring around (640, 440).
    for (int k = 0; k < 12; ++k) {
        const double angle = M_PI * k / 6.0;
        points[size_t(2 * (76 + k))] = 640 - int(60 * std::cos(angle));
        points[size_t(2 * (76 + k) + 1)] = 440 - int(25 * std::sin(angle));
    }
    for (int k = 0; k < 8; ++k) {
        const double angle = M_PI * k / 4.0;
        points[size_t(2 * (88 + k))] = 640 - int(40 * std::cos(angle));
        points[size_t(2 * (88 + k) + 1)] = 440 - int(10 * std::sin(angle));
    }
    faces.landmarks.push_back(points);
    faces.angles.push_back({0.0f, 0.0f, 0.0f});
    return faces;
}

struct BeautyRig
{
    BeautyRig()
        : picture(cameraPicture())
        , worker(std::make_unique<OpenglChannelWorker>(2, 2))
    {
        smoothing.setFilterParas({{FilterKey::kSmoothStrength, 80}});
        lips.setFilterParas({{FilterKey::kRedlipsStrength, 60}});
        const FaceDetectResult faces = oneFace();
        smoothing.parseFaceDetectResult(faces, kWidth, kHeight);
        lips.parseFaceDetectResult(faces, kWidth, kHeight);
        frame();
    }

    // As the chain runs it: on the CPU under the software renderer.
    void frame()
    {
        const OpenglChannelWorker::FilterTable table{{SKIN_SMOOTHING_FILTER, &smoothing}, {RED_LIPS_FILTER, &lips}};
        if (CpuBeautyPass::draws(table) && worker->rendersInSoftware()) {
            result = CpuBeautyPass::apply(table, picture);
            return;
        }
        glFrame();
    }

    void glFrame()
    {
        result = picture;
        worker->runBeautyPasses({{SKIN_SMOOTHING_FILTER, &smoothing}, {RED_LIPS_FILTER, &lips}}, result, false, false,
                                true);
    }

    QImage picture;
    QImage result;
    OpenglFaceAreaFilter smoothing;
    OpenglFaceAreaFilter lips;
    std::unique_ptr<OpenglChannelWorker> worker;
};

// A bear sticker, opaque but for a transparent margin, over the face.
struct StickerRig
{
    StickerRig()
        : picture(cameraPicture())
        , worker(std::make_unique<OpenglChannelWorker>(3, 3))
    {
        QImage art(256, 256, QImage::Format_RGBA8888);
        art.fill(Qt::transparent);
        QPainter(&art).fillRect(32, 32, 192, 192, QColor(200, 40, 60));
        const QString path = folder.filePath(QStringLiteral("sticker_bear.png"));
        art.save(path, "PNG");
        sticker.setResourcePath(path.toStdString());
        sticker.parseFaceDetectResult(oneFace(), kWidth, kHeight);
        frame();
    }

    void frame()
    {
        result = picture;
        worker->runStickerPass({{STICKER_FILTER, &sticker}}, result, false, false, true);
    }

    QTemporaryDir folder;
    QImage picture;
    QImage result;
    OpenglStickerFilter sticker;
    std::unique_ptr<OpenglChannelWorker> worker;
};

// The outside detector's run, without the pacing around it.
class TimedDetector : public DnnFaceDetector
{
public:
    using DnnFaceDetector::detect;
};

// The test picture's face, twice its size, on a 1280 x 720 camera picture.
QImage faceFrame()
{
    const QImage face(BuildPaths::source(QStringLiteral("outside/vyodnnl/tests/data/astronaut-face.png")));
    QImage frame = cameraPicture();
    QPainter painter(&frame);
    painter.drawImage(QRect(384, 104, 512, 512), face);
    return frame;
}

void BM_BasicStep(benchmark::State &state)
{
    Rig r;
    QImage disc;
    for (auto _ : state) {
        disc = r.cpuFrame();
        benchmark::DoNotOptimize(disc.constBits());
    }
    // The disc's middle is the picture's middle, as the GL pass draws it;
    // its corners are clear.
    r.basicFrame();
    bool clipped = false;
    int width = 0;
    int height = 0;
    r.worker->getClipInfo(clipped, width, height);
    const auto *gl = reinterpret_cast<const uchar *>(r.read.constData()) + (257 * 514 + 257) * 4;
    const uchar *middle = disc.size() == QSize(514, 514) ? disc.constScanLine(257) + 257 * 4 : nullptr;
    bool same = clipped && width == 514 && height == 514 && middle != nullptr && disc.pixelColor(0, 0).alpha() == 0
        && disc.pixelColor(513, 513).alpha() == 0;
    for (int i = 0; same && i < 4; ++i)
        same = std::abs(int(middle[i]) - int(gl[i])) <= 2;
    BenchRatio::check(same, QStringLiteral("the basic step on the CPU cuts the GL pass's 514 x 514 disc"));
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

// The basic step on the CPU: the picture zoomed 1.4 times about its centre
// into the 514 x 514 disc of a round camera, smoothly, then brightness and
// saturation on every pixel of the disc.
void BM_PainterBasic(benchmark::State &state)
{
    const QImage picture = cameraPicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int side = 514;
    QImage disc(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    for (auto _ : state) {
        disc.fill(Qt::transparent);
        QPainter painter(&disc);
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
        painter.setClipPath(circle);
        painter.translate(side / 2.0, side / 2.0);
        painter.scale(1.4, 1.4);
        painter.drawImage(QPointF(-kWidth / 2.0, -kHeight / 2.0), picture);
        painter.end();
        colourLoop(disc);
        benchmark::DoNotOptimize(disc.constBits());
    }
}

void BM_ColourStep(benchmark::State &state)
{
    ColourRig r;
    QImage result;
    for (auto _ : state) {
        result = r.cpuFrame();
        benchmark::DoNotOptimize(result.constBits());
    }
    int largest = result.size() == r.read.size() ? 0 : 256;
    for (int y = 0; largest < 256 && y < kHeight; y += 7) {
        const uchar *cpu = result.constScanLine(y);
        const uchar *gl = r.read.constScanLine(y);
        for (int i = 0; i < 4 * kWidth; ++i)
            largest = std::max(largest, std::abs(int(cpu[i]) - int(gl[i])));
    }
    BenchRatio::check(largest <= 2, QStringLiteral("the colour step on the CPU gives the GL pass's colours"));
}

// The colour step on the CPU with QPainter: the picture drawn into a new
// one, then brightness and saturation on every pixel.
void BM_PainterColour(benchmark::State &state)
{
    const QImage picture = cameraPicture();
    for (auto _ : state) {
        QImage result(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture);
        painter.end();
        colourLoop(result);
        benchmark::DoNotOptimize(result.constBits());
    }
}

// The basic and colour passes run on their channel's one thread: OpenCV's
// references of them run on one thread too, whatever cores the machine
// lends them. (The beauty pass whitens on OpenCV's pool, as its references
// may.)
class OneOpenCvThread
{
public:
    OneOpenCvThread() : m_before(cv::getNumThreads()) { cv::setNumThreads(1); }
    ~OneOpenCvThread() { cv::setNumThreads(m_before); }
    OneOpenCvThread(const OneOpenCvThread &) = delete;
    OneOpenCvThread &operator=(const OneOpenCvThread &) = delete;

private:
    const int m_before;
};

// The colour of the basic rig as OpenCV's per-pixel matrix: every channel
// a sum of the four plus an offset, in one saturating pass, as the basic
// program's arithmetic is.
cv::Matx<float, 4, 5> colourMatrix()
{
    // Saturation 1.3 about the grey, brightness 25 in 0-255 units; alpha kept.
    const float red = 0.3f * -0.2126f;
    const float green = 0.3f * -0.7152f;
    const float blue = 0.3f * -0.0722f;
    return {1.3f + red, green, blue, 0, 25,
            red, 1.3f + green, blue, 0, 25,
            red, green, 1.3f + blue, 0, 25,
            0, 0, 0, 1, 0};
}

// A rig's step on the CPU against OpenCV's passes of the same work, in
// alternating rounds, OpenCV on one thread as the step runs on its channel's.
template <typename StepRig, typename OpenCvPasses>
InterleavedPair::Times againstOpenCv(StepRig &rig, int callsPerRound, OpenCvPasses passes)
{
    const OneOpenCvThread oneThread;
    QImage result;
    const auto nothing = [] {};
    return InterleavedPair::measure(
        40, callsPerRound, nothing,
        [&] {
            result = rig.cpuFrame();
            benchmark::DoNotOptimize(result.constBits());
        },
        nothing, passes);
}

// The basic step against its work with OpenCV: the round camera's 514 x 514
// square in the picture's own pixels, the colour matrix over it and the
// disc's mask multiplied in (premultiplied, as the step's result).
InterleavedPair::Times basicTimes()
{
    Rig r;
    QImage picture = cameraPicture();
    const int side = 514;
    const cv::Mat whole(kHeight, kWidth, CV_8UC4, picture.bits(), size_t(picture.bytesPerLine()));
    const cv::Mat square = whole(cv::Rect((kWidth - side) / 2, (kHeight - side) / 2, side, side));
    cv::Mat mask(side, side, CV_8UC4, cv::Scalar::all(0));
    cv::circle(mask, cv::Point(side / 2, side / 2), side / 2, cv::Scalar::all(255), cv::FILLED, cv::LINE_AA);
    const cv::Matx<float, 4, 5> matrix = colourMatrix();
    cv::Mat coloured;
    cv::Mat masked;
    return againstOpenCv(r, 10, [&] {
        cv::transform(square, coloured, matrix);
        cv::multiply(coloured, mask, masked, 1.0 / 255);
        benchmark::DoNotOptimize(masked.data);
    });
}

// The colour step against OpenCV's colour matrix over the picture.
InterleavedPair::Times colourTimes()
{
    ColourRig r;
    QImage picture = cameraPicture();
    const cv::Mat whole(kHeight, kWidth, CV_8UC4, picture.bits(), size_t(picture.bytesPerLine()));
    const cv::Matx<float, 4, 5> matrix = colourMatrix();
    cv::Mat coloured;
    return againstOpenCv(r, 5, [&] {
        cv::transform(whole, coloured, matrix);
        benchmark::DoNotOptimize(coloured.data);
    });
}

// The beauty step's work with OpenCV, pass for pass: the picture copied,
// the lips blended inside the mouth's filled outline; over the face's area
// (grown as the smoothing grows it) the green's edge-keeping blur of about
// twenty taps (a bilateral filter of diameter 5), raised to the program's
// power, its high pass sharpened five times, and the colour lifted against
// it under the face's window; then the result copied out.
void BM_CvBeautyPasses(benchmark::State &state)
{
    QImage picture = cameraPicture();
    const cv::Mat source(kHeight, kWidth, CV_8UC4, picture.bits(), size_t(picture.bytesPerLine()));
    const cv::Rect mouthBox(580, 410, 121, 51);
    std::vector<cv::Point> outline;
    for (int k = 0; k < 12; ++k) {
        const double angle = M_PI * k / 6.0;
        outline.emplace_back(60 - int(60 * std::cos(angle)), 30 - int(25 * std::sin(angle)));
    }
    const cv::Rect area = cv::Rect(340, 150, 600, 420) & cv::Rect(0, 0, kWidth, kHeight);
    const cv::Mat lipColour(mouthBox.size(), CV_8UC4, cv::Scalar(200, 30, 50, 255));
    // The face's window, a Gaussian of the area, as the program weighs it.
    const cv::Mat columns = cv::getGaussianKernel(area.width, area.width * 0.4, CV_32F);
    const cv::Mat rows = cv::getGaussianKernel(area.height, area.height * 0.4, CV_32F);
    cv::Mat window = rows * columns.t();
    cv::normalize(window, window, 0, 1, cv::NORM_MINMAX);
    cv::Mat window4;
    cv::merge(std::vector<cv::Mat>(4, window), window4);
    cv::Mat result, out, mask, blended, green, blurred, greenF, blurredF, detail, magnitude, lift, faceF;
    for (auto _ : state) {
        source.copyTo(result);
        mask = cv::Mat::zeros(mouthBox.size(), CV_8U);
        cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{outline}, cv::Scalar(255), cv::LINE_AA);
        cv::Mat mouth = result(mouthBox);
        cv::addWeighted(mouth, 0.4, lipColour, 0.6, 0, blended);
        blended.copyTo(mouth, mask);
        cv::Mat face = result(area);
        cv::extractChannel(face, green, 1);
        cv::bilateralFilter(green, blurred, 5, 18, 2);
        green.convertTo(greenF, CV_32F, 1.0 / 255);
        blurred.convertTo(blurredF, CV_32F, 1.0 / 255);
        cv::pow(blurredF, 0.3, blurredF);
        cv::subtract(greenF, blurredF, detail);
        for (int i = 0; i < 5; ++i) {
            magnitude = 1.0 - cv::abs(detail);
            cv::multiply(detail, magnitude, detail, 2.0);
        }
        detail += 0.5;
        cv::cvtColor(detail, lift, cv::COLOR_GRAY2RGBA);
        face.convertTo(faceF, CV_32F, 1.0 / 255);
        cv::multiply(lift - faceF, window4, lift);
        faceF += lift;
        faceF.convertTo(face, CV_8U, 255);
        result.copyTo(out);
        benchmark::DoNotOptimize(out.data);
    }
}

// The beauty step on the CPU: an edge-keeping smoothing of the face's box
// and the lips painted over the mouth.
void BM_CpuBeauty(benchmark::State &state)
{
    QImage picture = cameraPicture().convertToFormat(QImage::Format_RGB888);
    const QRect face(490, 210, 300, 300);
    QPolygonF mouth;
    for (int k = 0; k < 12; ++k) {
        const double angle = M_PI * k / 6.0;
        mouth << QPointF(640 - 60 * std::cos(angle), 440 - 25 * std::sin(angle));
    }
    for (auto _ : state) {
        QImage result = picture.copy();
        cv::Mat whole(result.height(), result.width(), CV_8UC3, result.bits(), size_t(result.bytesPerLine()));
        cv::Mat area = whole(cv::Rect(face.x(), face.y(), face.width(), face.height()));
        cv::Mat smoothed;
        cv::bilateralFilter(area, smoothed, 9, 40, 7);
        smoothed.copyTo(area);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 50, 150));
        painter.drawPolygon(mouth);
        painter.end();
        benchmark::DoNotOptimize(result.constBits());
    }
}

void BM_BeautyStep(benchmark::State &state)
{
    BeautyRig r;
    for (auto _ : state) {
        r.frame();
        benchmark::DoNotOptimize(r.result.constBits());
    }
    // Inside the face the picture changed, far from it not.
    BenchRatio::check(r.result.pixel(640, 360) != r.picture.pixel(640, 360)
                          && r.result.pixel(40, 40) == r.picture.pixel(40, 40),
                      QStringLiteral("the beauty step changes the face and nothing far from it"));
}

void BM_StickerStep(benchmark::State &state)
{
    StickerRig r;
    for (auto _ : state) {
        r.frame();
        benchmark::DoNotOptimize(r.result.constBits());
    }
    // The bear's anchor landmark (52) of the face, and a corner far from it.
    BenchRatio::check(r.result.pixel(524, 396) != r.picture.pixel(524, 396)
                          && r.result.pixel(40, 40) == r.picture.pixel(40, 40),
                      QStringLiteral("the sticker step changes the face and nothing far from it"));
}

void BM_FaceDetect(benchmark::State &state)
{
    const QImage frame = faceFrame();
    TimedDetector detector;
    // The first run sets the cascade's buffers up and finds the face the
    // timed runs follow.
    FaceDetectResult warm;
    detector.detect(frame, warm);
    size_t faces = 0;
    for (auto _ : state) {
        FaceDetectResult result;
        detector.detect(frame, result);
        faces = result.rects.size();
    }
    BenchRatio::check(faces == 1, QStringLiteral("the detector finds the one face of the frame"));
}

// The detector as a channel runs it, following the face it found, against
// one whole search of OpenCV's cascade over the frame scaled down as the
// detector scales it, in alternating rounds on one OpenCV thread.
InterleavedPair::Times followTimes()
{
    const OneOpenCvThread oneThread;
    const QImage frame = faceFrame().convertToFormat(QImage::Format_RGBA8888);
    TimedDetector detector;
    FaceDetectResult found;
    detector.detect(frame, found);
    const cv::Mat rgba(frame.height(), frame.width(), CV_8UC4, const_cast<uchar *>(frame.constBits()),
                       size_t(frame.bytesPerLine()));
    cv::Mat grey;
    cv::Mat small;
    cv::cvtColor(rgba, grey, cv::COLOR_RGBA2GRAY);
    cv::resize(grey, small, cv::Size(480, 270), 0, 0, cv::INTER_AREA);
    cv::equalizeHist(small, small);
    cv::CascadeClassifier cascade(VYOAI::FaceModelFiles::fromSettings().cascade);
    std::vector<cv::Rect> boxes;
    size_t faces = 0;
    const auto nothing = [] {};
    // A round of the detector holds one whole search.
    const InterleavedPair::Times measured = InterleavedPair::measure(
        8, VYOAI::FaceDetector::kRunsPerFullSearch, nothing,
        [&] {
            FaceDetectResult result;
            detector.detect(frame, result);
            faces = result.rects.size();
        },
        nothing, [&] { cascade.detectMultiScale(small, boxes, 1.1, 4, 0, cv::Size(18, 18)); });
    BenchRatio::check(faces == 1 && boxes.size() == 1,
                      QStringLiteral("the detector and the cascade find the one face of the frame"));
    return measured;
}

// A figure of the avatar catalogue's format over a background picture, the
// face found in every frame as the channel does.
void BM_AvatarStep(benchmark::State &state)
{
    QTemporaryDir dir;
    QFile figure(dir.filePath(QStringLiteral("bench.figure.json")));
    figure.open(QIODevice::WriteOnly);
    figure.write(R"({"format": "ocuvi-figure", "version": 1, "name": "B", "skin": "#f1c27d", "hair": "#3b2a20",
                    "eyes": "#2b2b2b", "mouth": "#b5485d", "body": "#2a9d8f"})");
    figure.close();
    QImage room(1920, 1080, QImage::Format_RGB32);
    room.fill(QColor(20, 40, 220));
    room.save(dir.filePath(QStringLiteral("room.png")));
    Image3DBgOperator *op = Image3DBgOperator::instance();
    op->init(figure.fileName().toStdString(), dir.filePath(QStringLiteral("room.png")).toStdString(), std::string(),
             false, false, false);
    const QImage frame = faceFrame().convertToFormat(QImage::Format_RGBA8888);
    DnnFaceDetector detector;
    ChannelBackground background;
    ChannelAvatar avatar;
    QImage result = frame;
    // The first frame loads the figure.
    avatar.apply(result, &detector, background, false, false);
    for (auto _ : state) {
        result = frame;
        avatar.apply(result, &detector, background, false, false);
        benchmark::DoNotOptimize(result.constBits());
    }
    BenchRatio::check(result.size() == QSize(1280, 720) && result.pixelColor(5, 5) == QColor(20, 40, 220)
                          && result.pixel(640, 360) != frame.pixel(640, 360),
                      QStringLiteral("the figure is drawn over the background"));
    op->deInit();
}

void BM_FrameInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(1.0 / 30.0);
}

// The detector's pacing interval after a fast detection.
void BM_DetectInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(0.033);
}

BENCHMARK(BM_BasicStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterBasic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterColour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvBeautyPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuBeauty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeautyStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StickerStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaceDetect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AvatarStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchGuiApplication),
     InterleavedPair::registerSides("BM_FollowedFaceDetect", "BM_CascadeSearch", followTimes),
     InterleavedPair::registerSides("BM_BasicStepInTurn", "BM_CvBasic", basicTimes),
     InterleavedPair::registerSides("BM_ColourStepInTurn", "BM_CvColour", colourTimes),
     // One pass over the disc's pixels, against the same zoom, disc and
     // colour on the CPU with QPainter, which also resamples: the step may
     // cost twice as much, as a merge may.
     BenchRatio::registerPair(QStringLiteral("basic step vs QPainter doing it on the CPU"),
                              QStringLiteral("BM_BasicStep"), QStringLiteral("BM_PainterBasic"),
                              BenchRatio::atMost(2.0, BenchRatio::Kind::Time)),
     // The same arithmetic as OpenCV's vectorised matrix and mask passes
     // over the square: the one fused pass costs no more than those two.
     BenchRatio::registerPair(QStringLiteral("basic step vs OpenCV's colour matrix and disc mask over the square"),
                              QStringLiteral("BM_BasicStepInTurn/iterations:1/manual_time"),
                              QStringLiteral("BM_CvBasic/iterations:1/manual_time"),
                              BenchRatio::atMost(1.0, BenchRatio::Kind::Time)),
     // The channel thread runs the step once a frame: on a machine shared
     // with other work it must still fit a 30 fps interval.
     BenchRatio::registerPair(QStringLiteral("basic step vs 30 fps frame interval"), QStringLiteral("BM_BasicStep"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(1.0, BenchRatio::Kind::Time)),
     // Colour alone is one pass over the picture on the CPU, as QPainter's
     // copy and the colour loop are two.
     BenchRatio::registerPair(QStringLiteral("colour step vs QPainter doing it on the CPU"),
                              QStringLiteral("BM_ColourStep"), QStringLiteral("BM_PainterColour"),
                              BenchRatio::atMost(2.0, BenchRatio::Kind::Time)),
     // One pass over the picture, as OpenCV's matrix pass is one; a fifth
     // more allows the opacity limit and straight or premultiplied input it
     // also handles (OpenCV on one thread as the step, the two in
     // alternating rounds).
     BenchRatio::registerPair(QStringLiteral("colour step vs OpenCV's colour matrix over the picture"),
                              QStringLiteral("BM_ColourStepInTurn/iterations:1/manual_time"),
                              QStringLiteral("BM_CvColour/iterations:1/manual_time"),
                              BenchRatio::atMost(1.2, BenchRatio::Kind::Time)),
     // Copy, lips, copy, smoothing and a last copy under the software
     // renderer (the smoothing twenty taps a pixel over the face), against
     // OpenCV's bilateral filter over the face and QPainter's lips.
     BenchRatio::registerPair(QStringLiteral("beauty step (smoothing, lips, one face) vs the same on the CPU"),
                              QStringLiteral("BM_BeautyStep"), QStringLiteral("BM_CpuBeauty"),
                              BenchRatio::atMost(2.0, BenchRatio::Kind::Time)),
     // Under llvmpipe the chain does the beauty step on the CPU: against
     // OpenCV doing its copies, lips and twenty-tap smoothing pass for pass.
     // The step keeps the program's exact weights, power and window, which
     // OpenCV's generic passes round: half as much again at most.
     BenchRatio::registerPair(QStringLiteral("beauty step (smoothing, lips, one face) vs OpenCV's passes of it"),
                              QStringLiteral("BM_BeautyStep"), QStringLiteral("BM_CvBeautyPasses"),
                              BenchRatio::atMost(1.5, BenchRatio::Kind::Time)),
     // The beauty step runs on every frame of the channel thread. Under
     // llvmpipe on a shared machine the plain copy alone takes half a frame
     // interval: the step may take two, where the channel runs at its lower
     // rate of 15.
     BenchRatio::registerPair(QStringLiteral("beauty step (smoothing, lips, one face) vs 30 fps frame interval"),
                              QStringLiteral("BM_BeautyStep"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(2.0, BenchRatio::Kind::Time)),
     // The copy and the sticker blended over the face: one whole-picture
     // draw and a small one against one; at most three copies.
     BenchRatio::registerPair(QStringLiteral("sticker step (one face) vs plain copy of 720p"),
                              QStringLiteral("BM_StickerStep"), QStringLiteral("BM_CopyStep"),
                              BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     // The detector follows the face it found, as on a channel, and searches
     // the whole frame every eighth run: the mean of a run, that search
     // included, is under half of the 33 ms interval, with room for load.
     BenchRatio::registerPair(QStringLiteral("face detection of 720p vs the 33 ms detection interval"),
                              QStringLiteral("BM_FaceDetect"),
                              QStringLiteral("BM_DetectInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(0.75, BenchRatio::Kind::Time)),
     // Seven runs of eight follow the face over a small area at a few sizes,
     // the eighth searches the whole frame: with the conversions and the
     // landmarks a run costs about three tenths of a whole cascade search.
     BenchRatio::registerPair(QStringLiteral("face detection of 720p, following the face, vs a whole cascade search"),
                              QStringLiteral("BM_FollowedFaceDetect/iterations:1/manual_time"),
                              QStringLiteral("BM_CascadeSearch/iterations:1/manual_time"),
                              BenchRatio::atMost(0.36, BenchRatio::Kind::Time)),
     // The channel thread runs the 3D background once a frame: face, figure
     // and background must fit a 30 fps interval.
     BenchRatio::registerPair(QStringLiteral("3D background step of 720p (one face) vs the 33.3 ms frame interval"),
                              QStringLiteral("BM_AvatarStep"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(1.0, BenchRatio::Kind::Time)),
     true);

} // namespace
