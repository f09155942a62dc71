#pragma once

#include "BgOperatorBase.h"

// The HSV colour key (kind 7): pixels whose hue, saturation and value lie
// in the key's range take the background matrix's. The range follows
// "hsv_h", "hsv_s" and "hsv_v" (0 to 255, a tolerance of 20 on hue and 40 on
// saturation and value). The mask is computed on every second frame and
// reused for the next one of the same size. Without a background the keyed
// part of a 4-channel frame becomes transparent and a 3-channel frame is
// left as it was. Lives on the thread that drives it.
class HsvBgOperator : public BgOperatorBase
{
    Q_OBJECT

public:
    static constexpr int kHsvTolerance = 20;

    explicit HsvBgOperator(QObject *parent = nullptr);
    ~HsvBgOperator() override;

    // An 8-bit BGR or BGRA matrix; out is a keyed copy of the same type.
    void filter(const cv::Mat &in, cv::Mat &out) override;
    void filter(const QImage &in, QImage &out) override;
    // Keyed at most 960 pixels wide, back at the frame's size.
    void filter(AVFrame *in, AVFrame **out) override;
    // The base's keys, then the range anew from the three "hsv_" values.
    void setFilterParas(const ParameterMap &paras) override;

    void updateHsvRange(int h, int s, int v);
    // Keys the frame in place.
    void applyHsvKey(cv::Mat &frame);
    // High where the key colour is, of an 8-bit BGR or BGRA frame.
    cv::Mat makeHsvMask(const cv::Mat &frame) const;

private:
    int rangeValue(const char *key) const;

    cv::Mat m_cachedMask;
};
