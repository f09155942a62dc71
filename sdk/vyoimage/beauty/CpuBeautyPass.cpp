#include "CpuBeautyPass.h"

#include "OpenglFaceAreaFilter.h"
#include "OpenglSmoothAndWhiteningFilter.h"
#include "gl/LipMesh.h"
#include "vyoimage/VyoFilterTypes.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The smoothing program's taps: an outer ring of twelve and an inner one of
// eight, in steps of a fixed 640 x 1136 grid.
struct Tap
{
    float x;
    float y;
    float step;
    float weight;
};
constexpr float kOuter = 2.0f;
constexpr float kInner = 1.6f;
constexpr std::array<Tap, 20> kTaps{{
    {0, -10, kOuter, 0.08f}, {5, -8, kOuter, 0.08f}, {8, -5, kOuter, 0.08f},  {10, 0, kOuter, 0.08f},
    {8, 5, kOuter, 0.08f},   {5, 8, kOuter, 0.08f},  {0, 10, kOuter, 0.08f},  {-5, 8, kOuter, 0.08f},
    {-8, 5, kOuter, 0.08f},  {-10, 0, kOuter, 0.08f}, {-8, -5, kOuter, 0.08f}, {-5, -8, kOuter, 0.08f},
    {0, -6, kInner, 0.1f},   {-4, -4, kInner, 0.1f}, {-6, 0, kInner, 0.1f},   {-4, 4, kInner, 0.1f},
    {0, 6, kInner, 0.1f},    {4, 4, kInner, 0.1f},   {6, 0, kInner, 0.1f},    {4, -4, kInner, 0.1f},
}};
constexpr float kGridWidth = 640.0f;
constexpr float kGridHeight = 1136.0f;
// Beyond exp(-4) of the face window's weight the program leaves a pixel.
const float kWindowEdge = std::exp(-4.0f);
const float kLipColour[3] = {0.502f, 0.122f, 0.102f};

// A unorm framebuffer's level of a colour in 0 to 1.
inline uchar level(float value)
{
    return uchar(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float sharpened(float hp)
{
    for (int i = 0; i < 5; ++i)
        hp = hp <= 0.5f ? 2.0f * hp * hp : 1.0f - 2.0f * (1.0f - hp) * (1.0f - hp);
    return hp;
}

// A curve from low to high in fine steps, read at the nearest step: off by
// far less than a level where the output is 8 bits.
class CurveTable
{
public:
    template <class Curve>
    CurveTable(float low, float high, Curve curve)
        : m_low(low)
        , m_scale(float(kSteps) / (high - low))
    {
        for (int i = 0; i <= kSteps; ++i)
            m_values[size_t(i)] = curve(low + float(i) / m_scale);
    }
    float operator()(float x) const
    {
        const int i = int((x - m_low) * m_scale + 0.5f);
        return m_values[size_t(std::clamp(i, 0, kSteps))];
    }
    // The same for four values at once.
    cv::v_float32x4 operator()(const cv::v_float32x4 &x) const
    {
        const cv::v_int32x4 at = cv::v_trunc((x - cv::v_setall_f32(m_low)) * cv::v_setall_f32(m_scale)
                                             + cv::v_setall_f32(0.5f));
        alignas(16) int i[4];
        cv::v_store_aligned(i, cv::v_min(cv::v_max(at, cv::v_setzero_s32()), cv::v_setall_s32(kSteps)));
        return cv::v_float32x4(m_values[size_t(i[0])], m_values[size_t(i[1])], m_values[size_t(i[2])],
                               m_values[size_t(i[3])]);
    }

private:
    static constexpr int kSteps = 16384;
    float m_low;
    float m_scale;
    std::array<float, kSteps + 1> m_values;
};

const CurveTable &blurPower()
{
    static const CurveTable table(0.0f, 1.0f, [](float x) { return std::pow(x, 0.3f); });
    return table;
}

const CurveTable &tonePower()
{
    static const CurveTable table(0.0f, 1.0f, [](float x) { return std::pow(x, 0.96f); });
    return table;
}

// The high pass lies in -0.5 to 1.5.
const CurveTable &sharpening()
{
    static const CurveTable table(-0.5f, 1.5f, sharpened);
    return table;
}

float mix(float x, float y, float a)
{
    return x * (1.0f - a) + y * a;
}

float luma(const float *v)
{
    return v[0] * 0.299f + v[1] * 0.587f + v[2] * 0.114f;
}

// Whether the pixel centre (doubled: 2x + 1, 2y + 1) lies in the triangle,
// edges shared by two triangles counted once.
bool covers(const std::array<std::int64_t, 6> &t, std::int64_t px, std::int64_t py)
{
    for (int e = 0; e < 3; ++e) {
        const std::int64_t x0 = t[size_t(2 * e)];
        const std::int64_t y0 = t[size_t(2 * e + 1)];
        const std::int64_t x1 = t[size_t((2 * e + 2) % 6)];
        const std::int64_t y1 = t[size_t((2 * e + 3) % 6)];
        const std::int64_t side = (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
        if (side < 0)
            return false;
        if (side == 0 && !(y1 < y0 || (y1 == y0 && x1 < x0)))
            return false;
    }
    return true;
}

// The mesh's pixels, one byte a pixel.
std::vector<uchar> lipMask(const std::vector<cv::Vec6f> &mesh, int width, int height)
{
    std::vector<uchar> mask(size_t(width) * size_t(height), 0);
    for (const cv::Vec6f &corner : mesh) {
        std::array<std::int64_t, 6> t{};
        for (int i = 0; i < 6; ++i)
            t[size_t(i)] = std::int64_t(std::lround(corner[i] * 2.0f));
        // Counter-clockwise, so the inside is on the left of every edge.
        if ((t[2] - t[0]) * (t[5] - t[1]) - (t[3] - t[1]) * (t[4] - t[0]) < 0) {
            std::swap(t[2], t[4]);
            std::swap(t[3], t[5]);
        }
        const int left = std::max(0, int(std::min({t[0], t[2], t[4]}) / 2) - 1);
        const int right = std::min(width - 1, int(std::max({t[0], t[2], t[4]}) / 2) + 1);
        const int top = std::max(0, int(std::min({t[1], t[3], t[5]}) / 2) - 1);
        const int bottom = std::min(height - 1, int(std::max({t[1], t[3], t[5]}) / 2) + 1);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (covers(t, 2 * x + 1, 2 * y + 1))
                    mask[size_t(y) * size_t(width) + size_t(x)] = 1;
            }
        }
    }
    return mask;
}

} // namespace

