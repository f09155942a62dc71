#pragma once

#include "BgOperatorBase.h"

#include <memory>
#include <string>

class OpenglBgTranscoder;
class Yuv2RgbTranscoder;

// The GPU colour key (kind 8): hands each BGR picture, the key colour
// ("rgb_r", "rgb_g", "rgb_b", pure green at first) and "similarity",
// "smoothness" and "spill" to its GPU pass and takes the pass's picture
// back. The picture and frame overloads act only while enabled. Lives on
// the thread that drives it, where the pass makes its context.
class OpenglBgOperator : public BgOperatorBase
{
    Q_OBJECT

public:
    explicit OpenglBgOperator(QObject *parent = nullptr);
    ~OpenglBgOperator() override;

    // An 8-bit BGR (or BGRA, whose alpha is dropped) matrix; out is BGR of
    // the same size. Without a result of the pass out is a copy of in.
    void filter(const cv::Mat &in, cv::Mat &out) override;
    void filter(const QImage &in, QImage &out) override;
    void filter(AVFrame *in, AVFrame **out) override;

    // A background request (not transparent, no green screen); the
    // background matrix, or else the picture loaded, goes to the pass.
    void setBgImagePath(const std::string &path, bool blurred);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    const OpenglBgTranscoder &transcoder() const { return *m_transcoder; }

private:
    int keyValue(const char *key);

    bool m_enabled = false;
    std::unique_ptr<OpenglBgTranscoder> m_transcoder;
    // Made with the operator and kept for its life; nothing converts with it.
    std::unique_ptr<Yuv2RgbTranscoder> m_yuvTranscoder;
};
