/*
 * Turns one tightly packed NV12 frame (the luma plane, then rows of interleaved U and V at half
 * height) into NV12, I420 or YUY2. convert() chooses the path: equal sizes go through plain copies
 * and byte shuffles, different sizes through a nearest-neighbour lookup for each output byte. The
 * object holds only a format and four sizes set at construction, so nothing carries over between
 * calls. No length is checked here: NV12 and I420 output takes width * height * 3 / 2 bytes, YUY2
 * takes width * height * 2.
 */
#include "VirtualCamFrameConverter.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The interleaved chroma of count pairs into a U and a V row.
void splitPairs(unsigned char *u, unsigned char *v, const unsigned char *pairs, size_t count)
{
    // i counts pairs, not bytes, so the source is read at 2 * i. The vector loop takes 16 pairs a
    // pass and the plain loop below finishes the rest, or does it all without SSE2.
    size_t i = 0;
#ifdef __SSE2__
    const __m128i low = _mm_set1_epi16(0x00ff);
    for (; i + 16 <= count; i += 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pairs + 2 * i));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pairs + 2 * i + 16));
        // Each 16-bit lane holds U in its low byte and V in its high byte. Masking leaves U and
        // shifting leaves V, both at most 255, so the saturating pack changes no value.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(u + i),
                         _mm_packus_epi16(_mm_and_si128(first, low), _mm_and_si128(second, low)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(v + i),
                         _mm_packus_epi16(_mm_srli_epi16(first, 8), _mm_srli_epi16(second, 8)));
    }
#endif
    for (; i < count; ++i) {
        u[i] = pairs[2 * i];
        v[i] = pairs[2 * i + 1];
    }
}

// One luma row and its chroma row into a YUY2 row (Y0 U Y1 V) of width pixels.
void weaveRow(unsigned char *out, const unsigned char *luma, const unsigned char *pairs, int width)
{
    // x counts pixels. A chroma row has one byte for each pixel of width, so luma and pairs share
    // the index while the output runs at twice it.
    int x = 0;
#ifdef __SSE2__
    for (; x + 16 <= width; x += 16) {
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(luma + x));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pairs + x));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 2 * x), _mm_unpacklo_epi8(y, c));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 2 * x + 16), _mm_unpackhi_epi8(y, c));
    }
#endif
    // Two pixels share one U and V, so the step is a pair; width has to be even for the whole row
    // to be written.
    for (; x + 1 < width; x += 2) {
        out[2 * x] = luma[x];
        out[2 * x + 1] = pairs[x];
        out[2 * x + 2] = luma[x + 1];
        out[2 * x + 3] = pairs[x + 1];
    }
}

} // namespace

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
        if (m_outputFormat == I420)
            toI420(destination, source);
        else if (m_outputFormat == Yuy2)
            toYuy2(destination, source);
        else
            std::memcpy(destination, source, size_t(m_sourceWidth) * m_sourceHeight * 3 / 2);
        return;
    }
    // YUY2 mixes luma and chroma in one plane, so it has a scaler of its own. The other two
    // formats share scaleLuma() and differ only in where the chroma bytes go.
    if (m_outputFormat == Yuy2) {
        scaleToYuy2(destination, source);
        return;
    }
    scaleLuma(destination, source);
    unsigned char *chroma = destination + size_t(m_outputWidth) * m_outputHeight;
    // For 640x480 I420, U starts at byte 307200 and V at 384000. In NV12, V starts one byte after
    // U and both advance by two.
    if (m_outputFormat == I420)
        scaleChroma(chroma, chroma + size_t(m_outputWidth) * m_outputHeight / 4, 1, source);
    else
        scaleChroma(chroma, chroma + 1, 2, source);
}

void VirtualCamFrameConverter::toI420(unsigned char *destination, const unsigned char *source) const
{
    const size_t lumaBytes = size_t(m_sourceWidth) * m_sourceHeight;
    std::memcpy(destination, source, lumaBytes);
    unsigned char *u = destination + lumaBytes;
    splitPairs(u, u + lumaBytes / 4, source + lumaBytes, lumaBytes / 4);
}

void VirtualCamFrameConverter::toYuy2(unsigned char *destination, const unsigned char *source) const
{
    const int width = m_sourceWidth;
    const unsigned char *chroma = source + size_t(width) * m_sourceHeight;
    // Luma rows 0 and 1 both take chroma row 0, rows 2 and 3 take row 1. A chroma row is width
    // bytes long, as it holds half as many pairs of two bytes.
    for (int y = 0; y < m_sourceHeight; ++y)
        weaveRow(destination + size_t(y) * width * 2, source + size_t(y) * width, chroma + size_t(y / 2) * width,
                 width);
}

void VirtualCamFrameConverter::scaleLuma(unsigned char *destination, const unsigned char *source) const
{
    for (int y = 0; y < m_outputHeight; ++y) {
        // Multiplying before dividing keeps the fraction until the end, and the division must come
        // before the stride to give a whole row. From 1080 to 720 rows, output row 3 reads source
        // row 4 (4.5 cut down).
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
        // The full heights give the same ratio as the halved ones, so i can stay a chroma row:
        // from 1080 to 720, the last row 359 reads row 538 of 540.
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
    // The flag runs on across rows without a reset; an even output width brings each row back to
    // starting with U.
    bool takeU = true;
    unsigned char *out = destination;
    for (int y = 0; y < m_outputHeight; ++y) {
        const unsigned char *luma = source + size_t(m_sourceHeight) * y / m_outputHeight * m_sourceWidth;
        // An output height of 1 halves to 0, and row 0 is then used instead of dividing by zero.
        // From 1080 to 720, row 5 takes chroma row 3, which belongs to its luma row 7.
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
