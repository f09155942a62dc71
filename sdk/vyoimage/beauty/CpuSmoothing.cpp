#include "CpuSmoothing.h"

#include "vyoimage/VyoFilterTypes.h"
#include "vyoimage/WritablePixels.h"

#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using cv::v_float32x4;
using cv::v_int32x4;
using cv::v_uint16x8;
using cv::v_uint32x4;

// The program's taps: an outer ring of twelve and an inner one of eight, in
// steps of a fixed 640 x 1136 grid; their weights in fiftieths.
struct Tap
{
    float x;
    float y;
    float step;
    ushort share;
};
constexpr float kOuter = 2.0f;
constexpr float kInner = 1.6f;
constexpr size_t kOuterTaps = 12;
constexpr std::array<Tap, 20> kTaps{{
    {0, -10, kOuter, 4}, {5, -8, kOuter, 4}, {8, -5, kOuter, 4},  {10, 0, kOuter, 4},
    {8, 5, kOuter, 4},   {5, 8, kOuter, 4},  {0, 10, kOuter, 4},  {-5, 8, kOuter, 4},
    {-8, 5, kOuter, 4},  {-10, 0, kOuter, 4}, {-8, -5, kOuter, 4}, {-5, -8, kOuter, 4},
    {0, -6, kInner, 5},  {-4, -4, kInner, 5}, {-6, 0, kInner, 5},  {-4, 4, kInner, 5},
    {0, 6, kInner, 5},   {4, 4, kInner, 5},   {6, 0, kInner, 5},   {4, -4, kInner, 5},
}};
constexpr float kGridWidth = 640.0f;
constexpr float kGridHeight = 1136.0f;
// A tap's weight share * 0.02 * (1 - min(|g0 - g| / 255 * 3.6, 1)) is
// share * (1275 - 18 |g0 - g|) units of 0.02 / 1275 exactly, none past 70
// levels; the centre's 0.2 is 12750 of them.
constexpr ushort kFull = 1275;
constexpr ushort kSlope = 18;
constexpr int kCentreUnits = 10 * kFull;
// Pixels of the blur and of the colour lift at a time.
constexpr int kBlurBlock = 8;
constexpr int kLiftBlock = 4;
// Beyond exp(-4) of the face window's weight the program leaves a pixel.
const float kWindowEdge = std::exp(-4.0f);
const float kReachSquare = 8.0f;

// x > 0 as 2^e m, m in 1 to 2.
void split(const v_float32x4 &x, v_float32x4 &e, v_float32x4 &m)
{
    const v_int32x4 bits = cv::v_reinterpret_as_s32(x);
    e = cv::v_cvt_f32((bits >> 23) - cv::v_setall_s32(127));
    m = cv::v_reinterpret_as_f32((bits & cv::v_setall_s32(0x7fffff)) | cv::v_setall_s32(0x3f800000));
}

// c0 + c1 x + c2 x^2 + c3 x^3.
v_float32x4 cubic(const v_float32x4 &x, float c0, float c1, float c2, float c3)
{
    return cv::v_setall_f32(c0) + x * (cv::v_setall_f32(c1) + x * (cv::v_setall_f32(c2) + cv::v_setall_f32(c3) * x));
}

// x^0.3 for x in 0 to 1 (0 gives 2^-38) as 2^(0.3 log2 x), log2 and 2^ of
// the fraction each a polynomial: off by at most 2e-4.
v_float32x4 blurPowerOf(const v_float32x4 &x)
{
    v_float32x4 e, m;
    split(x, e, m);
    const v_float32x4 power =
        (e + cubic(m - cv::v_setall_f32(1.0f), 6.37117285e-4f, 1.41888021f, -0.577128914f, 0.158248703f))
        * cv::v_setall_f32(0.3f);
    const v_int32x4 whole = cv::v_floor(power);
    const v_float32x4 fraction =
        cubic(power - cv::v_cvt_f32(whole), 0.999892966f, 0.696457395f, 0.224338365f, 0.0792042402f);
    return cv::v_reinterpret_as_f32(cv::v_reinterpret_as_s32(fraction) + (whole << 23));
}