bool CpuBeautyPass::draws(const FilterTable &filters)
{
    bool any = false;
    for (const auto &entry : filters) {
        switch (entry.first) {
        case RED_LIPS_FILTER:
        case SKIN_SMOOTHING_FILTER:
        case WHITENING_FILTER:
        case SMOOTH_WHITENING_FILTER:
            any = any || entry.second != nullptr;
            break;
        default:
            return false;
        }
    }
    return any;
}

// The GL worker's order: red lips, smoothing, whitening, then kind 14's
// smoothing and whitening. Colours stay straight between the passes and are
// premultiplied once at the end.
QImage CpuBeautyPass::apply(const FilterTable &filters, const QImage &picture)
{
    if (picture.isNull())
        return QImage();
    const auto filterOf = [&filters](int kind) {
        const auto found = filters.find(kind);
        return found == filters.end() ? nullptr : found->second;
    };
    QImage result = picture.convertToFormat(QImage::Format_RGBA8888);
    if (const BeautyFilterBase *lips = filterOf(RED_LIPS_FILTER))
        redLips(*lips, result);
    if (const BeautyFilterBase *smooth = filterOf(SKIN_SMOOTHING_FILTER)) {
        for (const BeautyFilterBase::ParameterMap &face : smooth->getFaceParas())
            smoothing(face, OpenglFaceAreaFilter::smoothStrengthOf(face), result);
    }
    // Once over the whole picture, with the first face's values or the filter's own.
    if (const BeautyFilterBase *white = filterOf(WHITENING_FILTER)) {
        const auto faces = white->getFaceParas();
        whitening(OpenglWhiteningFilter::toneOf(faces.empty() ? white->getFilterParas() : faces.front()), result);
    }
    if (const BeautyFilterBase *both = filterOf(SMOOTH_WHITENING_FILTER)) {
        const auto faces = both->getFaceParas();
        for (const BeautyFilterBase::ParameterMap &face : faces)
            smoothing(face, OpenglSmoothAndWhiteningFilter::strengthOf(face), result);
        whitening(OpenglSmoothAndWhiteningFilter::toneOf(faces.empty() ? both->getFilterParas() : faces.front()),
                  result);
    }
    result.convertTo(QImage::Format_RGBA8888_Premultiplied);
    return result;
}

