#pragma once

#include "BgOperatorBase.h"

#include <string>

// The edge-colour cut-out (kind 9): separates a person from a plain
// backdrop by its outline. Edges are found and closed, the bottom row and
// the last column count as edges, everything they enclose is foreground and
// the rest background, which is made transparent (a BGRA cut-out) or
// replaced by the background matrix. Frames of fewer than four rows are
// returned unchanged. Lives on the thread that drives it.
class EdgeColorBgOperator : public BgOperatorBase
{
    Q_OBJECT

public:
    // The fewest rows a mask is made of.
    static constexpr int kMinRows = 4;

    explicit EdgeColorBgOperator(QObject *parent = nullptr);
    ~EdgeColorBgOperator() override;

    // The BGRA cut-out of an 8-bit BGR or BGRA matrix; no background.
    void filter(const cv::Mat &in, cv::Mat &out) override;
    // Cut out or over the background, back in the picture's format.
    void filter(const QImage &in, QImage &out) override;
    // The same at most 960 pixels wide, back at the frame's size.
    void filter(AVFrame *in, AVFrame **out) override;
    // The score map: 255.0 on the foreground, 0.0 on the background; the
    // background picture is scaled to the picture's size.
    void genScoreMap(const QImage &picture) override;

    void setBgImagePath(const std::string &path, bool blurred);

    // 255 on the background, 0 on the enclosed foreground; all 0 for a frame
    // of fewer than kMinRows rows.
    cv::Mat makeEdgeMask(const cv::Mat &frame, int lowThreshold, int highThreshold) const;
    // Every zero region the border cannot reach through zeros becomes 255.
    static void fillHoles(cv::Mat &mask);
    // Transparent black where the mask is 255, the opaque pixel elsewhere.
    static cv::Mat applyAlphaMask(const cv::Mat &bgra, const cv::Mat &mask);
    cv::Mat makeCutout(const cv::Mat &frame, int lowThreshold, int highThreshold) const;

private:
    void keyStep(cv::Mat &frame);
};
