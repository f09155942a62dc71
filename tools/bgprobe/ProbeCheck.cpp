/*
 * Judges a composed picture by four bytes, two on each of two rows, after checks that keep those
 * reads inside the picture.
 */
#include "ProbeCheck.h"

bool ProbeCheck::isEmpty(const cv::Mat &composite)
{
    return composite.data == nullptr || composite.total() == 0 || composite.dims == 0;
}

bool ProbeCheck::gpuWorks(bool processed, bool hardwareSupport, const cv::Mat &composite)
{
    if (!processed || !hardwareSupport || isEmpty(composite))
        return false;
    const std::size_t rowBytes = composite.cols * composite.elemSize();
    // With 4-byte pixels, 320 columns give 1280 bytes and fail, while 321 give 1284 and pass.
    if (composite.dims != 2 || composite.rows <= SecondRow || rowBytes <= std::size_t(FirstByte + 1))
        return false;
    int sum = 0;
    for (int row : {FirstRow, SecondRow}) {
        const unsigned char *bytes = composite.data + row * composite.step[0];
        sum += bytes[FirstByte] + bytes[FirstByte + 1];
    }
    return sum >= MinimumSum;
}
