#include "Nv12PictureConverter.h"

#include <QImage>

#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// AVX2 rows are compiled for that instruction set alone and taken only on a
// processor that has it.
#if defined(__GNUC__) && defined(__x86_64__)
#define OCUVI_NV12_AVX2 1
#include <immintrin.h>
#endif

extern "C" {
#include <libavutil/frame.h>
}

namespace {

// BT.709 limited range in fixed point: luma in 15 bits, chroma in 16, so
// that each coefficient fits the 16-bit lanes of the vector path and both
// paths give the same bytes. Each is the exact coefficient rounded; the
// chroma rows sum to 0, so every grey has chroma 128 exactly, and each byte
// is its exact value rounded to nearest (the fixed point is off by 0.002 of
// a level at most).
constexpr int kShift = 15;
constexpr int kLumaRed = 5983;      // 0.2126 * 219 / 255
constexpr int kLumaGreen = 20127;   // 0.7152 * 219 / 255
constexpr int kLumaBlue = 2032;     // 0.0722 * 219 / 255
constexpr int kLumaOffset = (16 << kShift) + (1 << (kShift - 1));
constexpr int kChromaCoefficientShift = 16;
constexpr int kBlueDiffRed = -6596;      // -0.2126 / 1.8556 * 224 / 255
constexpr int kBlueDiffGreen = -22189;   // -0.7152 / 1.8556 * 224 / 255
constexpr int kBlueDiffBlue = 28785;     // 0.5 * 224 / 255
constexpr int kRedDiffRed = 28784;       // 0.5 * 224 / 255
constexpr int kRedDiffGreen = -26145;    // -0.7152 / 1.5748 * 224 / 255
constexpr int kRedDiffBlue = -2639;      // -0.0722 / 1.5748 * 224 / 255
static_assert(kBlueDiffRed + kBlueDiffGreen + kBlueDiffBlue == 0, "greys keep chroma 128");
static_assert(kRedDiffRed + kRedDiffGreen + kRedDiffBlue == 0, "greys keep chroma 128");
// Chroma works on sums of four pixels: 128 four times, plus rounding.
constexpr int kChromaShift = kChromaCoefficientShift + 2;
constexpr int kChromaOffset = (128 << kChromaShift) + (1 << (kChromaShift - 1));
// 4:2:2 chroma on sums of two.
constexpr int kPairChromaShift = kChromaCoefficientShift + 1;
constexpr int kPairChromaOffset = (128 << kPairChromaShift) + (1 << (kPairChromaShift - 1));

inline uchar luma(int red, int green, int blue)
{
    return uchar((kLumaRed * red + kLumaGreen * green + kLumaBlue * blue + kLumaOffset) >> kShift);
}

// Two picture rows into two luma rows and one chroma row.
template <int Bytes, int Red, int Green, int Blue>
void convertRowPair(const uchar *top, const uchar *bottom, uchar *lumaTop, uchar *lumaBottom, uchar *chroma,
                    int width)
{
    for (int x = 0; x < width; x += 2) {
        const uchar *a = top + x * Bytes;
        const uchar *b = a + Bytes;
        const uchar *c = bottom + x * Bytes;
        const uchar *d = c + Bytes;
        lumaTop[x] = luma(a[Red], a[Green], a[Blue]);
        lumaTop[x + 1] = luma(b[Red], b[Green], b[Blue]);
        lumaBottom[x] = luma(c[Red], c[Green], c[Blue]);
        lumaBottom[x + 1] = luma(d[Red], d[Green], d[Blue]);
        const int red = a[Red] + b[Red] + c[Red] + d[Red];
        const int green = a[Green] + b[Green] + c[Green] + d[Green];
        const int blue = a[Blue] + b[Blue] + c[Blue] + d[Blue];
        chroma[x] = uchar((kBlueDiffRed * red + kBlueDiffGreen * green + kBlueDiffBlue * blue + kChromaOffset)
                          >> kChromaShift);
        chroma[x + 1] = uchar((kRedDiffRed * red + kRedDiffGreen * green + kRedDiffBlue * blue + kChromaOffset)
                              >> kChromaShift);
    }
}

#ifdef __SSE2__
// A coefficient for each byte of two four-byte pixels, in 16-bit lanes.
template <int Red, int Green, int Blue>
__m128i channelCoefficients(int red, int green, int blue)
{
    alignas(16) short lanes[8] = {};
    for (int pixel : {0, 4}) {
        lanes[pixel + Red] = short(red);
        lanes[pixel + Green] = short(green);
        lanes[pixel + Blue] = short(blue);
    }
    return _mm_load_si128(reinterpret_cast<const __m128i *>(lanes));
}

// The sums of neighbouring 32-bit lanes: a0+a1, a2+a3, b0+b1, b2+b3.
inline __m128i pairSums(__m128i a, __m128i b)
{
    const __m128 first = _mm_castsi128_ps(a);
    const __m128 second = _mm_castsi128_ps(b);
    const __m128i evens = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odds = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_add_epi32(evens, odds);
}

// Luma of four pixels given as two halves of 16-bit channels.
inline __m128i lumaOf(__m128i low, __m128i high, __m128i coefficients)
{
    const __m128i sums = pairSums(_mm_madd_epi16(low, coefficients), _mm_madd_epi16(high, coefficients));
    return _mm_srai_epi32(_mm_add_epi32(sums, _mm_set1_epi32(kLumaOffset)), kShift);
}
#endif

#ifdef OCUVI_NV12_AVX2
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The coefficient of a pixel's byte (0 to 3; the fourth is alpha, weighed 0).
template <int Red, int Green, int Blue>
constexpr int byteCoefficient(int byte, int red, int green, int blue)
{
    return byte == Red ? red : byte == Green ? green : byte == Blue ? blue : 0;
}

// A four-byte pixel split into 16-bit lanes without a shuffle: its bytes 0
// and 2 (the pixel masked) and its bytes 1 and 3 (shifted down a byte).
// These are the coefficients for each half, one pair per 32-bit lane.
template <int Red, int Green, int Blue>
__attribute__((target("avx2"))) __m256i halfCoefficients(int half, int red, int green, int blue)
{
    const int low = byteCoefficient<Red, Green, Blue>(half, red, green, blue);
    const int high = byteCoefficient<Red, Green, Blue>(half + 2, red, green, blue);
    return _mm256_set1_epi32(int((unsigned(high) << 16) | (unsigned(low) & 0xffffu)));
}

__attribute__((target("avx2"))) inline __m256i evenOf(__m256i pixels)
{
    return _mm256_and_si256(pixels, _mm256_set1_epi32(0x00ff00ff));
}

__attribute__((target("avx2"))) inline __m256i oddOf(__m256i pixels)
{
    return _mm256_srli_epi16(pixels, 8);
}

struct WideFormula
{
    __m256i even;
    __m256i odd;
};

template <int Red, int Green, int Blue>
__attribute__((target("avx2"))) WideFormula wideFormula(int red, int green, int blue)
{
    return {halfCoefficients<Red, Green, Blue>(0, red, green, blue),
            halfCoefficients<Red, Green, Blue>(1, red, green, blue)};
}

// The weighted sum of each 32-bit lane's pixel (or block sum) halves.
__attribute__((target("avx2"))) inline __m256i weighed(__m256i even, __m256i odd, const WideFormula &formula)
{
    return _mm256_add_epi32(_mm256_madd_epi16(even, formula.even), _mm256_madd_epi16(odd, formula.odd));
}

// Luma of eight pixels, in order, as 32-bit values.
__attribute__((target("avx2"))) inline __m256i wideLuma(__m256i even, __m256i odd, const WideFormula &formula)
{
    return _mm256_srai_epi32(_mm256_add_epi32(weighed(even, odd, formula), _mm256_set1_epi32(kLumaOffset)), kShift);
}

// U and V of the four 2 x 2 blocks of eight pixels of two rows, from the
// two rows' halves summed, as 32-bit values U0 V0 U1 V1 | U2 V2 U3 V3.
__attribute__((target("avx2"))) inline __m256i wideChroma(__m256i even, __m256i odd, const WideFormula &blueDiff,
                                                          const WideFormula &redDiff)
{
    // Each even 32-bit lane takes its odd neighbour: the sums of a block.
    const __m256i blockEven = _mm256_add_epi16(even, _mm256_srli_epi64(even, 32));
    const __m256i blockOdd = _mm256_add_epi16(odd, _mm256_srli_epi64(odd, 32));
    const __m256i u = weighed(blockEven, blockOdd, blueDiff);
    const __m256i v = weighed(blockEven, blockOdd, redDiff);
    const __m256i sums = _mm256_blend_epi32(u, _mm256_slli_epi64(v, 32), 0xaa);
    return _mm256_srai_epi32(_mm256_add_epi32(sums, _mm256_set1_epi32(kChromaOffset)), kChromaShift);
}

// The row pair sixteen pixels of each row a step, with the integer formulas
// of convertRowPair; returns how many pixels of each row it converted.
template <int Red, int Green, int Blue>
__attribute__((target("avx2"))) int convertWordRowPairAvx2(const uchar *top, const uchar *bottom, uchar *lumaTop,
                                                           uchar *lumaBottom, uchar *chroma, int width)
{
    const WideFormula lumaFormula = wideFormula<Red, Green, Blue>(kLumaRed, kLumaGreen, kLumaBlue);
    const WideFormula blueDiff = wideFormula<Red, Green, Blue>(kBlueDiffRed, kBlueDiffGreen, kBlueDiffBlue);
    const WideFormula redDiff = wideFormula<Red, Green, Blue>(kRedDiffRed, kRedDiffGreen, kRedDiffBlue);
    // The 32-bit groups of a pack of two in-lane halves, back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i *upper = reinterpret_cast<const __m256i *>(top + 4 * x);
        const __m256i *lower = reinterpret_cast<const __m256i *>(bottom + 4 * x);
        const __m256i upperFirst = _mm256_loadu_si256(upper);
        const __m256i upperSecond = _mm256_loadu_si256(upper + 1);
        const __m256i lowerFirst = _mm256_loadu_si256(lower);
        const __m256i lowerSecond = _mm256_loadu_si256(lower + 1);
        const __m256i upperFirstEven = evenOf(upperFirst), upperFirstOdd = oddOf(upperFirst);
        const __m256i upperSecondEven = evenOf(upperSecond), upperSecondOdd = oddOf(upperSecond);
        const __m256i lowerFirstEven = evenOf(lowerFirst), lowerFirstOdd = oddOf(lowerFirst);
        const __m256i lowerSecondEven = evenOf(lowerSecond), lowerSecondOdd = oddOf(lowerSecond);
        const __m256i upperLumas = _mm256_packs_epi32(wideLuma(upperFirstEven, upperFirstOdd, lumaFormula),
                                                      wideLuma(upperSecondEven, upperSecondOdd, lumaFormula));
        const __m256i lowerLumas = _mm256_packs_epi32(wideLuma(lowerFirstEven, lowerFirstOdd, lumaFormula),
                                                      wideLuma(lowerSecondEven, lowerSecondOdd, lumaFormula));
        const __m256i lumas = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(upperLumas, lowerLumas), order);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(lumaTop + x), _mm256_castsi256_si128(lumas));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(lumaBottom + x), _mm256_extracti128_si256(lumas, 1));
        const __m256i chromas = _mm256_packs_epi32(
            wideChroma(_mm256_add_epi16(upperFirstEven, lowerFirstEven), _mm256_add_epi16(upperFirstOdd, lowerFirstOdd),
                       blueDiff, redDiff),
            wideChroma(_mm256_add_epi16(upperSecondEven, lowerSecondEven),
                       _mm256_add_epi16(upperSecondOdd, lowerSecondOdd), blueDiff, redDiff));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(chromas, chromas), order);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(chroma + x), _mm256_castsi256_si128(bytes));
    }
    return x;
}
#endif

