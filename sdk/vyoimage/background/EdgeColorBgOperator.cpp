/*
 * Separates a person from the backdrop by outline alone: the picture is reduced to grey, its edges
 * are closed into outlines, and whatever they enclose is filled. Every path that keys a picture
 * goes through makeEdgeMask, whose result is 255 on the background and 0 on the person. The matrix
 * overload of filter uses the lower threshold pair, while pictures, frames and the score map use
 * the higher one. For pictures and frames the base class is handed keyStep, which works on a
 * matrix in place.
 */
#include "EdgeColorBgOperator.h"

#include "convert/ImageConverter.h"

#include <QDebug>

#include <opencv2/imgproc.hpp>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

// The thresholds of the matrix cut-out and of the keying overloads.
constexpr int kCutoutLow = 5;
constexpr int kCutoutHigh = 15;
constexpr int kKeyLow = 20;
constexpr int kKeyHigh = 50;

constexpr int kFirstMedian = 5;
constexpr int kFirstMedianRuns = 3;
constexpr int kClosingSide = 13;
constexpr int kHoleFills = 3;
constexpr int kLastMedian = 13;
constexpr int kLastMedianRuns = 8;
constexpr uchar kBackground = 255;

// A 4-channel frame comes back as the same matrix with shared pixels, so the result must only be
// read.
cv::Mat asBgra(const cv::Mat &frame)
{
    if (frame.channels() == 4)
        return frame;
    cv::Mat bgra;
    cv::cvtColor(frame, bgra, cv::COLOR_BGR2BGRA);
    return bgra;
}

} // namespace

EdgeColorBgOperator::EdgeColorBgOperator(QObject *parent)
    : BgOperatorBase(parent)
{
}

EdgeColorBgOperator::~EdgeColorBgOperator()
{
    qInfo("~EdgeColorBgOperator()");
}

void EdgeColorBgOperator::filter(const cv::Mat &in, cv::Mat &out)
{
    if (!isKeyable(in))
        return;
    // A matrix of too few rows keeps its own channel count, while a cut-out has four channels.
    out = in.rows < kMinRows ? in.clone() : makeCutout(in, kCutoutLow, kCutoutHigh);
}

void EdgeColorBgOperator::filter(const QImage &in, QImage &out)
{
    if (in.height() > 0 && in.height() < kMinRows) {
        out = in;
        return;
    }
    keyPicture(in, out, [this](cv::Mat &frame) { keyStep(frame); });
}

void EdgeColorBgOperator::filter(AVFrame *in, AVFrame **out)
{
    if (in && out && in->width > 0 && in->height > 0 && in->height < kMinRows) {
        ImageConverter::instance().cloneFrame(in, *out);
        return;
    }
    keyFrame(in, out, [this](cv::Mat &frame) { keyStep(frame); }, true);
}