// x^0.96 for x in 0 to 1 as x m^-0.04 2^(-0.04 e), each part a polynomial:
// off by at most 2e-5, the part of e far off only where x is tiny.
v_float32x4 tonedOf(const v_float32x4 &x)
{
    v_float32x4 e, m;
    split(x, e, m);
    const v_float32x4 ofE = cubic(e * cv::v_setall_f32(-0.0277258872f), 1.0f, 1.0f, 0.5f, 1.0f / 6.0f);
    return x * cubic(m - cv::v_setall_f32(1.0f), 0.999981270f, -0.0392987327f, 0.0165445683f, -4.59088818e-3f) * ofE;
}

// The window's weight is exp(-fx^2 / 2) * exp(-fy^2 / 2) of a column and a row.
float windowSquare(float coordinate, float start, float size)
{
    const float f = ((coordinate - start) / size - 0.5f) / 0.4f;
    return f * f;
}

// The program's five sharpenings of the high pass hp = d + 1/2 (2 hp^2
// below one half, 1 - 2 (1 - hp)^2 above) are d = 2 d (1 - |d|) each.
v_float32x4 sharpened(v_float32x4 d)
{
    const v_float32x4 one = cv::v_setall_f32(1.0f);
    for (int i = 0; i < 5; ++i)
        d = (d + d) * (one - cv::v_abs(d));
    return d + cv::v_setall_f32(0.5f);
}

// Two taps of one ring over eight pixels: their weights into weights, and
// weight times green into the sums of the low and high four pixels.
inline void addTapPair(const uchar *a, const uchar *b, const v_uint16x8 &g0, ushort share, v_uint16x8 &weights,
                       v_int32x4 &low, v_int32x4 &high)
{
    const v_uint16x8 full = cv::v_setall_u16(ushort(share * kFull));
    const v_uint16x8 slope = cv::v_setall_u16(ushort(share * kSlope));
    const v_uint16x8 ga = cv::v_load_expand(a);
    const v_uint16x8 gb = cv::v_load_expand(b);
    // Saturating: no weight past the edge.
    const v_uint16x8 wa = full - cv::v_mul_wrap(cv::v_absdiff(ga, g0), slope);
    const v_uint16x8 wb = full - cv::v_mul_wrap(cv::v_absdiff(gb, g0), slope);
    weights = cv::v_add_wrap(weights, cv::v_add_wrap(wa, wb));
    v_uint16x8 w0, w1, v0, v1;
    cv::v_zip(wa, wb, w0, w1);
    cv::v_zip(ga, gb, v0, v1);
    low = cv::v_dotprod(cv::v_reinterpret_as_s16(w0), cv::v_reinterpret_as_s16(v0), low);
    high = cv::v_dotprod(cv::v_reinterpret_as_s16(w1), cv::v_reinterpret_as_s16(v1), high);
}

// Eight pixels' edge-keeping blur of green, in 0 to 1, from their centre
// and tap texels, in integers up to the last division.
void blurEight(const uchar *centre, const std::array<const uchar *, kTaps.size()> &taps, int at, float *blurred)
{
    const v_uint16x8 g0 = cv::v_load_expand(centre + at);
    v_uint16x8 outer = cv::v_setzero_u16();
    v_uint16x8 inner = cv::v_setzero_u16();
    v_int32x4 low = cv::v_setzero_s32();
    v_int32x4 high = cv::v_setzero_s32();
    // Each ring's weights apart: together they may pass 16 bits.
    for (size_t t = 0; t < kOuterTaps; t += 2)
        addTapPair(taps[t] + at, taps[t + 1] + at, g0, kTaps[t].share, outer, low, high);
    for (size_t t = kOuterTaps; t < kTaps.size(); t += 2)
        addTapPair(taps[t] + at, taps[t + 1] + at, g0, kTaps[t].share, inner, low, high);
    v_uint32x4 outerLow, outerHigh, innerLow, innerHigh, centreLow, centreHigh;
    cv::v_expand(outer, outerLow, outerHigh);
    cv::v_expand(inner, innerLow, innerHigh);
    cv::v_expand(g0, centreLow, centreHigh);
    const v_int32x4 centreUnits = cv::v_setall_s32(kCentreUnits);
    const v_float32x4 levels = cv::v_setall_f32(255.0f);
    const auto ratio = [&](const v_int32x4 &sum, const v_uint32x4 &centreGreen, const v_uint32x4 &a,
                           const v_uint32x4 &b) {
        const v_int32x4 total = centreUnits + cv::v_reinterpret_as_s32(a + b);
        return cv::v_cvt_f32(sum + centreUnits * cv::v_reinterpret_as_s32(centreGreen))
            / (cv::v_cvt_f32(total) * levels);
    };
    cv::v_store(blurred, ratio(low, centreLow, outerLow, innerLow));
    cv::v_store(blurred + 4, ratio(high, centreHigh, outerHigh, innerHigh));
}