// convertRowPair for four-byte pixels, four pixels of each row a step (the
// frame's width is a multiple of 4), sixteen with AVX2; the same integer
// formulas, so the same bytes.
template <int Red, int Green, int Blue>
void convertWordRowPair(const uchar *top, const uchar *bottom, uchar *lumaTop, uchar *lumaBottom, uchar *chroma,
                        int width)
{
    int start = 0;
#ifdef OCUVI_NV12_AVX2
    if (hasAvx2())
        start = convertWordRowPairAvx2<Red, Green, Blue>(top, bottom, lumaTop, lumaBottom, chroma, width);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i lumaCoefficients = channelCoefficients<Red, Green, Blue>(kLumaRed, kLumaGreen, kLumaBlue);
    const __m128i blueDiffCoefficients =
        channelCoefficients<Red, Green, Blue>(kBlueDiffRed, kBlueDiffGreen, kBlueDiffBlue);
    const __m128i redDiffCoefficients = channelCoefficients<Red, Green, Blue>(kRedDiffRed, kRedDiffGreen, kRedDiffBlue);
    const __m128i chromaOffset = _mm_set1_epi32(kChromaOffset);
    for (int x = start; x < width; x += 4) {
        const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i *>(top + 4 * x));
        const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bottom + 4 * x));
        const __m128i upperLow = _mm_unpacklo_epi8(upper, zero);
        const __m128i upperHigh = _mm_unpackhi_epi8(upper, zero);
        const __m128i lowerLow = _mm_unpacklo_epi8(lower, zero);
        const __m128i lowerHigh = _mm_unpackhi_epi8(lower, zero);
        const __m128i lumas = _mm_packus_epi16(_mm_packs_epi32(lumaOf(upperLow, upperHigh, lumaCoefficients),
                                                               lumaOf(lowerLow, lowerHigh, lumaCoefficients)),
                                               zero);
        const int upperLumas = _mm_cvtsi128_si32(lumas);
        const int lowerLumas = _mm_cvtsi128_si32(_mm_srli_si128(lumas, 4));
        std::memcpy(lumaTop + x, &upperLumas, 4);
        std::memcpy(lumaBottom + x, &lowerLumas, 4);
        // The channel sums of the two 2 x 2 blocks, the left one in the low half.
        const __m128i left = _mm_add_epi16(upperLow, lowerLow);
        const __m128i right = _mm_add_epi16(upperHigh, lowerHigh);
        const __m128i blocks = _mm_unpacklo_epi64(_mm_add_epi16(left, _mm_srli_si128(left, 8)),
                                                  _mm_add_epi16(right, _mm_srli_si128(right, 8)));
        // U0 U1 V0 V1, reordered as NV12 interleaves them: U0 V0 U1 V1.
        const __m128i sums =
            pairSums(_mm_madd_epi16(blocks, blueDiffCoefficients), _mm_madd_epi16(blocks, redDiffCoefficients));
        const __m128i values = _mm_shuffle_epi32(_mm_srai_epi32(_mm_add_epi32(sums, chromaOffset), kChromaShift),
                                                 _MM_SHUFFLE(3, 1, 2, 0));
        const int chromas = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(values, zero), zero));
        std::memcpy(chroma + x, &chromas, 4);
    }
