/*
 * Adjusts a picture's colour, opacity, mirroring and visible part in integer arithmetic.
 * Construction folds the colour settings into six fixed-point numbers, so the work for a pixel is
 * multiplications, additions and shifts. apply settles the part to cut and the disc coverage,
 * allocates the result and picks the row loop built for the input's byte layout; a format without
 * one is converted and goes through apply once more. apply leaves the pass unchanged, so what
 * carries over between frames is the caller's DiscMask.
 */
#include "CpuBasicPass.h"

#include "vyoimage/VyoFilterTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kFractionBits = 16;
constexpr int kAlphaFractionBits = 15;
constexpr int kFullAlpha = 1 << kAlphaFractionBits;
constexpr int kNoAlpha = -1;

// The scaled value must fit an int: with 16 fraction bits, magnitudes below 32768. 1.5 becomes
// 98304.
int fixedPoint(double value, int shift)
{
    return int(std::lround(value * double(1 << shift)));
}

// Rounded to the nearest level, as a unorm framebuffer stores it.
inline uchar level(int value)
{
    // Clamping comes before the half is added, so a negative sum cannot wrap in the uchar and 255
    // stays 255. 100.5 gives 101.
    return uchar((std::clamp(value, 0, 255 << kFractionBits) + (1 << (kFractionBits - 1))) >> kFractionBits);
}

// The colour is held to the range before it is premultiplied, so no
// channel exceeds the alpha.
inline uchar scaledLevel(int value, int alpha)
{
    // 64 bits are needed: 255 << 16 times a full alpha of 1 << 15 is about 5.5e11. A value of 300
    // at alpha 16384 is held to 255 and comes out as 128.
    const std::int64_t colour = std::clamp(value, 0, 255 << kFractionBits);
    constexpr int shift = kFractionBits + kAlphaFractionBits;
    return uchar((colour * alpha + (std::int64_t(1) << (shift - 1))) >> shift);
}

inline int straight(int premultiplied, int alpha)
{
    // Half the alpha is added to round: 64 at alpha 128 gives 128. The cap at 255 catches a colour
    // larger than its alpha, and alpha 0 has no colour to recover.
    return alpha == 0 ? 0 : std::min(255, (premultiplied * 255 + alpha / 2) / alpha);
}

} // namespace

std::optional<CpuBasicPass> CpuBasicPass::fromBasicParameters(const ParameterMap &parameters)
{
    const std::optional<PassThroughCrop> shape = PassThroughCrop::fromZoomedShapeParameters(parameters);
    if (!shape)
        return std::nullopt;
    const auto mirror = parameters.find(FilterKey::kIsMirrored);
    // Finiteness is tested first because converting NaN or infinity to int is undefined. The
    // conversion truncates, so 0.5 counts as not mirrored.
    const bool mirrored = mirror != parameters.end() && std::isfinite(mirror->second) && int(mirror->second) != 0;
    return CpuBasicPass(BasicColourAdjustment::fromParameters(parameters), *shape, mirrored);
}

// colour = contrast * saturation * c + contrast * (1 - saturation) * grey(c)
//          + 0.5 - 0.5 * contrast + brightness
CpuBasicPass::CpuBasicPass(const BasicColourAdjustment &colour, const PassThroughCrop &shape, bool mirrored)
    : m_shape(shape)
    , m_mirrored(mirrored)
    , m_cutsItself(shape.reshapes())
{
    const double contrast = colour.contrast;
    // The grey part vanishes at saturation 1; at saturation 0 the channel's own part does, and all
    // three channels come out equal.
    const double greyShare = contrast * (1.0 - double(colour.saturation));
    m_coefficients.own = fixedPoint(contrast * double(colour.saturation), kFractionBits);
    m_coefficients.red = fixedPoint(greyShare * double(BasicColourAdjustment::kRedWeight), kFractionBits);
    m_coefficients.green = fixedPoint(greyShare * double(BasicColourAdjustment::kGreenWeight), kFractionBits);
    m_coefficients.blue = fixedPoint(greyShare * double(BasicColourAdjustment::kBlueWeight), kFractionBits);
    // Contrast turns about mid-grey: at 1.2 the offset is -25.5 levels, so 127.5 * 1.2 - 25.5 is
    // 127.5 again. The factor 255 brings the offset to the units of the channel bytes.
    m_coefficients.offset = fixedPoint((0.5 - 0.5 * contrast + double(colour.brightness)) * 255.0, kFractionBits);
    m_coefficients.alpha = std::clamp(fixedPoint(double(colour.alpha), kAlphaFractionBits), 0, kFullAlpha);
}

QImage CpuBasicPass::apply(const QImage &picture) const
{
    // This mask lives for one call, so a round camera's disc is computed anew each time; a run of
    // frames should use the overload that keeps it.
    DiscMask disc;
    return apply(picture, disc);
}