// As the GL pass: each face's lips over the result of those before it.
void CpuBeautyPass::redLips(const BeautyFilterBase &filter, QImage &picture)
{
    const int width = picture.width();
    const int height = picture.height();
    const std::vector<BeautyFilterBase::ParameterMap> faces = filter.getFaceParas();
    const std::vector<std::vector<int>> mouths = filter.getMouthPoints();
    for (size_t i = 0; i < faces.size() && i < mouths.size(); ++i) {
        const BeautyFilterBase::ParameterMap &face = faces[i];
        const std::vector<cv::Vec6f> mesh = LipMesh::forFace(face, mouths[i], width, height);
        if (mesh.empty())
            continue;
        const std::vector<uchar> mask = lipMask(mesh, width, height);
        const float strength = OpenglFaceAreaFilter::redLipsStrengthOf(face);
        float top = float(height);
        float bottom = 0.0f;
        for (const cv::Vec6f &corners : mesh) {
            top = std::min({top, corners[1], corners[3], corners[5]});
            bottom = std::max({bottom, corners[1], corners[3], corners[5]});
        }
        const int lastRow = std::min(height - 1, int(bottom) + 1);
        for (int row = std::max(0, int(top) - 1); row <= lastRow; ++row) {
            uchar *pixel = picture.scanLine(row);
            const uchar *inside = mask.data() + size_t(row) * size_t(width);
            for (int column = 0; column < width; ++column, pixel += 4) {
                if (!inside[column])
                    continue;
                for (int c = 0; c < 3; ++c)
                    pixel[c] = level(mix(pixel[c] / 255.0f, kLipColour[c], strength));
            }
        }
    }
}

