/*
 * Blends and light wraps 8-bit pictures on the CPU, one pixel after another. Each public method
 * checks its request, then picks the output memory, and only then loops; a refused request or a
 * failed allocation comes back as null. The light wraps turn a mask byte into two factors, an
 * opacity and a gain for the background, through tables built once per call. Pixels are taken as
 * packed without row padding, and the caller must see to it that the buffers hold width times
 * height of them.
 */
#include "CpuComposite.h"

#include <algorithm>
#include <cstdlib>

namespace VYOAICL {

namespace {

// Slightly below 1/255: a byte of 255 becomes about 0.9999978, not quite 1.
constexpr float kByteToUnit = 0.00392156f;

struct WrapTables
{
    float alpha[256];
    float wrap[256];
};

// Levels up to covX are fully out, levels above covY fully in, and a smoothstep joins them. The
// gain stays at wrapCof up to covY, then falls in a straight line. With covX 0.2, covY 0.6 and
// wrapCof 0.4, byte 102 (v about 0.4) gives alpha 0.5 and wrap 0.4, while byte 204 (v about 0.8)
// gives alpha 1, fall-off 0.5 and wrap 0.2.
WrapTables makeTables(float covX, float covY, float wrapCof)
{
    WrapTables t;
    for (int i = 0; i < 256; ++i) {
        const float v = float(i) * kByteToUnit;
        if (covX >= v) {
            t.alpha[i] = 0.0f;
        } else if (v > covY) {
            t.alpha[i] = 1.0f;
        } else {
            // Reached with covX < v <= covY, so the divisor is above zero; equal or swapped limits
            // end in the two cases before.
            const float u = (v - covX) / (covY - covX);
            t.alpha[i] = u * u * (3.0f - 2.0f * u);
        }
        // cov_y of 1 or more: no fall-off (and no division by zero).
        const float falloff = covY < 1.0f ? std::max(0.0f, v - covY) / (1.0f - covY) : 0.0f;
        t.wrap[i] = (1.0f - falloff) * wrapCof;
    }
    return t;
}

// Caps sums that the added light pushes past white and drops the fraction: 200 * 0.5 + 180 = 280
// becomes 255. There is no lower limit, so value must not be negative.
uchar toByte(float value) { return uchar(std::min(255.0f, value)); }

bool sane(int width, int height)
{
    // The product is taken in 64 bits, since two large sides could overflow an int before the
    // comparison.
    return width > 0 && height > 0 && (long long)width * height <= kMaxImagePixels;
}

bool colour(int channels) { return channels >= 3 && channels <= 4; }

// The caller's pixels, else the object's buffer at the needed size.
uchar *target(uchar *pixels, int width, int height, int channels, CpuBuffer buffer)
{
    if (pixels)
        return pixels;
    const int needed = width * height * channels;
    // The struct comes by value but holds references, so these writes change the object's own
    // pointer and size. A smaller need also replaces the block, and pointers returned from it
    // earlier are then dead.
    if (buffer.size != needed) {
        std::free(buffer.data);
        buffer.data = nullptr;
        // Size 0 goes with the null pointer, so a failed malloc leaves a state from which the next
        // call tries again.
        buffer.size = 0;
    }
    if (!buffer.data) {
        buffer.data = static_cast<uchar *>(std::malloc(size_t(needed)));
        if (!buffer.data)
            return nullptr;
        buffer.size = needed;
    }
    return buffer.data;
}

// The checks and the output of the light wraps on simple_image records.
uchar *lightWrapTarget(const simple_image &mask, const simple_image &background, const simple_image &image,
                       const simple_image &out, int width, int height, CpuBuffer buffer)
{
    if (!mask.pixels || !background.pixels || !image.pixels || !sane(width, height) || mask.channels < 1
        || mask.channels > 4 || !colour(background.channels) || !colour(image.channels) || !colour(out.channels))
        return nullptr;
    return target(out.pixels, width, height, out.channels, buffer);
}

// Runs fn(alpha, wrap factor, background pixel, image pixel, output pixel)
// over every pixel of the records.
template <typename PixelFn>
void overPixels(const simple_image &mask, const simple_image &background, const simple_image &image,
                const simple_image &out, uchar *result, int count, const WrapTables &t, PixelFn fn)
{
    for (int i = 0; i < count; ++i) {
        // The first channel alone is the mask level, whatever the channel count.
        const int m = mask.pixels[size_t(i) * size_t(mask.channels)];
        fn(t.alpha[m], t.wrap[m], background.pixels + size_t(i) * size_t(background.channels),
           image.pixels + size_t(i) * size_t(image.channels), result + size_t(i) * size_t(out.channels));
    }
}

} // namespace

uchar *CpuComposite::alphaBlend2(const simple_image &base, const simple_image &overlay, const simple_image &out,
                                 int width, int height, CpuBuffer buffer)
{
    if (!base.pixels || !overlay.pixels || !sane(width, height) || overlay.channels != 4 || !colour(base.channels)
        || !colour(out.channels))
        return nullptr;
    uchar *result = target(out.pixels, width, height, out.channels, buffer);
    if (!result)
        return nullptr;
    const int count = width * height;
    for (int i = 0; i < count; ++i) {
        const uchar *b = base.pixels + size_t(i) * size_t(base.channels);
        const uchar *o = overlay.pixels + size_t(i) * 4;
        uchar *d = result + size_t(i) * size_t(out.channels);
        const int a = o[3];
        const float f = float(a) * kByteToUnit;
        for (int c = 0; c < 3; ++c) {
            // The ends are copied because the float path would lose a level: overlay 200 at alpha
            // 255 over black gives 199.9996, cut to 199. In between, alpha 128 over base 100 gives
            // 150.
            if (a < 2)
                d[c] = b[c];
            else if (a > 253)
                d[c] = o[c];
            else
                d[c] = uchar(float(b[c]) * (1.0f - f) + float(o[c]) * f);
        }
    }
    return result;
}

// The background is added as light but not mixed in by opacity; the opacity goes to the fourth
// output byte when there is one, 0.5 becoming 127.
uchar *CpuComposite::lightWrapNc(const simple_image &mask, const simple_image &background, const simple_image &image,
                                 const simple_image &out, int width, int height, float covX, float covY,
                                 float wrapCof, CpuBuffer buffer)
{
    uchar *result = lightWrapTarget(mask, background, image, out, width, height, buffer);
    if (!result)
        return nullptr;
    const bool alphaOut = out.channels == 4;
    overPixels(mask, background, image, out, result, width * height, makeTables(covX, covY, wrapCof),
               [alphaOut](float A, float K, const uchar *b, const uchar *s, uchar *d) {
                   if (alphaOut)
                       d[3] = uchar(A * 255.0f);
                   for (int c = 0; c < 3; ++c)
                       d[c] = A < 0.003f ? 0 : toByte(float(b[c]) * K + float(s[c]));
               });
    return result;
}

// The factors mix twice: first the gained background is added to the image, then that sum is laid
// over the background by A. With b 100, s 120, K 0.2 and A 0.5 this is (20 + 120) * 0.5 + 50 =
// 120.
uchar *CpuComposite::lightWrapBlend3c(const uchar *mask, const uchar *background, const uchar *image, uchar *out,
                                      int width, int height, int maskStep, float covX, float covY, float wrapCof,
                                      CpuBuffer buffer)
{
    if (!mask || !background || !image || !sane(width, height) || maskStep <= 0)
        return nullptr;
    uchar *result = target(out, width, height, 3, buffer);
    if (!result)
        return nullptr;
    const WrapTables t = makeTables(covX, covY, wrapCof);
    const int count = width * height;
    for (int i = 0; i < count; ++i) {
        const int m = mask[size_t(i) * size_t(maskStep)];
        const uchar *b = background + size_t(i) * 3;
        const uchar *s = image + size_t(i) * 3;
        uchar *d = result + size_t(i) * 3;
        const float A = t.alpha[m];
        const float K = t.wrap[m];
        for (int c = 0; c < 3; ++c) {
            d[c] = A < 0.001f ? b[c]
                              : toByte((float(b[c]) * K + float(s[c])) * A + (1.0f - A) * float(b[c]));
        }
    }
    return result;
}

uchar *CpuComposite::lightWrapBlendNc(const simple_image &mask, const simple_image &background,
                                      const simple_image &image, const simple_image &out, int width, int height,
                                      float covX, float covY, float wrapCof, CpuBuffer buffer)
{
    uchar *result = lightWrapTarget(mask, background, image, out, width, height, buffer);
    if (!result)
        return nullptr;
    const bool alphaIn = background.channels == 4;
    const bool alphaOut = out.channels == 4;
    overPixels(mask, background, image, out, result, width * height, makeTables(covX, covY, wrapCof),
               [alphaIn, alphaOut](float A, float K, const uchar *b, const uchar *s, uchar *d) {
                   // Read before the pixel is written, so the output may be the background's own
                   // buffer when both have four channels.
                   const int bgAlpha = alphaIn ? b[3] : 255;
                   int alpha = bgAlpha;
                   if (A < 0.003f) {
                       for (int c = 0; c < 3; ++c)
                           d[c] = b[c];
                   } else {
                       for (int c = 0; c < 3; ++c)
                           d[c] = toByte((float(b[c]) * K + float(s[c])) * A + (1.0f - A) * float(b[c]));
                       // Coverage adds up and never drops below the background's: alpha 55 with A
                       // 0.5 gives 255 - 200 * 0.5 = 155, and an opaque background stays at 255.
                       alpha = int(255.0f - float(255 - bgAlpha) * (1.0f - A));
                   }
                   if (alphaOut)
                       d[3] = uchar(alpha);
               });
    return result;
}

} // namespace VYOAICL
