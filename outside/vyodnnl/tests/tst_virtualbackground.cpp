// The segmentation stand-in on the face fixture, on a picture without a
// face, across a short moving sequence, and with pictures it cannot take.
#include "BuildPaths.h"
#include "TestSuite.h"
#include "vyodnnl/VirtualBackground.h"

#include <QImage>
#include <QtTest>

#include <opencv2/imgproc.hpp>

#include <cstdlib>

namespace {

// Drives VirtualBackground::Process with the portrait crop, noise, a shifted sequence and
// unsuitable pictures, then reads the mask and the composed output at places where the answer is
// known. Each test that calls Process makes its own Segmenter, because the mask and the last face
// carry over from call to call. Inside a test that carry-over is wanted: the moving sequence
// checks how the blended mask follows from frame to frame.
const char *const kPortraitPicture = "outside/vyodnnl/tests/data/astronaut-face.png";
// The face of the crop lies about (80, 65) to (175, 160).
const cv::Rect kFace(80, 65, 95, 95);

// The matrix first borrows the image's pixels, which go away with the image on return; the clone
// gives the caller its own copy.
cv::Mat loadRgba()
{
    const QImage image = QImage(BuildPaths::source(QString::fromUtf8(kPortraitPicture))).convertToFormat(QImage::Format_RGBA8888);
    return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<uchar *>(image.constBits()),
                   size_t(image.bytesPerLine()))
        .clone();
}

// A positive dx moves the picture right. Whole-pixel shifts with nearest sampling copy pixels
// unchanged, and repeating the edge column fills the uncovered strip without a dark bar that could
// disturb the segmentation.
cv::Mat shifted(const cv::Mat &picture, int dx)
{
    const cv::Mat transform = (cv::Mat_<double>(2, 3) << 1, 0, dx, 0, 1, 0);
    cv::Mat moved;
    cv::warpAffine(picture, moved, transform, picture.size(), cv::INTER_NEAREST, cv::BORDER_REPLICATE);
    return moved;
}

// Mean of the first channel, 0 to 255 for a mask. The area must lie inside the mask, or taking the
// region throws.
double meanIn(const cv::Mat &mask, const cv::Rect &area)
{
    return cv::mean(mask(area))[0];
}

// The order of the members matters: the constructor of background writes its answer into supported
// through a reference. Were supported declared second, its own initializer would run later and
// overwrite that answer with false.
struct Segmenter
{
    bool supported = false;
    VYOAI::VirtualBackground background{supported, VYOAI::COMPUTE_DEVICE_CPU, 1, VYOAI::GPU_MODE_DEFAULT, ""};
};

} // namespace

class TestVirtualBackground : public QObject
{
    Q_OBJECT

private slots:
    void personOverTheBackground();
    void noFaceGivesNoOutput();
    void maskFollowsTheFaceWithoutFlicker();
    void picturesItCannotTake_data();
    void picturesItCannotTake();
    void settingForcesNoSupport();
};

// A background of another size is fitted; the person keeps the frame's
// colour, the room takes the background's.
void TestVirtualBackground::personOverTheBackground()
{
    const cv::Mat frame = loadRgba();
    QVERIFY(!frame.empty());
    const cv::Mat background(100, 300, CV_8UC4, cv::Scalar(0, 0, 255, 255));
    Segmenter s;
    QVERIFY(s.supported);
    cv::Mat output;
    cv::Mat mask;
    QVERIFY(s.background.Process(frame, background, output, mask, VYOAI::kComposeMode));
    QCOMPARE(output.type(), CV_8UC4);
    QCOMPARE(output.size(), frame.size());
    QCOMPARE(mask.size(), frame.size());
    QVERIFY2(meanIn(mask, kFace) > 200, qPrintable(QString::number(meanIn(mask, kFace))));
    QVERIFY(mask.at<uchar>(3, 3) < 30);
    QVERIFY(mask.at<uchar>(3, 252) < 30);
    const cv::Vec4b corner = output.at<cv::Vec4b>(3, 3);
    // With a mask of at most 29 here, the background's 255 in channel 2 still contributes 226, and
    // the frame can add at most 29 to channel 0, where the background has nothing.
    QVERIFY(corner[2] > 220 && corner[0] < 30);
    const cv::Point middle(kFace.x + kFace.width / 2, kFace.y + kFace.height / 2);
    // Exact equality needs a mask of 255 at (127, 112): the background's weight is then 0 and the
    // rounding (f * 255 + 127) / 255 gives back f.
    QCOMPARE(output.at<cv::Vec4b>(middle), frame.at<cv::Vec4b>(middle));

    // A transparent background leaves the room transparent.
    const cv::Mat clear(720, 1280, CV_8UC4, cv::Scalar(0, 0, 0, 0));
    QVERIFY(s.background.Process(frame, clear, output, mask, VYOAI::kComposeMode));
    // The frame is opaque and this background's alpha is 0, so the output alpha equals the mask:
    // low in the corner, 255 on the face.
    QCOMPARE(int(output.at<cv::Vec4b>(3, 3)[3]) < 30, true);
    QCOMPARE(int(output.at<cv::Vec4b>(middle)[3]), 255);
}

