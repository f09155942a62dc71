#pragma once

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

namespace cv {
class DISOpticalFlow;
}

// Steadies a segmentation mask from frame to frame: the picture's motion,
// followed by dense optical flow (DIS, fast preset) at the mask's size,
// carries the previous mask along, and it is blended with the new one, more
// strongly where the picture stood still. Where forward and backward flow
// disagree the new mask stays. One object serves one stream of frames, on
// one thread.
class MaskTemporalSmoother
{
public:
    MaskTemporalSmoother();
    ~MaskTemporalSmoother();
    MaskTemporalSmoother(const MaskTemporalSmoother &) = delete;
    MaskTemporalSmoother &operator=(const MaskTemporalSmoother &) = delete;

    // frame: 8-bit BGR, BGRA or grey; mask: 8-bit, one channel, of any size.
    // Returns the smoothed mask at the mask's size; an empty frame or mask
    // an empty result, state unchanged. The first call, and the first after
    // the mask's size changed, return the mask as it is.
    cv::Mat smooth(const cv::Mat &frame, const cv::Mat &mask);

private:
    void buildGrids(const cv::Size &size);
    bool computeFlows(const cv::Mat &gray, cv::Mat &forward, cv::Mat &backward);
    cv::Mat blend(const cv::Mat &mask, const cv::Mat &forward, const cv::Mat &backward) const;

    cv::Mat m_prevGray;
    cv::Mat m_gridX;
    cv::Mat m_gridY;
    cv::Mat m_prevMask;
    bool m_initialised = false;
    cv::Ptr<cv::DISOpticalFlow> m_flow;
    bool m_flowFailureLogged = false;
};
