/*
 * Keys out a colour by testing each pixel against a hue, saturation and value range. The range is
 * kept in m_paras beside the three values it is derived from, so it has to be rebuilt whenever
 * they change. All filter overloads end in applyHsvKey and share one cached mask, so which call
 * computes a mask and which reuses one depends on the calls before it.
 */
#include "HsvBgOperator.h"

#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxChannelValue = 255;

const char kHMin[] = "hMin";
const char kHMax[] = "hMax";
const char kSMin[] = "sMin";
const char kSMax[] = "sMax";
const char kVMin[] = "vMin";
const char kVMax[] = "vMax";

// A map value as a channel value: truncated and held to 0..255.
int channelValue(double value)
{
    // Written as a negation so that NaN also gives 0 and never reaches the cast to int.
    if (!(value > 0.0))
        return 0;
    return value >= kMaxChannelValue ? kMaxChannelValue : int(value);
}

} // namespace

HsvBgOperator::HsvBgOperator(QObject *parent)
    : BgOperatorBase(parent)
{
    m_paras[FilterKey::kHsvH] = 75.0;
    m_paras[FilterKey::kHsvS] = 110.0;
    m_paras[FilterKey::kHsvV] = 130.0;
    updateHsvRange(75, 110, 130);
}

HsvBgOperator::~HsvBgOperator()
{
    qInfo("~HsvBgOperator()");
}

void HsvBgOperator::filter(const cv::Mat &in, cv::Mat &out)
{
    if (!isKeyable(in))
        return;
    cv::Mat frame = in.clone();
    applyHsvKey(frame);
    out = frame;
}

void HsvBgOperator::filter(const QImage &in, QImage &out)
{
    keyPicture(in, out, [this](cv::Mat &frame) { applyHsvKey(frame); });
}

void HsvBgOperator::filter(AVFrame *in, AVFrame **out)
{
    keyFrame(in, out, [this](cv::Mat &frame) { applyHsvKey(frame); }, true);
}

void HsvBgOperator::setFilterParas(const ParameterMap &paras)
{
    // The base goes first because the range is derived from the values then in m_paras.
    BgOperatorBase::setFilterParas(paras);
    updateHsvRange(channelValue(m_paras[FilterKey::kHsvH]), channelValue(m_paras[FilterKey::kHsvS]),
                   channelValue(m_paras[FilterKey::kHsvV]));
}

void HsvBgOperator::updateHsvRange(int h, int s, int v)
{
    // The upper ends of saturation and value stay open: 75, 110, 130 give hue 55 to 95, saturation
    // 70 to 255 and value 90 to 255.
    const int t = kHsvTolerance;
    m_paras[kHMin] = std::max(h - t, 0);
    m_paras[kHMax] = std::min(h + t, kMaxChannelValue);
    m_paras[kSMin] = std::max(s - 2 * t, 0);
    m_paras[kSMax] = kMaxChannelValue;
    m_paras[kVMin] = std::max(v - 2 * t, 0);
    m_paras[kVMax] = kMaxChannelValue;
}

// A mask of another size (the frame size changed) is not reused.
void HsvBgOperator::applyHsvKey(cv::Mat &frame)
{
    if (!isKeyable(frame))
        return;
    cv::Mat mask;
    // Using the cached mask also clears it, so the next frame computes a new one. A range changed
    // in between shows only from that frame on.
    if (m_cachedMask.empty() || m_cachedMask.size() != frame.size()) {
        mask = makeHsvMask(frame);
        // A copy, so that nothing done to mask below reaches the next frame.
        m_cachedMask = mask.clone();
    } else {
        mask = m_cachedMask;
        m_cachedMask = cv::Mat();
    }
    if (pasteBgMat(frame, mask) || frame.channels() != 4)
        return;
    // No background: the keyed part becomes transparent.
    std::vector<cv::Mat> planes;
    cv::split(frame, planes);
    // Any nonzero mask value counts, so the blurred rim becomes fully transparent as well; the
    // colours stay.
    planes[3].setTo(0, mask);
    cv::merge(planes, frame);
}

cv::Mat HsvBgOperator::makeHsvMask(const cv::Mat &frame) const
{
    cv::Mat bgr = frame;
    if (frame.channels() == 4)
        cv::cvtColor(frame, bgr, cv::COLOR_BGRA2BGR);
    cv::Mat hsv;
    cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
    cv::Mat mask;
    // Both ends of the range are included.
    cv::inRange(hsv, cv::Scalar(rangeValue(kHMin), rangeValue(kSMin), rangeValue(kVMin)),
                cv::Scalar(rangeValue(kHMax), rangeValue(kSMax), rangeValue(kVMax)), mask);
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
    // The closing fills pinholes in the keyed area, the erosion draws its edge back by a pixel and
    // the blur softens that edge.
    cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, kernel);
    cv::erode(mask, mask, kernel);
    cv::GaussianBlur(mask, mask, cv::Size(3, 3), 0, 0, cv::BORDER_REFLECT_101);
    return mask;
}

int HsvBgOperator::rangeValue(const char *key) const
{
    const auto it = m_paras.find(key);
    return it == m_paras.end() ? 0 : int(it->second);
}
