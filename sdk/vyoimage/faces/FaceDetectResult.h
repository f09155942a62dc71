#pragma once

#include <QMetaType>

#include <opencv2/core/types.hpp>

#include <vector>

// The faces found in one picture, index-aligned by face: boxes in picture
// pixels, landmark points flat as x0, y0, x1, y1, ... in the 98-point WFLW
// order, head rotations about x, y and z in degrees, and the coefficients
// that drive an avatar.
struct FaceDetectResult
{
    std::vector<cv::Rect> rects;
    std::vector<std::vector<int>> landmarks;
    std::vector<std::vector<float>> angles;
    std::vector<std::vector<float>> avatarCoefficients;
};

Q_DECLARE_METATYPE(FaceDetectResult)
