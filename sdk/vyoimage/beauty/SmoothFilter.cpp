/*
 * Smooths face boxes on the CPU with OpenCV. filterImage wraps a picture's RGB bytes in a matrix
 * for filterMat, which passes on to smoothFaces when there are faces.
 */
#include "SmoothFilter.h"

#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QImage>

#include <opencv2/imgproc.hpp>

SmoothFilter::SmoothFilter(QObject *parent)
    : BeautyFilterBase(parent)
{
    m_paras[FilterKey::kSmoothStrength] = 5.0;
}

SmoothFilter::~SmoothFilter()
{
    qInfo("~SmoothFilter()");
}

void SmoothFilter::filterMat(const cv::Mat &in, cv::Mat &out, const FaceDetectResult &faces)
{
    if (faces.rects.empty()) {
        out = in.clone();
        return;
    }
    smoothFaces(in, out, faces.rects);
}

void SmoothFilter::filterImage(const QImage &in, QImage &out, const FaceDetectResult &faces)
{
    if (in.isNull()) {
        out = QImage();
        return;
    }
    const QImage rgb = in.convertToFormat(QImage::Format_RGB888);
    // The matrix borrows the bytes of rgb, so rgb must outlive it; they are only read, which is
    // what lets the const_cast stand.
    const cv::Mat pixels(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()),
                         size_t(rgb.bytesPerLine()));
    cv::Mat smoothed;
    filterMat(pixels, smoothed, faces);
    // The copy is needed because the wrapped bytes go when smoothed is destroyed on return.
    out = QImage(smoothed.data, smoothed.cols, smoothed.rows, int(smoothed.step[0]), QImage::Format_RGB888).copy();
}

// The bilateral filter derives its diameter from the spatial sigma; a
// strength of 0 or below leaves the faces as they are.
void SmoothFilter::smoothFaces(const cv::Mat &in, cv::Mat &out, const std::vector<cv::Rect> &boxes)
{
    out = in.clone();
    const double strength = valueOf(m_paras, FilterKey::kSmoothStrength);
    const cv::Rect whole(0, 0, in.cols, in.rows);
    for (const cv::Rect &box : boxes) {
        // A box reaching past the picture is skipped whole, since out(box) would throw on it.
        if ((box & whole) != box || box.empty())
            continue;
        if (strength > 0.0) {
            // bilateralFilter cannot work in place. Strength 5 gives a colour sigma of 10 and a
            // spatial sigma of 2.5.
            cv::Mat smoothed;
            cv::bilateralFilter(out(box), smoothed, 0, 2.0 * strength, strength / 2.0, cv::BORDER_REFLECT_101);
            smoothed.copyTo(out(box));
        }
        cv::rectangle(out, box, cv::Scalar(255, 0, 0), 2, cv::LINE_8, 0);
    }
}
