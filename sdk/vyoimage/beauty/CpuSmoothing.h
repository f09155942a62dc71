#pragma once

#include "BeautyFilterBase.h"

#include <QImage>
#include <QSize>

#include <opencv2/core/mat.hpp>

#include <array>
#include <vector>

// The skin smoothing program of one face on the CPU: each pixel's green
// blurred over twenty taps that keep edges, a high pass of it sharpened
// five times, and the colour lifted against it, weighted by the face's
// window. Made and applied on the channel's thread; the rows run on
// OpenCV's threads.
class CpuSmoothing
{
public:
    CpuSmoothing(const BeautyFilterBase::ParameterMap &face, float strength, QSize size);

    // The picture (RGBA8888 straight, of the size given) smoothed in place.
    void apply(QImage &picture) const;

private:
    // Columns first to last (past the end) of one row.
    struct Span
    {
        int first;
        int last;
    };
    // One row's values of each pixel of its span, from the span's start.
    struct RowValues
    {
        explicit RowValues(size_t size)
            : blurred(size)
            , gain(size)
            , lift(size)
        {
        }
        std::vector<float> blurred;
        std::vector<float> gain;
        std::vector<float> lift;
    };

    float windowSquareOfRow(int y) const;
    Span spanOf(float rowSquare) const;
    cv::Mat greenOf(const QImage &picture) const;
    void blurRow(const cv::Mat &green, int y, Span span, RowValues &values) const;
    void gainRow(const cv::Mat &green, int y, Span span, RowValues &values) const;
    void liftRow(uchar *pixel, Span span, float rowWeight, const RowValues &values) const;
    void liftBlocks(uchar *pixel, const float *columnWeight, float rowWeight, const RowValues &values, int at,
                    int blocks) const;

    int m_width;
    int m_height;
    float m_areaX;
    float m_areaY;
    float m_areaWidth;
    float m_areaHeight;
    // Rows the window reaches, first to last (past the end).
    int m_firstRow = 0;
    int m_lastRow = 0;
    // exp(-fx^2 / 2) of each column, then zeros for a last partial block.
    std::vector<float> m_columnWeight;
    std::array<int, 20> m_dx{};
    std::array<int, 20> m_dy{};
    // The picture's green the taps reach: rows top to bottom and columns
    // left to right (past the ends), the columns beyond its sides its edge
    // texels, as the texture is clamped.
    int m_greenTop = 0;
    int m_greenBottom = 0;
    int m_greenLeft = 0;
    int m_greenRight = 0;
    // The program's two mixes by pow(g, 0.33) and pow(g, 0.39), then by the
    // strength, are one mix by their product, for each level of green.
    std::array<float, 256> m_greenMix{};
};