v_float32x4 unitOf(const v_uint32x4 &levels)
{
    return cv::v_cvt_f32(cv::v_reinterpret_as_s32(levels)) * cv::v_setall_f32(1.0f / 255.0f);
}

// Four pixels of a row from any address. OpenCV's v_load_expand_q reads
// them as one int, which a row's odd start leaves misaligned.
v_uint32x4 fourLevelsAt(const uchar *pixels)
{
    return v_uint32x4(pixels[0], pixels[1], pixels[2], pixels[3]);
}

// A unorm framebuffer's levels of colours in 0 to 1.
v_uint32x4 levelsOf(const v_float32x4 &value)
{
    const v_float32x4 clamped = cv::v_min(cv::v_max(value, cv::v_setzero_f32()), cv::v_setall_f32(1.0f));
    return cv::v_reinterpret_as_u32(cv::v_trunc(clamped * cv::v_setall_f32(255.0f) + cv::v_setall_f32(0.5f)));
}

} // namespace

CpuSmoothing::CpuSmoothing(const BeautyFilterBase::ParameterMap &face, float strength, QSize size)
    : m_width(size.width())
    , m_height(size.height())
    , m_areaX(float(BeautyFilterBase::valueOf(face, FilterKey::kFaceAreaX)) / float(m_width))
    , m_areaY(float(BeautyFilterBase::valueOf(face, FilterKey::kFaceAreaY)) / float(m_height))
    , m_areaWidth(float(BeautyFilterBase::valueOf(face, FilterKey::kFaceAreaWidth)) / float(m_width))
    , m_areaHeight(float(BeautyFilterBase::valueOf(face, FilterKey::kFaceAreaHeight)) / float(m_height))
{
    if (m_width <= 0 || m_height <= 0 || !(m_areaWidth > 0.0f) || !(m_areaHeight > 0.0f))
        return;
    m_columnWeight.assign(size_t(m_width + kLiftBlock), 0.0f);
    for (int x = 0; x < m_width; ++x)
        m_columnWeight[size_t(x)] =
            std::exp(-windowSquare((float(x) + 0.5f) / float(m_width), m_areaX, m_areaWidth) / 2.0f);
    // Whole-pixel tap offsets: each tap lands on one texel, as the nearest
    // lookup of the framebuffer's texture takes it.
    int pad = 0;
    for (size_t t = 0; t < kTaps.size(); ++t) {
        m_dx[t] = int(std::floor(0.5 + double(kTaps[t].x * kTaps[t].step / kGridWidth) * m_width));
        m_dy[t] = int(std::floor(0.5 + double(kTaps[t].y * kTaps[t].step / kGridHeight) * m_height));
        pad = std::max(pad, std::abs(m_dx[t]));
    }
    m_firstRow = m_height;
    for (int y = 0; y < m_height; ++y) {
        if (windowSquareOfRow(y) <= kReachSquare) {
            m_firstRow = std::min(m_firstRow, y);
            m_lastRow = y + 1;
        }
    }
    // Up to the blur's last block past the widest row's end; a window
    // beside the picture has nothing to do.
    const Span widest = spanOf(0.0f);
    if (widest.first >= widest.last)
        m_lastRow = m_firstRow;
    m_greenLeft = widest.first - pad;
    m_greenRight = widest.last + pad + kBlurBlock;
    m_greenTop = std::max(0, m_firstRow + *std::min_element(m_dy.begin(), m_dy.end()));
    m_greenBottom = std::min(m_height, m_lastRow + *std::max_element(m_dy.begin(), m_dy.end()));
    for (int i = 0; i < 256; ++i)
        m_greenMix[size_t(i)] = std::pow(i / 255.0f, 0.33f) * std::pow(i / 255.0f, 0.39f) * strength;
}

