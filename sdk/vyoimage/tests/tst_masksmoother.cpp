// Mask smoothing over time with OpenCV's DIS optical flow: a still picture,
// a jump of the mask, a moving picture, size changes and bad inputs.
#include "TestSuite.h"
#include "background/MaskTemporalSmoother.h"

#include <QtTest>

#include <opencv2/imgproc.hpp>

namespace {

// A textured grey picture, smooth enough for the flow to follow.
cv::Mat smootherScene(const cv::Size &size, int shiftX = 0)
{
    cv::Mat noise(size.height, size.width + 16, CV_8UC1);
    cv::RNG random(155);
    random.fill(noise, cv::RNG::UNIFORM, 0, 256);
    cv::GaussianBlur(noise, noise, cv::Size(0, 0), 2.0);
    cv::normalize(noise, noise, 0, 255, cv::NORM_MINMAX);
    cv::Mat bgr;
    cv::cvtColor(noise(cv::Rect(8 - shiftX, 0, size.width, size.height)), bgr, cv::COLOR_GRAY2BGR);
    return bgr;
}

cv::Mat smootherMask(const cv::Size &size, uchar value)
{
    return cv::Mat(size, CV_8UC1, cv::Scalar(value));
}

// The blend of a still pixel, in double precision and truncated.
int stillBlend(int current, int previous)
{
    return int(current * 0.3 + previous * 0.7);
}

} // namespace

class TestMaskSmoother : public QObject
{
    Q_OBJECT

private slots:
    void stillPicture();
    void jumpOnAStillPicture();
    void followsMotion();
    void sizeChangeStartsOver();
    void badInputs();
};

// The first call hands the mask back; the second, on the same picture,
// blends each pixel with itself: 0 and 255 stay, some values lose one.
void TestMaskSmoother::stillPicture()
{
    const cv::Size size(96, 64);
    const cv::Mat frame = smootherScene(size);
    cv::Mat mask(size, CV_8UC1);
    for (int i = 0; i < int(mask.total()); ++i)
        mask.data[i] = uchar(i % 256);
    MaskTemporalSmoother smoother;
    const cv::Mat first = smoother.smooth(frame, mask);
    QCOMPARE(cv::norm(first, mask, cv::NORM_INF), 0.0);
    QVERIFY(first.data != mask.data);
    const cv::Mat second = smoother.smooth(frame, mask);
    QCOMPARE(second.size(), size);
    for (int i = 0; i < int(mask.total()); ++i)
        QCOMPARE(int(second.data[i]), stillBlend(mask.data[i], mask.data[i]));
    QCOMPARE(stillBlend(3, 3), 2);
    QCOMPARE(stillBlend(126, 126), 125);
}

// 0 twice, then 255: the mask creeps up as 76, 129, 166.
void TestMaskSmoother::jumpOnAStillPicture()
{
    const cv::Size size(64, 48);
    const cv::Mat frame = smootherScene(size);
    MaskTemporalSmoother smoother;
    smoother.smooth(frame, smootherMask(size, 0));
    QCOMPARE(smoother.smooth(frame, smootherMask(size, 0)).at<uchar>(20, 30), uchar(0));
    const int expected[] = {76, 129, 166};
    int previous = 0;
    for (int step : expected) {
        QCOMPARE(stillBlend(255, previous), step);
        const cv::Mat result = smoother.smooth(frame, smootherMask(size, 255));
        QCOMPARE(int(result.at<uchar>(20, 30)), step);
        previous = step;
    }
    // An empty frame changes nothing: the next call goes on from 166.
    QVERIFY(smoother.smooth(cv::Mat(), smootherMask(size, 255)).empty());
    QCOMPARE(int(smoother.smooth(frame, smootherMask(size, 255)).at<uchar>(20, 30)), stillBlend(255, 166));
}

// The picture moves 4 pixels right with the person's mask: the previous
// mask is carried along, so the new mask's edge is not blurred back.
void TestMaskSmoother::followsMotion()
{
    const cv::Size size(160, 120);
    MaskTemporalSmoother smoother;
    cv::Mat before = smootherMask(size, 0);
    before(cv::Rect(60, 0, 40, 120)).setTo(255);
    cv::Mat after = smootherMask(size, 0);
    after(cv::Rect(64, 0, 40, 120)).setTo(255);
    smoother.smooth(smootherScene(size), before);
    smoother.smooth(smootherScene(size), before);
    const cv::Mat moved = smoother.smooth(smootherScene(size, 4), after);
    // Inside both masks, and where only the old one was.
    QCOMPARE(moved.at<uchar>(60, 80), uchar(255));
    QVERIFY2(moved.at<uchar>(60, 61) < 40, QByteArray::number(moved.at<uchar>(60, 61)));
    QVERIFY2(moved.at<uchar>(60, 101) > 215, QByteArray::number(moved.at<uchar>(60, 101)));
}

// A new mask size starts over as the first call does, whatever the frame's.
void TestMaskSmoother::sizeChangeStartsOver()
{
    const cv::Mat frame = smootherScene(cv::Size(128, 96));
    MaskTemporalSmoother smoother;
    smoother.smooth(frame, smootherMask(cv::Size(64, 48), 0));
    smoother.smooth(frame, smootherMask(cv::Size(64, 48), 0));
    const cv::Mat other = smootherMask(cv::Size(40, 30), 200);
    const cv::Mat restarted = smoother.smooth(frame, other);
    QCOMPARE(cv::norm(restarted, other, cv::NORM_INF), 0.0);
    const cv::Mat again = smoother.smooth(frame, smootherMask(cv::Size(40, 30), 100));
    QCOMPARE(again.size(), cv::Size(40, 30));
    QCOMPARE(int(again.at<uchar>(15, 20)), stillBlend(100, 100));
}

// Frames of four channels or one are taken; masks the flow cannot follow
// (too small) or of another type come back as they are.
void TestMaskSmoother::badInputs()
{
    const cv::Size size(48, 32);
    cv::Mat bgra;
    cv::cvtColor(smootherScene(size), bgra, cv::COLOR_BGR2BGRA);
    MaskTemporalSmoother smoother;
    smoother.smooth(bgra, smootherMask(size, 0));
    QCOMPARE(int(smoother.smooth(bgra, smootherMask(size, 255)).at<uchar>(10, 10)), 255);
    cv::Mat grey;
    cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
    QCOMPARE(int(smoother.smooth(grey, smootherMask(size, 0)).at<uchar>(10, 10)), stillBlend(0, 255));

    QVERIFY(smoother.smooth(bgra, cv::Mat()).empty());
    const cv::Mat colourMask(size, CV_8UC3, cv::Scalar(1, 2, 3));
    QCOMPARE(cv::norm(smoother.smooth(bgra, colourMask), colourMask, cv::NORM_INF), 0.0);

    MaskTemporalSmoother tiny;
    const cv::Mat rows = smootherMask(cv::Size(13, 3), 90);
    tiny.smooth(bgra, rows);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("no optical flow for a 13x3 mask"));
    QCOMPARE(cv::norm(tiny.smooth(bgra, rows), rows, cv::NORM_INF), 0.0);
    QCOMPARE(cv::norm(tiny.smooth(bgra, rows), rows, cv::NORM_INF), 0.0);
}

OCUVI_TEST_CLASS(TestMaskSmoother)
#include "tst_masksmoother.moc"