QImage CpuBasicPass::apply(const QImage &picture, DiscMask &disc) const
{
    if (picture.isNull())
        return QImage();
    // With a clip alone nothing is cut here: the whole picture is adjusted and crop() passes the
    // clip on.
    const QRect cut = m_cutsItself ? m_shape.cropFor(picture.size()) : QRect();
    Area area{cut.isNull() ? picture.rect() : cut, nullptr};
    // The program fades the rim over a thousandth of the picture's width
    // each side.
    if (m_shape.isSquare() && area.part.width() == area.part.height())
        area.coverage = disc.forSide(area.part.width(), picture.width() / 1000.0);
    // Under these three conditions the row loop writes 255 as each fourth byte, which RGBX8888
    // requires.
    const bool opaque = !picture.hasAlphaChannel() && m_coefficients.alpha == kFullAlpha && !area.coverage;
    QImage result(area.part.size(), opaque ? QImage::Format_RGBX8888 : QImage::Format_RGBA8888_Premultiplied);
    if (result.isNull())
        return QImage();
    // Byte offsets in memory: ARGB32 words lie B, G, R, A on this machine.
    constexpr bool little = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    constexpr int wordR = little ? 2 : 1;
    constexpr int wordG = little ? 1 : 2;
    constexpr int wordB = little ? 0 : 3;
    constexpr int wordA = little ? 3 : 0;
    // The template arguments are the byte offsets of red, green, blue and alpha, the bytes per
    // pixel and whether the input is premultiplied.
    switch (picture.format()) {
    case QImage::Format_RGBA8888:
        applyRows<0, 1, 2, 3, 4, false>(picture, area, result);
        break;
    case QImage::Format_RGBA8888_Premultiplied:
        applyRows<0, 1, 2, 3, 4, true>(picture, area, result);
        break;
    case QImage::Format_RGBX8888:
        applyRows<0, 1, 2, kNoAlpha, 4, false>(picture, area, result);
        break;
    case QImage::Format_RGB888:
        applyRows<0, 1, 2, kNoAlpha, 3, false>(picture, area, result);
        break;
    case QImage::Format_ARGB32:
        applyRows<wordR, wordG, wordB, wordA, 4, false>(picture, area, result);
        break;
    case QImage::Format_ARGB32_Premultiplied:
        applyRows<wordR, wordG, wordB, wordA, 4, true>(picture, area, result);
        break;
    case QImage::Format_RGB32:
        applyRows<wordR, wordG, wordB, kNoAlpha, 4, false>(picture, area, result);
        break;
    default:
        // This recurs once at most: the converted picture has a format handled above, or is null
        // and ends at the first check. Its size is the same, so the disc already in the mask is
        // used again.
        return apply(picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_RGBA8888
                                                                         : QImage::Format_RGBX8888),
                     disc);
    }
    return result;
}

template <int R, int G, int B, int A, int Bytes, bool Premultiplied>
void CpuBasicPass::applyRows(const QImage &picture, const Area &area, QImage &result) const
{
    const Coefficients k = m_coefficients;
    const int width = area.part.width();
    // A mirrored picture's column c is the picture's column width - 1 - c.
    const int first = m_mirrored ? picture.width() - 1 - area.part.x() : area.part.x();
    // Mirrored rows are read backwards: for a picture 100 wide and a part of 20 columns from x 10,
    // reading starts at column 89 and ends at 70.
    const int step = m_mirrored ? -Bytes : Bytes;
    for (int y = 0; y < area.part.height(); ++y) {
        const uchar *in = picture.constScanLine(area.part.y() + y) + first * Bytes;
        // Mask rows have no padding, and coverage is set only for a square part, so width is also
        // the mask's side.
        const uchar *cover = area.coverage ? area.coverage + y * width : nullptr;
        uchar *out = result.scanLine(y);
        for (int x = 0; x < width; ++x, in += step, out += 4) {
            int limit = k.alpha;
            if (cover && cover[x] != 255) {
                if (cover[x] == 0) {
                    std::fill_n(out, 4, uchar(0));
                    continue;
                }
                // Coverage caps the opacity instead of multiplying it: coverage 128 gives 16448,
                // so an opacity of 16384 stays 16384.
                limit = std::min(limit, (cover[x] * kFullAlpha + 127) / 255);
            }
            const int a = A == kNoAlpha ? 255 : in[A];
            int r = in[R];
            int g = in[G];
            int b = in[B];
            // Contrast and offset are meant for straight colour; added to premultiplied values,
            // the offset would weigh too much in translucent pixels.
            if (Premultiplied && a != 255) {
                r = straight(r, a);
                g = straight(g, a);
                b = straight(b, a);
            }
            const int shared = k.red * r + k.green * g + k.blue * b + k.offset;
            const int cr = k.own * r + shared;
            const int cg = k.own * g + shared;
            const int cb = k.own * b + shared;
            if (a == 255 && limit == kFullAlpha) {
                out[0] = level(cr);
                out[1] = level(cg);
                out[2] = level(cb);
                out[3] = 255;
                continue;
            }
            // The pixel's own alpha is one more cap, not a factor: alpha 128 (16448) under a limit
            // of 16384 gives 16384.
            const int alpha = std::min(limit, (a * kFullAlpha + 127) / 255);
            out[0] = scaledLevel(cr, alpha);
            out[1] = scaledLevel(cg, alpha);
            out[2] = scaledLevel(cb, alpha);
            // Rounded the same way as scaledLevel, so a full colour lands exactly on the alpha:
            // 16384 gives 128 for both.
            out[3] = uchar((alpha * 255 + kFullAlpha / 2) >> kAlphaFractionBits);
        }
    }
}