// Rows apart on OpenCV's threads, each row's blur into a buffer of its own
// from a copy of green, so no row reads another's result.
void CpuSmoothing::apply(QImage &picture) const
{
    if (m_firstRow >= m_lastRow)
        return;
    const cv::Mat green = greenOf(picture);
    // Detached here, not in the rows' threads.
    const WritablePixels pixels = WritablePixels::of(picture);
    uchar *const bits = pixels.data;
    const qsizetype bytesPerLine = pixels.stride;
    cv::parallel_for_(cv::Range(m_firstRow, m_lastRow), [&](const cv::Range &rows) {
        RowValues values(size_t(m_width + kBlurBlock));
        for (int y = rows.start; y < rows.end; ++y) {
            const float rowSquare = windowSquareOfRow(y);
            if (rowSquare > kReachSquare)
                continue;
            const Span span = spanOf(rowSquare);
            if (span.first >= span.last)
                continue;
            blurRow(green, y, span, values);
            gainRow(green, y, span, values);
            liftRow(bits + y * bytesPerLine, span, std::exp(-rowSquare / 2.0f), values);
        }
    });
}

float CpuSmoothing::windowSquareOfRow(int y) const
{
    return windowSquare((float(y) + 0.5f) / float(m_height), m_areaY, m_areaHeight);
}

// The columns where fx^2 <= 8 - fy^2, a pixel wider on each side for
// rounding: the lift leaves pixels outside the window as they are.
CpuSmoothing::Span CpuSmoothing::spanOf(float rowSquare) const
{
    const float reach = 0.4f * std::sqrt(std::max(kReachSquare - rowSquare, 0.0f));
    const float low = (m_areaX + m_areaWidth * (0.5f - reach)) * float(m_width) - 0.5f;
    const float high = (m_areaX + m_areaWidth * (0.5f + reach)) * float(m_width) - 0.5f;
    return {std::max(0, int(std::floor(low)) - 1), std::min(m_width, int(std::ceil(high)) + 2)};
}

cv::Mat CpuSmoothing::greenOf(const QImage &picture) const
{
    const cv::Mat rgba(m_height, m_width, CV_8UC4, const_cast<uchar *>(picture.constBits()),
                       size_t(picture.bytesPerLine()));
    const int from = std::max(0, m_greenLeft);
    const int to = std::min(m_width, m_greenRight);
    cv::Mat inside;
    cv::extractChannel(rgba(cv::Range(m_greenTop, m_greenBottom), cv::Range(from, to)), inside, 1);
    cv::Mat green;
    cv::copyMakeBorder(inside, green, 0, 0, from - m_greenLeft, m_greenRight - to, cv::BORDER_REPLICATE);
    return green;
}

// The blurred green of the row's span, in blocks.
void CpuSmoothing::blurRow(const cv::Mat &green, int y, Span span, RowValues &values) const
{
    const int start = span.first - m_greenLeft;
    const uchar *centre = green.ptr(y - m_greenTop) + start;
    std::array<const uchar *, kTaps.size()> taps{};
    for (size_t t = 0; t < kTaps.size(); ++t)
        taps[t] = green.ptr(std::clamp(y + m_dy[t], 0, m_height - 1) - m_greenTop) + start + m_dx[t];
    const int count = span.last - span.first;
    for (int at = 0; at < count; at += kBlurBlock)
        blurEight(centre, taps, at, values.blurred.data() + at);
}