void EdgeColorBgOperator::genScoreMap(const QImage &picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    const cv::Mat frame = ImageConverter::instance().qImageToMat(picture);
    if (frame.empty())
        return;
    const QImage &background = getBgImage();
    if (!background.isNull() && background.size() != picture.size())
        updateBgImage(background.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // The old map is dropped so that it is not taken for this picture's.
    if (frame.rows < kMinRows) {
        getScoreMap().release();
        return;
    }
    cv::Mat foreground;
    cv::bitwise_not(makeEdgeMask(frame, kKeyLow, kKeyHigh), foreground);
    foreground.convertTo(getScoreMap(), CV_32F);
}

void EdgeColorBgOperator::setBgImagePath(const std::string &path, bool blurred)
{
    updateBgImg(path, blurred, false, false);
}

cv::Mat EdgeColorBgOperator::makeEdgeMask(const cv::Mat &frame, int lowThreshold, int highThreshold) const
{
    // An all-zero mask means foreground everywhere, so a frame that cannot be masked is kept whole
    // rather than erased.
    if (!isKeyable(frame) || frame.rows < kMinRows)
        return cv::Mat::zeros(frame.size(), CV_8UC1);
    cv::Mat mask;
    cv::cvtColor(frame, mask, cv::COLOR_BGR2GRAY);
    // Smoothing before the edge search keeps fine texture from becoming edges.
    for (int run = 0; run < kFirstMedianRuns; ++run)
        cv::medianBlur(mask, mask, kFirstMedian);
    cv::Canny(mask, mask, lowThreshold, highThreshold, 3, false);
    // A closing joins broken edges.
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kClosingSide, kClosingSide));
    // The 13 x 13 kernel reaches 6 pixels each way, so a gap of up to 12 pixels in a straight edge
    // is bridged; the erosion then takes the added thickness off again.
    cv::dilate(mask, mask, kernel);
    cv::erode(mask, mask, kernel);
    // The bottom row and the last column close outlines that leave the picture there.
    const int rows = mask.rows;
    const int columns = mask.cols;
    cv::line(mask, cv::Point(0, rows - 1), cv::Point(columns, rows), cv::Scalar(255), 1, cv::LINE_AA, 0);
    cv::line(mask, cv::Point(columns - 1, 0), cv::Point(columns - 1, rows), cv::Scalar(255), 1, cv::LINE_AA, 0);
    for (int run = 0; run < kHoleFills; ++run)
        fillHoles(mask);
    for (int run = 0; run < kLastMedianRuns; ++run)
        cv::medianBlur(mask, mask, kLastMedian);
    cv::bitwise_not(mask, mask);
    // The last two rows, where the closing line was drawn, are overwritten by the two above them:
    // with 480 rows, rows 476 and 477 go to 478 and 479. This needs four rows, hence kMinRows.
    mask.rowRange(rows - 4, rows - 2).copyTo(mask.rowRange(rows - 2, rows));
    return mask;
}

void EdgeColorBgOperator::fillHoles(cv::Mat &mask)
{
    // The zero frame of one pixel lets the flood from the corner run around the picture and enter
    // from every side, even where an outline touches the border.
    cv::Mat padded = cv::Mat::zeros(mask.rows + 2, mask.cols + 2, CV_8UC1);
    const cv::Rect inner(1, 1, mask.cols, mask.rows);
    mask.copyTo(padded(inner));
    // With 4-connectivity the flood cannot slip through an outline whose pixels touch only
    // diagonally.
    cv::floodFill(padded, cv::Point(0, 0), cv::Scalar(255), nullptr, cv::Scalar(0), cv::Scalar(0), 4);
    cv::Mat unreached;
    cv::bitwise_not(padded(inner), unreached);
    // Soft pixels of the drawn lines become solid here too: 100 is not flooded, its inverse is
    // 155, and 100 | 155 is 255.
    cv::bitwise_or(mask, unreached, mask);
}

cv::Mat EdgeColorBgOperator::applyAlphaMask(const cv::Mat &bgra, const cv::Mat &mask)
{
    cv::Mat result = cv::Mat::zeros(bgra.size(), CV_8UC4);
    if (bgra.type() != CV_8UC4 || mask.size() != bgra.size() || mask.type() != CV_8UC1)
        return result;
    cv::Mat opaque;
    // The detour through BGR discards the incoming alpha and sets it to 255.
    cv::cvtColor(bgra, opaque, cv::COLOR_BGRA2BGR);
    cv::cvtColor(opaque, opaque, cv::COLOR_BGR2BGRA);
    opaque.copyTo(result, mask != kBackground);
    return result;
}

cv::Mat EdgeColorBgOperator::makeCutout(const cv::Mat &frame, int lowThreshold, int highThreshold) const
{
    const cv::Mat copy = frame.clone();
    const cv::Mat mask = makeEdgeMask(copy, lowThreshold, highThreshold);
    return applyAlphaMask(asBgra(copy), mask);
}

// Over the background where there is one, else cut out.
void EdgeColorBgOperator::keyStep(cv::Mat &frame)
{
    // Tested again because the callers looked at the height of their input, not at that of the
    // matrix handed to this step.
    if (frame.rows < kMinRows)
        return;
    const cv::Mat mask = makeEdgeMask(frame, kKeyLow, kKeyHigh);
    // Without a background the frame is replaced by a 4-channel matrix, even if it came in with
    // three.
    if (!pasteBgMat(frame, mask))
        frame = applyAlphaMask(asBgra(frame), mask);
}
