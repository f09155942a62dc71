/*
 * Reduces flicker in a segmentation mask by mixing each new mask with the previous result, moved
 * along with the picture. Each call shrinks or enlarges the frame to a grey picture of the mask's
 * size, computes the flow to and from the previous one, and blends where the two flows agree. The
 * blended mask is stored for the next call, so earlier masks keep a fading influence. The calls
 * therefore have to come in frame order.
 */
#include "MaskTemporalSmoother.h"

#include <QtDebug>

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

namespace {

// Weights of the still and the moving picture, by pixel.
constexpr float kMovingWeight = 0.3f;
constexpr float kStillWeight = 0.05f;
// The weights only choose between two fixed mixes in blend; they are not multiplied into the mask.
constexpr float kStillBelow = 0.1f;
// Forward and backward flow agree within this squared distance.
constexpr int kConsistentSquared = 8;

bool isPicture(const cv::Mat &frame)
{
    return frame.dims == 2 && frame.depth() == CV_8U
        && (frame.channels() == 1 || frame.channels() == 3 || frame.channels() == 4);
}

cv::Mat grayAt(const cv::Mat &frame, const cv::Size &size)
{
    cv::Mat gray;
    if (frame.channels() == 1)
        gray = frame;
    else
        cv::cvtColor(frame, gray, frame.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
    cv::Mat resized;
    // The resize writes to a new matrix even at equal size, so a stored grey picture does not
    // share pixels with the caller's frame.
    cv::resize(gray, resized, size, 0, 0, cv::INTER_LINEAR);
    return resized;
}

// A flow field rounded to whole pixels, split into x and y.
void roundedComponents(const cv::Mat &flow, cv::Mat &x, cv::Mat &y)
{
    cv::Mat rounded;
    // The conversion rounds, so a motion of 0.4 pixels becomes 0 and counts as standing still.
    flow.convertTo(rounded, CV_32SC2);
    cv::Mat parts[2];
    cv::split(rounded, parts);
    x = parts[0];
    y = parts[1];
}

} // namespace

MaskTemporalSmoother::MaskTemporalSmoother() = default;

MaskTemporalSmoother::~MaskTemporalSmoother() = default;

cv::Mat MaskTemporalSmoother::smooth(const cv::Mat &frame, const cv::Mat &mask)
{
    if (frame.empty() || mask.empty() || !isPicture(frame) || mask.type() != CV_8UC1)
        return frame.empty() || mask.empty() ? cv::Mat() : mask.clone();
    const cv::Mat gray = grayAt(frame, mask.size());
    // The first call, or a new mask size: start over from this picture.
    if (m_prevGray.empty() || m_prevGray.size() != gray.size()) {
        m_prevGray = gray;
        // Makes the next call rebuild the grids and the previous mask, which blend reads at the
        // new size.
        m_initialised = false;
        return mask.clone();
    }
    if (!m_initialised) {
        buildGrids(mask.size());
        // The first call keeps only its picture, so the second starts from its own mask; an
        // earlier result is carried along from the third call on.
        m_prevMask = mask.clone();
        m_initialised = true;
    }
    cv::Mat forward;
    cv::Mat backward;
    if (!computeFlows(gray, forward, backward)) {
        // The picture moves on, but m_prevMask stays that of the last successful blend.
        m_prevGray = gray;
        return mask.clone();
    }
    const cv::Mat result = blend(mask, forward, backward);
    // Storing the blend makes changes gradual: at a still pixel whose new mask drops from 255 to
    // 0, the results run 178, 124, 86. The clone keeps the stored mask apart from the one
    // returned.
    m_prevMask = result.clone();
    m_prevGray = gray;
    return result;
}

void MaskTemporalSmoother::buildGrids(const cv::Size &size)
{
    m_gridX.create(size, CV_32SC1);
    m_gridY.create(size, CV_32SC1);
    for (int row = 0; row < size.height; ++row) {
        int *x = m_gridX.ptr<int>(row);
        int *y = m_gridY.ptr<int>(row);
        for (int column = 0; column < size.width; ++column) {
            x[column] = column;
            y[column] = row;
        }
    }
}

// DIS refuses pictures too small for its patches; the mask then stays.
bool MaskTemporalSmoother::computeFlows(const cv::Mat &gray, cv::Mat &forward, cv::Mat &backward)
{
    if (!m_flow)
        m_flow = cv::DISOpticalFlow::create(cv::DISOpticalFlow::PRESET_FAST);
    try {
        m_flow->calc(m_prevGray, gray, forward);
        m_flow->calc(gray, m_prevGray, backward);
    } catch (const cv::Exception &error) {
        // Logged once per object, since the same size would fail on every frame.
        if (!m_flowFailureLogged)
            qInfo("[MaskTemporalSmoother::smooth]no optical flow for a %dx%d mask: %s", gray.cols, gray.rows,
                  error.what());
        m_flowFailureLogged = true;
        return false;
    }
    return true;
}

// The previous mask carried to where the forward flow takes each pixel,
// where the backward flow brings it back, then blended with the new mask.
cv::Mat MaskTemporalSmoother::blend(const cv::Mat &mask, const cv::Mat &forward, const cv::Mat &backward) const
{
    const int rows = mask.rows;
    const int columns = mask.cols;
    cv::Mat fx, fy, bx, by;
    roundedComponents(forward, fx, fy);
    roundedComponents(backward, bx, by);
    cv::Mat weight(mask.size(), CV_32FC1, cv::Scalar(kMovingWeight));
    cv::Mat warped = cv::Mat::zeros(mask.size(), CV_8UC1);
    // Marks the targets reached, because a carried value of 0 is valid and cannot stand for
    // "nothing came here".
    cv::Mat hit = cv::Mat::zeros(mask.size(), CV_8UC1);
    for (int i = 0; i < rows; ++i) {
        const int *fxRow = fx.ptr<int>(i);
        const int *fyRow = fy.ptr<int>(i);
        const int *bxRow = bx.ptr<int>(i);
        const int *byRow = by.ptr<int>(i);
        const int *gridX = m_gridX.ptr<int>(i);
        const int *gridY = m_gridY.ptr<int>(i);
        const uchar *previous = m_prevMask.ptr<uchar>(i);
        float *weightRow = weight.ptr<float>(i);
        for (int j = 0; j < columns; ++j) {
            const int targetX = fxRow[j] + gridX[j];
            const int targetY = fyRow[j] + gridY[j];
            // Opposite flows cancel out: forward (5, 0) with backward (-3, 2) leaves (2, 2), whose
            // square sum 8 still passes, while a remainder of (3, 0) gives 9 and is dropped.
            const int dx = fxRow[j] + bxRow[j];
            const int dy = fyRow[j] + byRow[j];
            if (targetX >= 0 && targetX < columns && targetY >= 0 && targetY < rows
                && dx * dx + dy * dy <= kConsistentSquared) {
                // If several pixels land on one target, the last in row order wins.
                hit.at<uchar>(targetY, targetX) = 1;
                warped.at<uchar>(targetY, targetX) = previous[j];
            }
            if (fxRow[j] == 0 && fyRow[j] == 0)
                weightRow[j] = kStillWeight;
        }
    }
    cv::Mat result = mask.clone();
    for (int i = 0; i < rows; ++i) {
        const uchar *hitRow = hit.ptr<uchar>(i);
        const uchar *warpedRow = warped.ptr<uchar>(i);
        const float *weightRow = weight.ptr<float>(i);
        uchar *out = result.ptr<uchar>(i);
        for (int j = 0; j < columns; ++j) {
            if (!hitRow[j])
                continue;
            const double c = out[j];
            const double p = warpedRow[j];
            // With 200 in the new mask and 100 carried along, a still pixel gets 60 + 70 = 130 and
            // a moving one 80 + 60 = 140. Fractions are cut off.
            out[j] = weightRow[j] < kStillBelow ? uchar(c * 0.3 + p * 0.7) : uchar(c * 0.4 + p * 0.6);
        }
    }
    return result;
}
