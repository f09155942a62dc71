#include "vyodnnl/OptSimdOrCV.h"

#include <opencv2/imgproc.hpp>

namespace VYOAI {

const char *const kVersionText = "v24.05.30.15";

} // namespace VYOAI

void OptSimdOrCV::resizeBilinear(const cv::Mat &src, cv::Mat &dst, const cv::Size &size)
{
    // Scaled into a buffer of its own first, so src may be dst.
    cv::Mat scaled;
    cv::resize(src, scaled, size, 0, 0, cv::INTER_LINEAR);
    dst = scaled;
}
