#pragma once

#include <opencv2/core/mat.hpp>

namespace VYOAI {

// The version of the inference library this stand-in answers for.
extern const char *const kVersionText;

} // namespace VYOAI

namespace OptSimdOrCV {

// Bilinear scaling of src to size into dst; src and dst may be one picture.
void resizeBilinear(const cv::Mat &src, cv::Mat &dst, const cv::Size &size);

} // namespace OptSimdOrCV