void TestVirtualBackground::noFaceGivesNoOutput()
{
    cv::Mat frame(180, 320, CV_8UC3, cv::Scalar(120, 140, 160));
    cv::randu(frame(cv::Rect(100, 50, 80, 80)), cv::Scalar::all(0), cv::Scalar::all(255));
    Segmenter s;
    // The output starts with pixels, so finding it empty shows that Process released it. A missing
    // face is still a successful call; on a new segmenter there is no earlier mask to hold, so the
    // first miss already gives the zero mask.
    cv::Mat output(4, 4, CV_8UC4);
    cv::Mat mask;
    QVERIFY(s.background.Process(frame, cv::Mat(180, 320, CV_8UC3, cv::Scalar::all(0)), output, mask,
                                 VYOAI::kComposeMode));
    QVERIFY(output.empty());
    QCOMPARE(mask.size(), frame.size());
    QCOMPARE(cv::countNonZero(mask), 0);
}

// The fixture moved 3 pixels a frame: the mask's middle moves with it and
// the mask changes little from one frame to the next.
void TestVirtualBackground::maskFollowsTheFaceWithoutFlicker()
{
    const cv::Mat frame = loadRgba();
    const cv::Mat background(256, 256, CV_8UC4, cv::Scalar(0, 255, 0, 255));
    Segmenter s;
    cv::Mat output;
    cv::Mat mask;
    cv::Mat last;
    double firstX = 0.0;
    double lastX = 0.0;
    // Eight frames take in the refinement due by frame 4, where a fresh GrabCut mask replaces the
    // moved one and a jump would be most likely.
    constexpr int kFrames = 8;
    for (int k = 0; k < kFrames; ++k) {
        QVERIFY(s.background.Process(shifted(frame, 3 * k), background, output, mask, VYOAI::kComposeMode));
        QVERIFY(!output.empty());
        // Only the top 170 rows count. They hold the face, while the torso outline below widens to
        // 152 pixels each side of the face's centre, past both picture edges, and would hide the
        // movement.
        const cv::Moments m = cv::moments(mask(cv::Rect(0, 0, 256, 170)));
        QVERIFY(m.m00 > 0);
        lastX = m.m10 / m.m00;
        if (k == 0)
            firstX = lastX;
        if (!last.empty()) {
            cv::Mat change;
            cv::absdiff(mask, last, change);
            // Less than 12 of 255 is under 5 percent mean change over the whole mask.
            QVERIFY2(cv::mean(change)[0] < 12.0, qPrintable(QString("frame %1: %2").arg(k).arg(cv::mean(change)[0])));
        }
        last = mask.clone();
    }
    const double moved = lastX - firstX;
    // The face moves 21 pixels in all, and 8.4 to 33.6 is accepted, because the mask is blended
    // half and half with the last one and trails the face.
    QVERIFY2(moved > 3.0 * (kFrames - 1) * 0.4 && moved < 3.0 * (kFrames - 1) * 1.6, qPrintable(QString::number(moved)));
}

void TestVirtualBackground::picturesItCannotTake_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<int>("frameSide");
    QTest::addColumn<int>("backgroundSide");
    // A side of 0 stands for an empty matrix. Each row breaks one condition and keeps the other
    // picture valid, so the refusal has one cause.
    QTest::newRow("empty frame") << CV_8UC4 << 0 << 8;
    QTest::newRow("empty background") << CV_8UC4 << 8 << 0;
    QTest::newRow("two channels") << CV_8UC2 << 8 << 8;
    QTest::newRow("16-bit") << CV_16UC3 << 8 << 8;
}

void TestVirtualBackground::picturesItCannotTake()
{
    QFETCH(int, frameType);
    QFETCH(int, frameSide);
    QFETCH(int, backgroundSide);
    Segmenter s;
    const cv::Mat frame = frameSide > 0 ? cv::Mat(frameSide, frameSide, frameType, cv::Scalar::all(9)) : cv::Mat();
    const cv::Mat background = backgroundSide > 0 ? cv::Mat(backgroundSide, backgroundSide, CV_8UC4) : cv::Mat();
    cv::Mat output;
    cv::Mat mask;
    QVERIFY(!s.background.Process(frame, background, output, mask, VYOAI::kComposeMode));
}

void TestVirtualBackground::settingForcesNoSupport()
{
    qputenv("OCUVI_VIRTUAL_BACKGROUND_UNSUPPORTED", "1");
    // Starts as true, so false can only come from the constructor.
    bool supported = true;
    VYOAI::VirtualBackground background(supported, VYOAI::COMPUTE_DEVICE_AUTO, 1, VYOAI::GPU_MODE_PRECISE, "");
    // Unset before the check, because a failed check returns at once and would leave the variable
    // set for later tests in the process. The constructor has already read it.
    qunsetenv("OCUVI_VIRTUAL_BACKGROUND_UNSUPPORTED");
    QVERIFY(!supported);
}

OCUVI_TEST_CLASS(TestVirtualBackground)
#include "tst_virtualbackground.moc"
