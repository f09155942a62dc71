/*
 * Computes filters, blends and mask steps on the CPU with plain loops, so that maxDiff can compare
 * the resulting bytes with another buffer. Images are rows of interleaved bytes, and sizes are not
 * checked, so the caller must pass dimensions that fit. The functions leave their inputs alone and
 * return new images. GrayToBW is the exception that remembers: its step calls must come in frame
 * order. Rounding is part of the result, so integer divisions and cut-off casts must not be tidied
 * up.
 */
#include "GpuReference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace GpuReference {

namespace {

// Slightly below 1/255, which shows after truncation: in maskSmoothing a current and a previous
// value of 200 give 199.
constexpr float kByteToUnit = 0.00392156f;

// For size 10, -3 becomes 0 and 12 becomes 9. The size must be at least 1, or the result is -1.
int clampTo(int v, int size) { return std::min(std::max(v, 0), size - 1); }

// Component c of pixel (x, y), with coordinates kept inside the image.
int at(const Image &image, int w, int h, int n, int x, int y, int c = 0)
{
    // The casts come before the products, so large images do not overflow int. With w = 4 and n =
    // 4, component 3 of pixel (1, 2) is byte (2 * 4 + 1) * 4 + 3 = 39.
    return image[(size_t(clampTo(y, h)) * size_t(w) + size_t(clampTo(x, w))) * size_t(n) + size_t(c)];
}

// One pass of a separable filter along x (horizontal) or y.
Image pass(const Image &in, int w, int h, int n, bool horizontal, Filter filter, int size)
{
    Image out(in.size());
    // The window reaches equally far both ways, so sizes 4 and 5 both cover five pixels.
    const int e2 = size / 2;
    // Box also averages a fourth component; erosion and dilation stop at three and set alpha
    // separately.
    const int components = std::min(n, filter == Filter::Box ? 4 : 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < components; ++c) {
                int best = filter == Filter::Erosion ? 255 : 0;
                int sum = 0, count = 0;
                for (int d = -e2; d <= e2; ++d) {
                    const int xx = horizontal ? x + d : x, yy = horizontal ? y : y + d;
                    // Neighbours outside the image are skipped, not repeated as in at(). A box of
                    // size 3 at the left edge with values 10 and 20 gives 30 / 2 = 15.
                    if (xx < 0 || xx >= w || yy < 0 || yy >= h)
                        continue;
                    const int v = in[(size_t(yy) * size_t(w) + size_t(xx)) * size_t(n) + size_t(c)];
                    best = filter == Filter::Erosion ? std::min(best, v) : std::max(best, v);
                    sum += v;
                    ++count;
                }
                out[(size_t(y) * size_t(w) + size_t(x)) * size_t(n) + size_t(c)]
                    = uchar(filter == Filter::Box ? (count ? sum / count : 0) : best);
            }
            if (n == 4 && filter != Filter::Box)
                out[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = 255;
        }
    }
    return out;
}

// Divides by the weights really used, so borders do not darken and the truncated integer weights
// need not add up to a fixed total. The centre weight sits at index r.
Image gaussPass(const Image &in, int w, int h, int n, bool horizontal, const std::vector<int> &kern, int r)
{
    Image out(in.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < n; ++c) {
                unsigned sum = 0, weights = 0;
                for (int d = -r; d <= r; ++d) {
                    const int xx = horizontal ? x + d : x, yy = horizontal ? y : y + d;
                    if (xx < 0 || xx >= w || yy < 0 || yy >= h)
                        continue;
                    const auto k = unsigned(kern[size_t(r + d)]);
                    sum += in[(size_t(yy) * size_t(w) + size_t(xx)) * size_t(n) + size_t(c)] * k;
                    weights += k;
                }
                out[(size_t(y) * size_t(w) + size_t(x)) * size_t(n) + size_t(c)] = uchar(weights ? sum / weights : 0);
            }
        }
    }
    return out;
}

} // namespace

// The same seed gives the same bytes, so a failing comparison can be repeated. Unsigned
// wrap-around is intended, and the top byte is taken because the low bits of such a generator
// repeat quickly. Seed 0 starts with byte 60.
Image noise(int w, int h, int n, uint32_t seed)
{
    Image image(size_t(w) * size_t(h) * size_t(n));
    uint32_t state = seed * 2654435761u + 1;
    for (uchar &byte : image) {
        state = state * 1664525u + 1013904223u;
        byte = uchar(state >> 24);
    }
    return image;
}

