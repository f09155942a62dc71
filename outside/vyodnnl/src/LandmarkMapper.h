#pragma once

#include <opencv2/core/types.hpp>

#include <vector>

// The 68 points of the iBUG layout that the shape model gives, laid out as
// the 98 points of the WFLW layout that callers read: the jaw's 17 points
// become the contour's 33 with a midpoint between each pair, the brows'
// lower edges and the eyes' middle points are interpolated, the nose and
// mouth points are taken in order, and points 96 and 97 are the eye centres.
class LandmarkMapper
{
public:
    static std::vector<int> toWflw(const std::vector<cv::Point2f> &points68);
};