// The lift's gain a - 1 and its high pass part hp (a - 1) of each pixel, in
// a loop of its own: the sharpening and the power are long chains that the
// processor overlaps best between short iterations.
void CpuSmoothing::gainRow(const cv::Mat &green, int y, Span span, RowValues &values) const
{
    const uchar *centre = green.ptr(y - m_greenTop) + (span.first - m_greenLeft);
    const int count = span.last - span.first;
    for (int at = 0; at < count; at += 4) {
        const v_float32x4 blur = cv::v_load(values.blurred.data() + at);
        const v_float32x4 hp = sharpened(unitOf(fourLevelsAt(centre + at)) - blur);
        const v_float32x4 gain = blurPowerOf(blur) * cv::v_setall_f32(0.09f);
        cv::v_store(values.gain.data() + at, gain);
        cv::v_store(values.lift.data() + at, hp * gain);
    }
}

// The lift in blocks; a last partial block through a copy of its pixels.
void CpuSmoothing::liftRow(uchar *pixel, Span span, float rowWeight, const RowValues &values) const
{
    const int blocks = (span.last - span.first) / kLiftBlock;
    liftBlocks(pixel + 4 * span.first, m_columnWeight.data() + span.first, rowWeight, values, 0, blocks);
    const int x = span.first + blocks * kLiftBlock;
    if (x == span.last)
        return;
    const size_t bytes = size_t(span.last - x) * 4;
    std::array<uchar, 4 * kLiftBlock> block{};
    std::memcpy(block.data(), pixel + 4 * x, bytes);
    liftBlocks(block.data(), m_columnWeight.data() + x, rowWeight, values, x - span.first, 1);
    std::memcpy(pixel + 4 * x, block.data(), bytes);
}

// Blocks of four pixels from the row's value at: their colour lifted
// against the sharpened high pass of their green, toned, and mixed in by
// the window's weight.
void CpuSmoothing::liftBlocks(uchar *pixel, const float *columnWeight, float rowWeight, const RowValues &values,
                              int at, int blocks) const
{
    const v_float32x4 zero = cv::v_setzero_f32();
    const v_float32x4 one = cv::v_setall_f32(1.0f);
    for (int i = 0; i < blocks; ++i) {
        const v_uint32x4 packed = cv::v_reinterpret_as_u32(cv::v_load(pixel + 16 * i));
        const v_uint32x4 byte = cv::v_setall_u32(0xff);
        const v_uint32x4 green = (packed >> 8) & byte;
        // No weight outside the window keeps those pixels as they are.
        const v_float32x4 weight = cv::v_load(columnWeight + 4 * i) * cv::v_setall_f32(rowWeight);
        const v_float32x4 k = weight & (weight >= cv::v_setall_f32(kWindowEdge));
        const v_float32x4 a = one + cv::v_load(values.gain.data() + at + 4 * i);
        const v_float32x4 lift = cv::v_load(values.lift.data() + at + 4 * i);
        const v_float32x4 m = cv::v_lut(m_greenMix.data(), cv::v_reinterpret_as_s32(green));
        // Each step over the three channels before the next, so their chains
        // run side by side.
        std::array<v_float32x4, 3> colour;
        std::array<v_float32x4, 3> toned;
        for (size_t c = 0; c < 3; ++c)
            colour[c] = unitOf((packed >> int(8 * c)) & byte);
        for (size_t c = 0; c < 3; ++c) {
            const v_float32x4 lifted = cv::v_min(cv::v_max(colour[c] * a - lift, zero), one);
            toned[c] = cv::v_min(cv::v_max(colour[c] + (lifted - colour[c]) * m, zero), one);
        }
        for (size_t c = 0; c < 3; ++c)
            toned[c] = tonedOf(toned[c]);
        v_uint32x4 result = packed & cv::v_setall_u32(0xff000000u);
        for (size_t c = 0; c < 3; ++c)
            result = result | (levelsOf(colour[c] + (toned[c] - colour[c]) * k) << int(8 * c));
        cv::v_store(pixel + 16 * i, cv::v_reinterpret_as_u8(result));
    }
}
