#include "VirtualCamFrameConverter.h"

#include <cstring>

namespace {
constexpr int kI420 = 1;
constexpr int kYuy2 = 2;
}

VirtualCamFrameConverter::VirtualCamFrameConverter(int outputFormat, int outputWidth, int outputHeight,
                                                   int sourceWidth, int sourceHeight)
    : m_outputFormat(outputFormat)
    , m_sourceWidth(sourceWidth)
    , m_sourceHeight(sourceHeight)
    , m_outputWidth(outputWidth)
    , m_outputHeight(outputHeight)
{
}

void VirtualCamFrameConverter::convert(unsigned char *destination, const unsigned char *source) const
{
    const bool sameSize = m_outputWidth == m_sourceWidth && m_outputHeight == m_sourceHeight;
    if (sameSize) {
        if (m_outputFormat == kI420)
            toI420(destination, source);
        else if (m_outputFormat == kYuy2)
            toYuy2(destination, source);
        else
            std::memcpy(destination, source, size_t(m_sourceWidth) * m_sourceHeight * 3 / 2);
        return;
    }
    if (m_outputFormat == kYuy2) {
        scaleToYuy2(destination, source);
        return;
    }
    scaleLuma(destination, source);
    unsigned char *chroma = destination + size_t(m_outputWidth) * m_outputHeight;
    if (m_outputFormat == kI420)
        scaleChroma(chroma, chroma + size_t(m_outputWidth) * m_outputHeight / 4, 1, source);
    else
        scaleChroma(chroma, chroma + 1, 2, source);
}

void VirtualCamFrameConverter::toI420(unsigned char *destination, const unsigned char *source) const
{
    const size_t lumaBytes = size_t(m_sourceWidth) * m_sourceHeight;
    std::memcpy(destination, source, lumaBytes);
    const unsigned char *chroma = source + lumaBytes;
    unsigned char *u = destination + lumaBytes;
    unsigned char *v = u + lumaBytes / 4;
    for (size_t i = 0; i < lumaBytes / 4; ++i) {
        u[i] = chroma[2 * i];
        v[i] = chroma[2 * i + 1];
    }
}

void VirtualCamFrameConverter::toYuy2(unsigned char *destination, const unsigned char *source) const
{
    const int width = m_sourceWidth;
    const unsigned char *chroma = source + size_t(width) * m_sourceHeight;
    for (int y = 0; y < m_sourceHeight; ++y) {
        const unsigned char *luma = source + size_t(y) * width;
        const unsigned char *pairs = chroma + size_t(y / 2) * width;
        unsigned char *out = destination + size_t(y) * width * 2;
        for (int k = 0; k < width / 2; ++k) {
            out[4 * k] = luma[2 * k];
            out[4 * k + 1] = pairs[2 * k];
            out[4 * k + 2] = luma[2 * k + 1];
            out[4 * k + 3] = pairs[2 * k + 1];
        }
    }
}

void VirtualCamFrameConverter::scaleLuma(unsigned char *destination, const unsigned char *source) const
{
    for (int y = 0; y < m_outputHeight; ++y) {
        const unsigned char *row = source + size_t(m_sourceHeight) * y / m_outputHeight * m_sourceWidth;
        unsigned char *out = destination + size_t(y) * m_outputWidth;
        for (int x = 0; x < m_outputWidth; ++x)
            out[x] = row[size_t(m_sourceWidth) * x / m_outputWidth];
    }
}

// u and v advance by step: 1 for separate planes, 2 for an interleaved plane.
void VirtualCamFrameConverter::scaleChroma(unsigned char *u, unsigned char *v, int step,
                                           const unsigned char *source) const
{
    const unsigned char *chroma = source + size_t(m_sourceWidth) * m_sourceHeight;
    const int rows = m_outputHeight / 2;
    const int pairs = m_outputWidth / 2;
    for (int i = 0; i < rows; ++i) {
        const unsigned char *row = chroma + size_t(m_sourceHeight) * i / m_outputHeight * m_sourceWidth;
        for (int j = 0; j < pairs; ++j) {
            const size_t pair = size_t(m_sourceWidth) * j / m_outputWidth;
            const size_t at = (size_t(i) * pairs + j) * step;
            u[at] = row[2 * pair];
            v[at] = row[2 * pair + 1];
        }
    }
}

void VirtualCamFrameConverter::scaleToYuy2(unsigned char *destination, const unsigned char *source) const
{
    const unsigned char *chroma = source + size_t(m_sourceWidth) * m_sourceHeight;
    const int sourceHalfHeight = m_sourceHeight / 2;
    const int outputHalfHeight = m_outputHeight / 2;
    const int sourceHalfWidth = m_sourceWidth / 2;
    const int outputHalfWidth = m_outputWidth / 2;
    bool takeU = true;
    unsigned char *out = destination;
    for (int y = 0; y < m_outputHeight; ++y) {
        const unsigned char *luma = source + size_t(m_sourceHeight) * y / m_outputHeight * m_sourceWidth;
        const int chromaRow = outputHalfHeight > 0 ? sourceHalfHeight * (y / 2) / outputHalfHeight : 0;
        const unsigned char *pairs = chroma + size_t(chromaRow) * m_sourceWidth;
        for (int x = 0; x < m_outputWidth; ++x) {
            const int pair = outputHalfWidth > 0 ? sourceHalfWidth * (x / 2) / outputHalfWidth : 0;
            *out++ = luma[size_t(m_sourceWidth) * x / m_outputWidth];
            *out++ = pairs[2 * pair + (takeU ? 0 : 1)];
            takeU = !takeU;
        }
    }
}