#else
    convertRowPair<4, Red, Green, Blue>(top + 4 * start, bottom + 4 * start, lumaTop + start, lumaBottom + start,
                                        chroma + start, width - start);
#endif
}

using RowPairConversion = void (*)(const uchar *, const uchar *, uchar *, uchar *, uchar *, int);

template <RowPairConversion ConvertRows>
void convertPicture(const QImage &picture, AVFrame *frame)
{
    for (int y = 0; y + 1 < frame->height; y += 2) {
        uchar *lumaTop = frame->data[0] + qptrdiff(y) * frame->linesize[0];
        ConvertRows(picture.constScanLine(y), picture.constScanLine(y + 1), lumaTop, lumaTop + frame->linesize[0],
                    frame->data[1] + qptrdiff(y / 2) * frame->linesize[1], frame->width);
    }
}

// A row of three-byte pixels as four-byte ones: each word is copied from the
// pixel's own offset, so its fourth byte is the next pixel's first, which no
// coefficient reads.
void widenRow(const uchar *row, quint32 *words, int width)
{
    for (int x = 0; x + 1 < width; ++x)
        std::memcpy(words + x, row + 3 * x, 4);
    words[width - 1] = 0;
    std::memcpy(words + width - 1, row + 3 * (width - 1), 3);
}