// Draws a soft ellipse with a noisy edge. Without noise, v is 1 at the centre and 0 a third of the
// image size away.
Image blob(int w, int h, uint32_t seed)
{
    const Image jitter = noise(w, h, 1, seed);
    Image mask(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (float(x) - float(w) / 2) / (float(w) / 3);
            const float dy = (float(y) - float(h) / 2) / (float(h) / 3);
            const float v = 1.0f - std::sqrt(dx * dx + dy * dy) + (float(jitter[size_t(y) * size_t(w) + size_t(x)]) - 128) / 800.0f;
            // Doubling v makes the inner half solid: 0.5 and above gives 255, and 0.25 gives 127.
            // The clamp must come before the cast, since converting an out-of-range float to a
            // byte is undefined.
            mask[size_t(y) * size_t(w) + size_t(x)] = uchar(std::min(255.0f, std::max(0.0f, v * 2.0f * 255.0f)));
        }
    }
    return mask;
}

void setAlpha(Image &image, uchar alpha)
{
    for (size_t i = 3; i < image.size(); i += 4)
        image[i] = alpha;
}

// Box results are truncated after each pass, so the order of the passes can matter there; for
// minimum and maximum it does not.
Image separable(const Image &in, int w, int h, int n, Filter filter, int size)
{
    return pass(pass(in, w, h, n, true, filter, size), w, h, n, false, filter, size);
}

Image gauss(const Image &in, int w, int h, int n, int size, float sigma)
{
    const int r = std::max(0, std::min(size, 60)) / 2;
    // The sign of sigma is ignored, and a value near zero is replaced by one based on the radius:
    // size 15 gives r = 7 and s = 2.32.
    float s = std::fabs(sigma);
    if (s < 0.01f)
        s = float(r) * 0.33f + 0.01f;
    // The cap keeps the centre weight at 199 or more, so the sum of the weights is not zero.
    s = std::min(s, 20.0f);
    std::vector<int> kern(size_t(2 * r + 1));
    for (int l = 0; l <= r; ++l) {
        // Weights are the normal density times 10000, cut to integers. With s = 2.32 the centre
        // gets 1719 and its neighbours 1567.
        kern[size_t(r + l)] = kern[size_t(r - l)]
            = int(std::exp(-float(l * l) / (2.0f * s * s)) / (std::sqrt(2.0f * float(M_PI)) * s) * 10000.0f);
    }
    return gaussPass(gaussPass(in, w, h, n, true, kern, r), w, h, n, false, kern, r);
}

Image blend2(const Image &foreground, const Image &background, int w, int h)
{
    Image out(size_t(w) * size_t(h) * 4);
    for (size_t p = 0; p < out.size(); p += 4) {
        const int a = foreground[p + 3], b = background[p + 3];
        for (int c = 0; c < 4; ++c) {
            const int I = foreground[p + size_t(c)], B = background[p + size_t(c)];
            // Mixing needs both alphas to be non-zero; otherwise the visible side is copied
            // unchanged. With a = 128, 200 over 100 gives 38300 / 255 = 150.
            out[p + size_t(c)] = uchar(a && b ? (I * a + B * (255 - a)) / 255 : a == 0 ? B : I);
        }
        // Replaces the alpha mixed in the loop by the joint coverage: 128 over 128 gives 255 - 127
        // * 127 / 255 = 192.
        if (a && b)
            out[p + 3] = uchar(255 - (255 - a) * (255 - b) / 255);
    }
    return out;
}

Image blend3(const Image &mask, int maskChannels, const Image &background, const Image &image, int w, int h)
{
    Image out(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
        const int a = mask[i * size_t(maskChannels)];
        for (int c = 0; c < 4; ++c) {
            const int I = image[i * 4 + size_t(c)], B = background[i * 4 + size_t(c)];
            out[i * 4 + size_t(c)] = uchar(std::min(255, (I * a + B * (255 - a)) / 255));
        }
        // A fully transparent background has no colour to mix in, so the image colour is kept
        // whole and the mask becomes the alpha.
        if (background[i * 4 + 3] == 0) {
            for (int c = 0; c < 3; ++c)
                out[i * 4 + size_t(c)] = image[i * 4 + size_t(c)];
            out[i * 4 + 3] = uchar(a);
        }
    }
    return out;
}

