#include "CpuBeautyPass.h"

#include "OpenglFaceAreaFilter.h"
#include "OpenglSmoothAndWhiteningFilter.h"
#include "gl/LipMesh.h"
#include "vyoimage/VyoFilterTypes.h"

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

// pow(x, exponent) on 0 to 1 from a table, linear between its entries; exact
// through powf where the curve is steep.
class PowerTable
{
public:
    explicit PowerTable(float exponent)
        : m_exponent(exponent)
    {
        for (int i = 0; i <= kSteps; ++i)
            m_values[size_t(i)] = std::pow(float(i) / kSteps, exponent);
    }
    float operator()(float x) const
    {
        if (x < kSteep)
            return x <= 0.0f ? 0.0f : std::pow(x, m_exponent);
        const float at = std::min(x, 1.0f) * kSteps;
        const int i = std::min(int(at), kSteps - 1);
        return m_values[size_t(i)] + (m_values[size_t(i) + 1] - m_values[size_t(i)]) * (at - float(i));
    }

private:
    static constexpr int kSteps = 4096;
    static constexpr float kSteep = 1.0f / 64.0f;
    float m_exponent;
    std::array<float, kSteps + 1> m_values;
};

const PowerTable &blurPower()
{
    static const PowerTable table(0.3f);
    return table;
}

const PowerTable &tonePower()
{
    static const PowerTable table(0.96f);
    return table;
}

float sharpened(float hp)
{
    for (int i = 0; i < 5; ++i)
        hp = hp <= 0.5f ? 2.0f * hp * hp : 1.0f - 2.0f * (1.0f - hp) * (1.0f - hp);
    return hp;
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
        case SMOOTH_WHITENING_FILTER:
            any = any || entry.second != nullptr;
            break;
        default:
            return false;
        }
    }
    return any;
}

// The GL worker's order: red lips, smoothing, then kind 14's smoothing and
// whitening. Colours stay straight between the passes and are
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
    if (const BeautyFilterBase *both = filterOf(SMOOTH_WHITENING_FILTER)) {
        const auto faces = both->getFaceParas();
        for (const BeautyFilterBase::ParameterMap &face : faces)
            smoothing(face, OpenglSmoothAndWhiteningFilter::strengthOf(face), result);
        whitening(OpenglSmoothAndWhiteningFilter::strengthOf(faces.empty() ? both->getFilterParas() : faces.front()),
                  result);
    }
    return result.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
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
        for (int row = 0; row < height; ++row) {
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
    const PowerTable &blurTable = blurPower();
    const PowerTable &toneTable = tonePower();
    std::array<float, 256> power33{};
    std::array<float, 256> power39{};
    for (int i = 0; i < 256; ++i) {
        power33[size_t(i)] = std::pow(i / 255.0f, 0.33f);
        power39[size_t(i)] = std::pow(i / 255.0f, 0.39f);
    }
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
            for (int x = first; x < last; ++x) {
                sum[size_t(x)] = 0.2f * centre[x];
                total[size_t(x)] = 0.2f;
            }
            for (size_t t = 0; t < kTaps.size(); ++t) {
                const float *tap =
                    green.data() + size_t(std::clamp(y + dy[t], 0, height - 1)) * size_t(stride) + pad + dx[t];
                const float base = kTaps[t].weight;
                float *s = sum.data();
                float *w = total.data();
                for (int x = first; x < last; ++x) {
                    const float g = tap[x];
                    const float d = std::min(std::abs(centre[x] - g) * 3.6f, 1.0f);
                    const float weight = base * (1.0f - d);
                    w[x] += weight;
                    s[x] += g * weight;
                }
            }
            uchar *pixel = bits + y * bytesPerLine;
            for (int x = first; x < last; ++x) {
                const float k = columnWeight[size_t(x)] * rowWeight;
                if (k < kWindowEdge)
                    continue;
                uchar *p = pixel + 4 * x;
                const float g0 = centre[x];
                const float blurred = sum[size_t(x)] / total[size_t(x)];
                const float hp = sharpened(g0 - blurred + 0.5f);
                const float a = 1.0f + blurTable(blurred) * 0.09f;
                const float m33 = power33[p[1]];
                const float m39 = power39[p[1]];
                float out[3];
                for (int c = 0; c < 3; ++c) {
                    const float colour = p[c] / 255.0f;
                    float s = std::clamp(colour * a - hp * (a - 1.0f), 0.0f, 1.0f);
                    s = mix(colour, s, m33);
                    s = mix(colour, s, m39);
                    s = std::clamp(mix(colour, s, strength), 0.0f, 1.0f);
                    out[c] = colour * (1.0f - k) + toneTable(s) * k;
                }
                for (int c = 0; c < 3; ++c)
                    p[c] = level(out[c]);
            }
        }
    };
    cv::parallel_for_(cv::Range(0, height), smoothRows);
}

// The whitening program at a whitening of amount, without redden or pinking.
void CpuBeautyPass::whitening(float amount, QImage &picture)
{
    if (amount == 0.0f)
        return;
    // Detached here, not in the rows' threads.
    uchar *const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const auto whitenRows = [&](const cv::Range &rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            uchar *p = bits + y * bytesPerLine;
            for (int x = 0; x < picture.width(); ++x, p += 4) {
                float rgb[3] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
                const float share = amount * luma(rgb);
                for (int c = 0; c < 3; ++c)
                    p[c] = level(mix(rgb[c], 1.0f - (1.0f - rgb[c]) * (1.0f - rgb[c]), share));
            }
        }
    };
    cv::parallel_for_(cv::Range(0, picture.height()), whitenRows);
}