// Three-byte pixels take the four-byte path a row pair at a time: widening
// costs less than converting them one by one.
template <int Red, int Green, int Blue>
void convertPackedPicture(const QImage &picture, AVFrame *frame)
{
    const int width = frame->width;
    std::vector<quint32> top(static_cast<size_t>(width));
    std::vector<quint32> bottom(static_cast<size_t>(width));
    for (int y = 0; y + 1 < frame->height; y += 2) {
        widenRow(picture.constScanLine(y), top.data(), width);
        widenRow(picture.constScanLine(y + 1), bottom.data(), width);
        uchar *lumaTop = frame->data[0] + qptrdiff(y) * frame->linesize[0];
        convertWordRowPair<Red, Green, Blue>(reinterpret_cast<const uchar *>(top.data()),
                                             reinterpret_cast<const uchar *>(bottom.data()), lumaTop,
                                             lumaTop + frame->linesize[0],
                                             frame->data[1] + qptrdiff(y / 2) * frame->linesize[1], width);
    }
}

// 32-bit Qt pixels are native-endian words 0xAARRGGBB.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr int kWordRed = 2;
constexpr int kWordGreen = 1;
constexpr int kWordBlue = 0;
#else
constexpr int kWordRed = 1;
constexpr int kWordGreen = 2;
constexpr int kWordBlue = 3;
#endif