Image maskSmoothing(const Image &current, const Image &previous, int w, int h, float ratio)
{
    Image out(size_t(w) * size_t(h));
    for (size_t i = 0; i < out.size(); ++i) {
        const float n = current[i] * kByteToUnit, p = previous[i] * kByteToUnit;
        const float x = (n - 0.5f) * (n - 0.5f);
        // The polynomial is 0 for a mid-gray current value and about 1 at black or white. Clear
        // pixels therefore keep the current value, while uncertain ones move towards the previous
        // mask by up to ratio.
        const float poly = x * (5.68842f + x * (-0.748699f + x * (-57.8051f + x * (291.309f + x * -624.717f))));
        const float uncertainty = 1.0f - std::min(1.0f, poly);
        const float blended = n + (p - n) * (uncertainty * ratio);
        out[i] = uchar(255.0f * std::min(1.0f, std::max(0.0f, blended)));
    }
    return out;
}

// Reads the first mask component and returns one channel of w1 by h1. Both target sizes must be at
// least 2, because the last stage reads an image of half that size.
Image maskChain(const Image &mask, int w0, int h0, int n0, int w1, int h1)
{
    // Each stage writes to a separate image; in place, a pixel would read neighbours that had
    // already changed.
    Image a(size_t(w0) * size_t(h0)), b(a.size());
    for (int y = 0; y < h0; ++y) {   // erosion of the foreground
        for (int x = 0; x < w0; ++x) {
            int f = at(mask, w0, h0, n0, x, y);
            for (int j = -1; j <= 1 && f > 0; ++j)
                for (int i = -1; i <= 1; ++i)
                    f = std::min(f, at(mask, w0, h0, n0, x + i, y + j));
            a[size_t(y) * size_t(w0) + size_t(x)] = uchar(f);
        }
    }
    // After the erosion this drops specks and restores larger shapes: a lone white pixel is gone,
    // while a 3 by 3 block survives as its centre and grows back.
    for (int y = 0; y < h0; ++y) {   // dilation
        for (int x = 0; x < w0; ++x) {
            int f = at(a, w0, h0, 1, x, y);
            for (int j = -1; j <= 1 && f < 255; ++j)
                for (int i = -1; i <= 1; ++i)
                    f = std::max(f, at(a, w0, h0, 1, x + i, y + j));
            b[size_t(y) * size_t(w0) + size_t(x)] = uchar(f);
        }
    }
    const int w5 = 5 * w0, h5 = 5 * h0;
    Image c(size_t(w5) * size_t(h5));
    for (int y = 0; y < h5; ++y) {   // edge-aware 5x
        for (int x = 0; x < w5; ++x) {
            const int px = x / 5, py = y / 5;
            const int C = at(b, w0, h0, 1, px, py);
            const int l = at(b, w0, h0, 1, px - 1, py), r = at(b, w0, h0, 1, px + 1, py);
            const int t = at(b, w0, h0, 1, px, py - 1), d = at(b, w0, h0, 1, px, py + 1);
            int f = C;
            // Only where both axes show a difference is another pixel read. For x = 12 the block
            // is column 2: it reads column 3 if the centre differs from its left neighbour, else
            // column 1.
            if (l != r && t != d)
                f = at(b, w0, h0, 1, px + x % 5 - 3 + (C != l ? 2 : 0), py + y % 5 - 3 + (C != t ? 2 : 0));
            c[size_t(y) * size_t(w5) + size_t(x)] = uchar(f);
        }
    }
    const int wh = w1 / 2, hh = h1 / 2;
    Image e(size_t(wh) * size_t(hh)), g(e.size());
    for (int y = 0; y < hh; ++y) {   // resampling vote
        for (int x = 0; x < wh; ++x) {
            const int px = x * w5 / wh, py = y * h5 / hh;
            // Starting at minus the centre cancels its share in the loop, leaving 24 votes. White
            // needs the weight of 13 full votes, a majority.
            int u = -at(c, w5, h5, 1, px, py);
            for (int j = -2; j <= 2; ++j)
                for (int i = -2; i <= 2; ++i)
                    u += at(c, w5, h5, 1, px + 2 * i, py + 2 * j);
            e[size_t(y) * size_t(wh) + size_t(x)] = u >= 13 * 255 ? 255 : 0;
        }
    }
    for (int y = 0; y < hh; ++y) {   // smoothing vote
        for (int x = 0; x < wh; ++x) {
            int u = -at(e, wh, hh, 1, x, y);
            for (int j = -2; j <= 2; ++j)
                for (int i = -2; i <= 2; ++i)
                    u += at(e, wh, hh, 1, x + i, y + j);
            g[size_t(y) * size_t(wh) + size_t(x)] = u >= 11 * 255 ? 255 : 0;
        }
    }
    Image out(size_t(w1) * size_t(h1));
    for (int y = 0; y < h1; ++y) {   // 2x with trimmed corners
        for (int x = 0; x < w1; ++x) {
            int f = at(g, wh, hh, 1, x / 2, y / 2);
            // Each output pixel looks at the source pixels on its two sides: x = 4 compares
            // columns 1 and 2, x = 5 compares 2 and 3. A foreground pixel that differs along both
            // axes is a corner and is cleared.
            const int l = at(g, wh, hh, 1, (x - 1) >> 1, y >> 1), r = at(g, wh, hh, 1, (x + 1) >> 1, y >> 1);
            const int t = at(g, wh, hh, 1, x >> 1, (y - 1) >> 1), d = at(g, wh, hh, 1, x >> 1, (y + 1) >> 1);
            if (f > 127 && l != r && t != d)
                f = 0;
            out[size_t(y) * size_t(w1) + size_t(x)] = uchar(f);
        }
    }
    return out;
}