// The program's smoothing over the face window: each pixel's green blurred
// over twenty nearest taps that keep edges, a high pass of it sharpened five
// times, and the colour lifted against it, weighted by the window.
void CpuBeautyPass::smoothing(const BeautyFilterBase::ParameterMap &face, float strength, QImage &picture)
{
    const int width = picture.width();
    const int height = picture.height();
    const float areaX = float(BeautyFilterBase::valueOf(face, FilterKey::kFaceAreaX)) / float(width);
    const float areaY = float(BeautyFilterBase::valueOf(face, FilterKey::kFaceAreaY)) / float(height);
    const float areaW = float(BeautyFilterBase::valueOf(face, FilterKey::kFaceAreaWidth)) / float(width);
    const float areaH = float(BeautyFilterBase::valueOf(face, FilterKey::kFaceAreaHeight)) / float(height);
    if (areaW <= 0.0f || areaH <= 0.0f)
        return;
    // The window's weight is exp(-fx^2 / 2) * exp(-fy^2 / 2) of a column and a row.
    const auto windowSquare = [](float coordinate, float start, float size) {
        const float f = ((coordinate - start) / size - 0.5f) / 0.4f;
        return f * f;
    };
    std::vector<float> columnSquare(static_cast<size_t>(width));
    std::vector<float> columnWeight(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        columnSquare[size_t(x)] = windowSquare((float(x) + 0.5f) / float(width), areaX, areaW);
        columnWeight[size_t(x)] = std::exp(-columnSquare[size_t(x)] / 2.0f);
    }
    // Whole-pixel tap offsets: each tap lands on one texel, as the nearest
    // lookup of the framebuffer's texture takes it.
    std::array<int, kTaps.size()> dx{};
    std::array<int, kTaps.size()> dy{};
    int pad = 0;
    for (size_t t = 0; t < kTaps.size(); ++t) {
        dx[t] = int(std::floor(0.5 + double(kTaps[t].x * kTaps[t].step / kGridWidth) * width));
        dy[t] = int(std::floor(0.5 + double(kTaps[t].y * kTaps[t].step / kGridHeight) * height));
        pad = std::max(pad, std::abs(dx[t]));
    }
    // Green in 0 to 1, each row widened by its edge texels as the texture
    // is clamped.
    const int stride = width + 2 * pad;
    std::vector<float> green(size_t(stride) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar *pixel = picture.constScanLine(y);
        float *row = green.data() + size_t(y) * size_t(stride);
        for (int x = 0; x < stride; ++x)
            row[x] = pixel[4 * std::clamp(x - pad, 0, width - 1) + 1] / 255.0f;
    }
    const CurveTable &blurTable = blurPower();
    const CurveTable &toneTable = tonePower();
    const CurveTable &sharpenTable = sharpening();
    // The program's two mixes by pow(g, 0.33) and pow(g, 0.39), then by the
    // strength, are one mix by their product.
    std::array<float, 256> greenMix{};
    for (int i = 0; i < 256; ++i)
        greenMix[size_t(i)] = std::pow(i / 255.0f, 0.33f) * std::pow(i / 255.0f, 0.39f) * strength;
    // Detached here, not in the rows' threads.
    uchar *const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const auto smoothRows = [&](const cv::Range &rows) {
        std::vector<float> sum(static_cast<size_t>(width));
        std::vector<float> total(static_cast<size_t>(width));
        for (int y = rows.start; y < rows.end; ++y) {
            const float rowSquare = windowSquare((float(y) + 0.5f) / float(height), areaY, areaH);
            if (rowSquare > 8.0f)
                continue;
            const float rowWeight = std::exp(-rowSquare / 2.0f);
            const float reach = std::sqrt(8.0f - rowSquare);
            int first = 0;
            while (first < width && columnSquare[size_t(first)] > reach * reach + 0.01f)
                ++first;
            int last = width;
            while (last > first && columnSquare[size_t(last - 1)] > reach * reach + 0.01f)
                --last;
            if (first == last)
                continue;
            const float *centre = green.data() + size_t(y) * size_t(stride) + pad;
            std::array<const float *, kTaps.size()> tapRows{};
            for (size_t t = 0; t < kTaps.size(); ++t)
                tapRows[t] = green.data() + size_t(std::clamp(y + dy[t], 0, height - 1)) * size_t(stride) + pad + dx[t];
            // Four pixels at a time through all taps, the sums kept in registers.
            int x = first;
            const cv::v_float32x4 slope = cv::v_setall_f32(3.6f);
            const cv::v_float32x4 one = cv::v_setall_f32(1.0f);
            for (; x + 4 <= last; x += 4) {
                const cv::v_float32x4 g0 = cv::v_load(centre + x);
                cv::v_float32x4 s = g0 * cv::v_setall_f32(0.2f);
                cv::v_float32x4 w = cv::v_setall_f32(0.2f);
                for (size_t t = 0; t < kTaps.size(); ++t) {
                    const cv::v_float32x4 g = cv::v_load(tapRows[t] + x);
                    const cv::v_float32x4 d = cv::v_min(cv::v_abs(g0 - g) * slope, one);
                    const cv::v_float32x4 weight = cv::v_setall_f32(kTaps[t].weight) * (one - d);
                    w = w + weight;
                    s = s + g * weight;
                }
                cv::v_store(sum.data() + x, s);
                cv::v_store(total.data() + x, w);
            }
            for (; x < last; ++x) {
                float s = 0.2f * centre[x];
                float w = 0.2f;
                for (size_t t = 0; t < kTaps.size(); ++t) {
                    const float g = tapRows[t][x];
                    const float weight = kTaps[t].weight * (1.0f - std::min(std::abs(centre[x] - g) * 3.6f, 1.0f));
                    w += weight;
                    s += g * weight;
                }
                sum[size_t(x)] = s;
                total[size_t(x)] = w;
            }
            uchar *pixel = bits + y * bytesPerLine;
            x = first;
            const cv::v_float32x4 zero = cv::v_setzero_f32();
            for (; x + 4 <= last; x += 4) {
                const cv::v_float32x4 k = cv::v_load(columnWeight.data() + x) * cv::v_setall_f32(rowWeight);
                const cv::v_float32x4 keep = k < cv::v_setall_f32(kWindowEdge);
                const cv::v_float32x4 blurred = cv::v_load(sum.data() + x) / cv::v_load(total.data() + x);
                const cv::v_float32x4 hp = sharpenTable(cv::v_load(centre + x) - blurred + cv::v_setall_f32(0.5f));
                const cv::v_float32x4 a = one + blurTable(blurred) * cv::v_setall_f32(0.09f);
                const cv::v_float32x4 lift = hp * (a - one);
                uchar *p = pixel + 4 * x;
                const cv::v_float32x4 m(greenMix[p[1]], greenMix[p[5]], greenMix[p[9]], greenMix[p[13]]);
                for (int c = 0; c < 3; ++c) {
                    const cv::v_float32x4 colour =
                        cv::v_float32x4(p[c], p[4 + c], p[8 + c], p[12 + c]) * cv::v_setall_f32(1.0f / 255.0f);
                    const cv::v_float32x4 lifted = cv::v_min(cv::v_max(colour * a - lift, zero), one);
                    const cv::v_float32x4 toned =
                        toneTable(cv::v_min(cv::v_max(colour + (lifted - colour) * m, zero), one));
                    const cv::v_float32x4 out = cv::v_select(keep, colour, colour * (one - k) + toned * k);
                    alignas(16) int levels[4];
                    cv::v_store_aligned(levels, cv::v_trunc(cv::v_min(cv::v_max(out, zero), one)
                                                                * cv::v_setall_f32(255.0f)
                                                            + cv::v_setall_f32(0.5f)));
                    for (int i = 0; i < 4; ++i)
                        p[4 * i + c] = uchar(levels[i]);
                }
            }
            for (; x < last; ++x) {
                const float k = columnWeight[size_t(x)] * rowWeight;
                if (k < kWindowEdge)
                    continue;
                uchar *p = pixel + 4 * x;
                const float g0 = centre[x];
                const float blurred = sum[size_t(x)] / total[size_t(x)];
                const float hp = sharpenTable(g0 - blurred + 0.5f);
                const float a = 1.0f + blurTable(blurred) * 0.09f;
                const float lift = hp * (a - 1.0f);
                const float m = greenMix[p[1]];
                float out[3];
                for (int c = 0; c < 3; ++c) {
                    const float colour = p[c] / 255.0f;
                    const float s = std::clamp(colour * a - lift, 0.0f, 1.0f);
                    out[c] = colour * (1.0f - k) + toneTable(std::clamp(colour + (s - colour) * m, 0.0f, 1.0f)) * k;
                }
                for (int c = 0; c < 3; ++c)
                    p[c] = level(out[c]);
            }
        }
    };
    cv::parallel_for_(cv::Range(0, height), smoothRows);
}

