#pragma once

// The image records of the library's members. Pixels are row-major and
// tightly packed; components 0 to 2 are colour in the caller's order, 3 alpha.
namespace VYOAICL {

using uchar = unsigned char;

// The largest picture any member or file reader takes: 8192 x 8192 pixels.
constexpr long long kMaxImagePixels = 8192LL * 8192;

struct cl_sdk_image
{
    int width = 0;
    int height = 0;
    int pixelSize = 0;   // channel count
    uchar *pixels = nullptr;
};

struct simple_image
{
    uchar *pixels = nullptr;
    int channels = 0;
};

} // namespace VYOAICL