GrayToBW::GrayToBW(int w, int h) : m_w(w), m_h(h), m_history(size_t(w) * size_t(h) * 4) {}

Image GrayToBW::step(const Image &mask, bool smooth)
{
    // The increment comes first, so runs are counted even when smooth is false.
    const bool smoothing = ++m_runs > 2 && smooth;
    Image t(m_history.size());
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            const size_t p = (size_t(y) * size_t(m_w) + size_t(x)) * 4;
            const int v = mask[size_t(y) * size_t(m_w) + size_t(x)];
            const int H0 = m_history[p], H1 = m_history[p + 1], H2 = m_history[p + 2];
            int c = v;
            if (smoothing) {
                // A stored value more than 160 away from the new one is replaced by it, so a real
                // change is not held back by old frames.
                const int a[6] = {at(mask, m_w, m_h, 1, x - 1, y), at(mask, m_w, m_h, 1, x, y - 1),
                                  std::abs(v - H0) > 160 ? v : H0, std::abs(v - H1) > 160 ? v : H1, H2, v};
                const int sum = a[0] + a[1] + a[2] + a[3] + a[4] + a[5];
                // Dropping the smallest and largest leaves four samples, and the added terms weigh
                // four more, hence the 8. Six equal values of 200 give 200 again.
                c = (sum - *std::min_element(a, a + 6) - *std::max_element(a, a + 6) + H1 + H2 + 2 * v) / 8;
            }
            // The history moves on by one frame: byte 0 takes the older mask value, byte 1 the new
            // one and byte 2 the smoothed one.
            t[p] = uchar(H1);
            t[p + 1] = uchar(v);
            t[p + 2] = uchar(c);
            t[p + 3] = 255;
        }
    }
    m_history = t;
    Image out(t.size());
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            const int s = at(t, m_w, m_h, 4, x, y, 2);
            const int sum = 3 * s + at(t, m_w, m_h, 4, x - 1, y, 2) + at(t, m_w, m_h, 4, x + 1, y, 2)
                            + at(t, m_w, m_h, 4, x, y - 1, 2) + at(t, m_w, m_h, 4, x, y + 1, 2);
            // Seven weights of 255 add up to 1785, so 892 is the halfway point: an even 128 gives
            // 896 and turns white, 127 gives 889 and turns black.
            const uchar c = sum > 892 ? 255 : 0;
            const size_t p = (size_t(y) * size_t(m_w) + size_t(x)) * 4;
            out[p] = out[p + 1] = out[p + 2] = c;
            out[p + 3] = 255;
        }
    }
    return out;
}

int maxDiff(const uchar *a, const Image &b, int n, int components)
{
    int worst = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // Each bit selects a component: with n = 4, 7 leaves out alpha and 15 compares all four.
        // The first buffer must hold at least as many bytes as the second.
        if (components & (1 << int(i % size_t(n))))
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    }
    return worst;
}

} // namespace GpuReference
