#pragma once

#include <cstdint>
#include <vector>

// Direct computations of what the library's kernels produce, on small host
// images, and the fixtures the tests feed them.
namespace GpuReference {

using uchar = unsigned char;
using Image = std::vector<uchar>;

// The light-wrap settings of the fixtures: edge from cov_x to cov_y, wrap factor.
constexpr float kCovX = 0.2f;
constexpr float kCovY = 0.8f;
constexpr float kWrap = 0.6f;

// Bytes of a fixed pseudo-random sequence.
Image noise(int w, int h, int n, uint32_t seed);
// A soft-edged blob over a little noise, one byte a pixel: a mask with edges.
Image blob(int w, int h, uint32_t seed);
// Every pixel's alpha set.
void setAlpha(Image &image, uchar alpha);

enum class Filter { Erosion, Dilation, Box };
Image separable(const Image &in, int w, int h, int n, Filter filter, int size);
Image gauss(const Image &in, int w, int h, int n, int size, float sigma);
Image blend2(const Image &foreground, const Image &background, int w, int h);
Image blend3(const Image &mask, int maskChannels, const Image &background, const Image &image, int w, int h);
Image maskSmoothing(const Image &current, const Image &previous, int w, int h, float ratio);
// The mask chain: a w0 x h0 mask of n0 channels to a w1 x h1 one-channel mask.
Image maskChain(const Image &mask, int w0, int h0, int n0, int w1, int h1);

// Binarisation with its history from frame to frame, as the GPU's slot keeps it.
class GrayToBW
{
public:
    GrayToBW(int w, int h);
    // Four channels; smoothing from the third frame on when asked for.
    Image step(const Image &mask, bool smooth);

private:
    int m_w, m_h, m_runs = 0;
    Image m_history;
};

// The largest difference over the listed components of every pixel.
int maxDiff(const uchar *a, const Image &b, int n, int components = 0xf);

} // namespace GpuReference
