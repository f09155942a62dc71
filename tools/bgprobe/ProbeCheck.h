#pragma once

#include <opencv2/core/mat.hpp>

// The probe's GPU verdict on one run.
class ProbeCheck
{
public:
    // Rows and bytes sampled: pixel 320 (blue and green) on rows 180 and 185
    // of a 640 x 360 BGRA composite, where the test picture's face lies.
    static constexpr int FirstRow = 180;
    static constexpr int SecondRow = 185;
    static constexpr int FirstByte = 1280;
    static constexpr int MinimumSum = 21;

    static bool isEmpty(const cv::Mat &composite);
    // True only when the library ran, reported hardware support and kept
    // the foreground: the four sampled bytes add up to more than 20. A
    // composite too small to hold them fails.
    static bool gpuWorks(bool processed, bool hardwareSupport, const cv::Mat &composite);
};
