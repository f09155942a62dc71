#include "BgrToNv12.h"

#include <cstddef>

namespace {

inline uint8_t rounded(float value)
{
    return uint8_t(value + 0.5f);
}

inline float lumaOf(const uint8_t *bgr)
{
    return 0.257f * bgr[2] + 0.504f * bgr[1] + 0.098f * bgr[0] + 16.f;
}

inline float blueDifferenceOf(const uint8_t *bgr)
{
    return -0.148f * bgr[2] - 0.291f * bgr[1] + 0.439f * bgr[0] + 128.f;
}

inline float redDifferenceOf(const uint8_t *bgr)
{
    return 0.439f * bgr[2] - 0.368f * bgr[1] - 0.071f * bgr[0] + 128.f;
}

} // namespace

void convertBgrRowPairToNv12(const uint8_t *sourceRow0, const uint8_t *sourceRow1, int bytesPerPixel, int width,
                             uint8_t *lumaRow0, uint8_t *lumaRow1, uint8_t *chromaRow)
{
    for (int j = 0; j + 1 < width; j += 2) {
        const uint8_t *block[4] = {sourceRow0 + j * bytesPerPixel, sourceRow0 + (j + 1) * bytesPerPixel,
                                   sourceRow1 + j * bytesPerPixel, sourceRow1 + (j + 1) * bytesPerPixel};
        lumaRow0[j] = rounded(lumaOf(block[0]));
        lumaRow0[j + 1] = rounded(lumaOf(block[1]));
        lumaRow1[j] = rounded(lumaOf(block[2]));
        lumaRow1[j + 1] = rounded(lumaOf(block[3]));
        float u = 0.f;
        float v = 0.f;
        for (const uint8_t *pixel : block) {
            u += blueDifferenceOf(pixel);
            v += redDifferenceOf(pixel);
        }
        chromaRow[j] = rounded(u / 4.f);
        chromaRow[j + 1] = rounded(v / 4.f);
    }
}

int convertBgrToNv12(const uint8_t *source, int bytesPerPixel, int width, int height, uint8_t *destination)
{
    if (!source || !destination || bytesPerPixel < 3 || width <= 0 || height <= 0 || width % 2 || height % 2)
        return 0;
    const size_t sourceStride = size_t(width) * size_t(bytesPerPixel);
    const size_t lumaSize = size_t(width) * size_t(height);
    for (int i = 0; i < height; i += 2) {
        const uint8_t *row0 = source + sourceStride * size_t(i);
        uint8_t *luma0 = destination + size_t(width) * size_t(i);
        convertBgrRowPairToNv12(row0, row0 + sourceStride, bytesPerPixel, width, luma0, luma0 + width,
                                destination + lumaSize + size_t(width) * size_t(i / 2));
    }
    return height;
}