// The whitening program: lighter where already light, then redder and more
// saturated, then pinker.
void CpuBeautyPass::whitening(const OpenglWhiteningFilter::Tone &tone, QImage &picture)
{
    if (tone.whitening == 0.0f && tone.redden == 0.0f && tone.pinking == 0.0f)
        return;
    const auto lighter = [](float v) { return 1.0f - (1.0f - v) * (1.0f - v); };
    const auto whitenPixel = [&](float *rgb) {
        if (tone.whitening != 0.0f) {
            const float amount = tone.whitening * luma(rgb);
            for (int c = 0; c < 3; ++c)
                rgb[c] = std::clamp(mix(rgb[c], lighter(rgb[c]), amount), 0.0f, 1.0f);
        }
        if (tone.redden != 0.0f) {
            float red[3];
            for (int c = 0; c < 3; ++c)
                red[c] = mix(rgb[c], lighter(rgb[c]), 0.2f * tone.redden);
            const float grey = luma(red);
            float m[3];
            for (int c = 0; c < 3; ++c)
                m[c] = mix(grey, red[c], 1.0f + tone.redden);
            const float n[3] = {m[0], m[1], mix(m[1], m[2], 0.5f)};
            const float y = luma(n);
            for (int c = 0; c < 3; ++c)
                rgb[c] = std::clamp(mix(m[c], mix(n[c], std::sqrt(std::max(n[c], 0.0f)), y), tone.redden * y), 0.0f,
                                    1.0f);
        }
        if (tone.pinking != 0.0f) {
            const float amount = tone.pinking * luma(rgb);
            const float root[3] = {0.41f, 0.568f, 0.7640001f};
            const float plain[3] = {0.59f, 0.432f, 0.2359999f};
            for (int c = 0; c < 3; ++c)
                rgb[c] = std::clamp(mix(rgb[c], root[c] * std::sqrt(rgb[c]) + plain[c] * rgb[c], amount), 0.0f, 1.0f);
        }
    };
    // Detached here, not in the rows' threads.
    uchar *const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const auto whitenRows = [&](const cv::Range &rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            uchar *p = bits + y * bytesPerLine;
            for (int x = 0; x < picture.width(); ++x, p += 4) {
                float rgb[3] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
                whitenPixel(rgb);
                for (int c = 0; c < 3; ++c)
                    p[c] = level(rgb[c]);
            }
        }
    };
    cv::parallel_for_(cv::Range(0, picture.height()), whitenRows);
}