using PictureConversion = void (*)(const QImage &, AVFrame *);

// The formats read as they are; null for one converted first.
PictureConversion conversionFor(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return convertPicture<convertWordRowPair<kWordRed, kWordGreen, kWordBlue>>;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return convertPicture<convertWordRowPair<0, 1, 2>>;
    case QImage::Format_RGB888:
        return convertPackedPicture<0, 1, 2>;
    case QImage::Format_BGR888:
        return convertPackedPicture<2, 1, 0>;
    default:
        return nullptr;
    }
}

QImage fittedTo(const QImage &picture, const AVFrame *frame)
{
    const QSize size(frame->width, frame->height);
    return picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void Nv12PictureConverter::convertPacked422(const QImage &picture, AVFrame *frame)
{
    const QImage source = fittedTo(picture, frame).convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < frame->height; ++y) {
        const uchar *row = source.constScanLine(y);
        uchar *out = frame->data[0] + qptrdiff(y) * frame->linesize[0];
        for (int x = 0; x + 1 < frame->width; x += 2) {
            const uchar *a = row + 3 * x;
            const uchar *b = a + 3;
            const int red = a[0] + b[0];
            const int green = a[1] + b[1];
            const int blue = a[2] + b[2];
            out[2 * x] = luma(a[0], a[1], a[2]);
            out[2 * x + 1] = uchar((kBlueDiffRed * red + kBlueDiffGreen * green + kBlueDiffBlue * blue
                                    + kPairChromaOffset) >> kPairChromaShift);
            out[2 * x + 2] = luma(b[0], b[1], b[2]);
            out[2 * x + 3] = uchar((kRedDiffRed * red + kRedDiffGreen * green + kRedDiffBlue * blue
                                    + kPairChromaOffset) >> kPairChromaShift);
        }
    }
}

void Nv12PictureConverter::convert(const QImage &picture, AVFrame *frame)
{
    QImage source = fittedTo(picture, frame);
    PictureConversion conversion = conversionFor(source.format());
    if (!conversion) {
        source = source.convertToFormat(QImage::Format_RGB32);
        conversion = conversionFor(source.format());
    }
    conversion(source, frame);
}
