#pragma once

#include "BeautyFilterBase.h"

#include <opencv2/core/mat.hpp>

// Skin smoothing on the CPU: a bilateral filter inside each face box
// ("smooth_strength", 5 unless set), the box outlined. No channel makes it;
// the GL filters draw the live road. Lives on one thread.
class SmoothFilter : public BeautyFilterBase
{
    Q_OBJECT

public:
    explicit SmoothFilter(QObject *parent = nullptr);
    ~SmoothFilter() override;

    // out: in with its faces smoothed; a copy of in without faces.
    void filterMat(const cv::Mat &in, cv::Mat &out, const FaceDetectResult &faces);
    // The same on a picture; out is RGB888, null for a null picture.
    void filterImage(const QImage &in, QImage &out, const FaceDetectResult &faces);

private:
    void smoothFaces(const cv::Mat &in, cv::Mat &out, const std::vector<cv::Rect> &boxes);
};
