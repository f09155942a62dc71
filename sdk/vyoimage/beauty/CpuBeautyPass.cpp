/*
 * Draws the lip, smoothing and whitening filters on the CPU, using the strengths and face data
 * their GL counterparts use. A caller asks draws whether a filter table holds nothing else, then
 * apply makes one straight-alpha copy of the picture and sends it through each pass in turn. The
 * passes change that copy in place, so each works on the result of the one before. Lips are
 * blended through a pixel mask rasterised from a triangle mesh, while whitening works on all rows
 * in parallel.
 */
#include "CpuBeautyPass.h"

#include "CpuSmoothing.h"
#include "OpenglFaceAreaFilter.h"
#include "OpenglSmoothAndWhiteningFilter.h"
#include "gl/LipMesh.h"
#include "vyoimage/VyoFilterTypes.h"
#include "vyoimage/WritablePixels.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const float kLipColour[3] = {0.502f, 0.122f, 0.102f};

// A unorm framebuffer's level of a colour in 0 to 1.
inline uchar level(float value)
{
    // Adding a half rounds to the nearest level: 0.5 becomes 128.
    return uchar(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float mix(float x, float y, float a)
{
    // The share a may exceed 1, which pushes the result past y; the redden step relies on this to
    // add saturation.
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
        // The index wraps, so the third edge runs from the last corner back to the first.
        const std::int64_t x1 = t[size_t((2 * e + 2) % 6)];
        const std::int64_t y1 = t[size_t((2 * e + 3) % 6)];
        const std::int64_t side = (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
        if (side < 0)
            return false;
        // A centre exactly on an edge counts only if that edge runs towards smaller y, or is level
        // and runs towards smaller x. The neighbouring triangle runs along the shared edge the
        // other way, so just one of them takes the pixel. A triangle with two equal corners covers
        // nothing.
        if (side == 0 && !(y1 < y0 || (y1 == y0 && x1 < x0)))
            return false;
    }
    return true;
}

// The mesh's pixels, one byte a pixel.
std::vector<uchar> lipMask(const std::vector<cv::Vec6f> &mesh, int width, int height)
{
    // Overlapping triangles set the same byte, so a pixel is blended once for each face however
    // many triangles cover it.
    std::vector<uchar> mask(size_t(width) * size_t(height), 0);
    for (const cv::Vec6f &corner : mesh) {
        std::array<std::int64_t, 6> t{};
        // Corners snap to half pixels: 10.25 doubles to 20.5 and is rounded to 21.
        for (int i = 0; i < 6; ++i)
            t[size_t(i)] = std::int64_t(std::lround(corner[i] * 2.0f));
        // Counter-clockwise, so the inside is on the left of every edge.
        if ((t[2] - t[0]) * (t[5] - t[1]) - (t[3] - t[1]) * (t[4] - t[0]) < 0) {
            std::swap(t[2], t[4]);
            std::swap(t[3], t[5]);
        }
        // The box is widened by a pixel on each side to make up for the integer division, then
        // held within the picture so the mask index stays in range.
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

// Whether every pixel's alpha is 255: such colours are their own
// premultiplied ones.
bool opaque(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return true;
    // Other formats with alpha count as not opaque without a look at their pixels; they only take
    // the full conversion.
    if (picture.format() != QImage::Format_RGBA8888 && picture.format() != QImage::Format_RGBA8888_Premultiplied)
        return false;
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        // A row's pixels are joined by AND, so its alpha byte stays 255 only if every alpha in it
        // was 255. Byte 3 in memory is alpha in both accepted formats.
        quint32 all = ~0u;
        for (int x = 0; x < width; ++x)
            all &= row[x];
        if (reinterpret_cast<const uchar *>(&all)[3] != 0xff)
            return false;
    }
    return true;
}

// Straight RGBA8888 colours of the picture; an opaque one is only copied.
QImage straightCopy(const QImage &picture, bool opaque)
{
    if (!opaque || picture.format() != QImage::Format_RGBA8888_Premultiplied)
        return picture.convertToFormat(QImage::Format_RGBA8888);
    // With full alpha, premultiplied and straight bytes are the same, so changing the format label
    // is enough. The label changes on a copy, which leaves the caller's picture as it was.
    QImage copy = picture.copy();
    copy.reinterpretAsFormat(QImage::Format_RGBA8888);
    return copy;
}

} // namespace

// A single entry of another kind makes the answer false, even if its filter is null. A null filter
// of the four kinds does not count, so a table holding just those, or an empty one, is false as
// well.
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
// premultiplied once at the end, where some alpha is below 255.
QImage CpuBeautyPass::apply(const FilterTable &filters, const QImage &picture)
{
    if (picture.isNull())
        return QImage();
    // A missing kind and a null entry both come back as null, and the pass is skipped.
    const auto filterOf = [&filters](int kind) {
        const auto found = filters.find(kind);
        return found == filters.end() ? nullptr : found->second;
    };
    // Decided once, before the passes; redLips and whitening write the three colour bytes and
    // never alpha.
    const bool isOpaque = opaque(picture);
    QImage result = straightCopy(picture, isOpaque);
    if (const BeautyFilterBase *lips = filterOf(RED_LIPS_FILTER))
        redLips(*lips, result);
    if (const BeautyFilterBase *smooth = filterOf(SKIN_SMOOTHING_FILTER)) {
        for (const BeautyFilterBase::ParameterMap &face : smooth->getFaceParas())
            CpuSmoothing(face, OpenglFaceAreaFilter::smoothStrengthOf(face), result.size()).apply(result);
    }
    // Once over the whole picture, with the first face's values or the filter's own.
    if (const BeautyFilterBase *white = filterOf(WHITENING_FILTER)) {
        const auto faces = white->getFaceParas();
        whitening(OpenglWhiteningFilter::toneOf(faces.empty() ? white->getFilterParas() : faces.front()), result);
    }
    // Smoothing runs once for each face, but whitening once in all, or a picture with two faces
    // would be whitened twice.
    if (const BeautyFilterBase *both = filterOf(SMOOTH_WHITENING_FILTER)) {
        const auto faces = both->getFaceParas();
        for (const BeautyFilterBase::ParameterMap &face : faces)
            CpuSmoothing(face, OpenglSmoothAndWhiteningFilter::strengthOf(face), result.size()).apply(result);
        whitening(OpenglSmoothAndWhiteningFilter::toneOf(faces.empty() ? both->getFilterParas() : faces.front()),
                  result);
    }
    if (isOpaque)
        result.reinterpretAsFormat(QImage::Format_RGBA8888_Premultiplied);
    else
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
    // Faces and mouths are paired by index, and the shorter list ends the loop.
    for (size_t i = 0; i < faces.size() && i < mouths.size(); ++i) {
        const BeautyFilterBase::ParameterMap &face = faces[i];
        const std::vector<cv::Vec6f> mesh = LipMesh::forFace(face, mouths[i], width, height);
        if (mesh.empty())
            continue;
        const std::vector<uchar> mask = lipMask(mesh, width, height);
        const float strength = OpenglFaceAreaFilter::redLipsStrengthOf(face);
        // The mesh's vertical extent, with a row to spare on both ends, limits the blend to rows
        // that can hold lips.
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

// The whitening program: lighter where already light, then redder and more
// saturated, then pinker.
void CpuBeautyPass::whitening(const OpenglWhiteningFilter::Tone &tone, QImage &picture)
{
    if (tone.whitening == 0.0f && tone.redden == 0.0f && tone.pinking == 0.0f)
        return;
    // Lifts the middle most and keeps 0 and 1 in place: 0.5 becomes 0.75.
    const auto lighter = [](float v) { return 1.0f - (1.0f - v) * (1.0f - v); };
    const auto whitenPixel = [&](float *rgb) {
        if (tone.whitening != 0.0f) {
            // The amount grows with the pixel's own brightness: at whitening 1 a grey of 0.5 is
            // moved half of the way to 0.75, to 0.625, and black stays black.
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
            // The share is above 1 for a positive redden, so colours move away from their grey:
            // with redden 0.5, a grey of 0.4 and a value of 0.6 give 0.7. Results can fall below
            // 0, hence the max before the square root further down.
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
            // Each channel's two weights add up to 1, so 0 and 1 stay put and values between are
            // lifted, blue most and red least. At full amount 0.25 becomes about 0.35 in red and
            // 0.44 in blue. The root needs values of 0 or more, which the clamps of the earlier
            // steps ensure.
            const float root[3] = {0.41f, 0.568f, 0.7640001f};
            const float plain[3] = {0.59f, 0.432f, 0.2359999f};
            for (int c = 0; c < 3; ++c)
                rgb[c] = std::clamp(mix(rgb[c], root[c] * std::sqrt(rgb[c]) + plain[c] * rgb[c], amount), 0.0f, 1.0f);
        }
    };
    // Detached here, not in the rows' threads.
    const WritablePixels pixels = WritablePixels::of(picture);
    uchar *const bits = pixels.data;
    const qsizetype bytesPerLine = pixels.stride;
    const int width = picture.width();
    // Each range writes its own rows alone, so the threads need no lock. The captured references
    // stay valid because parallel_for_ returns after all ranges are done.
    const auto whitenRows = [&](const cv::Range &rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            uchar *p = bits + y * bytesPerLine;
            for (int x = 0; x < width; ++x, p += 4) {
                float rgb[3] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
                whitenPixel(rgb);
                for (int c = 0; c < 3; ++c)
                    p[c] = level(rgb[c]);
            }
        }
    };
    cv::parallel_for_(cv::Range(0, picture.height()), whitenRows);
}
