#pragma once

#include "ImageRecords.h"

// Image files in and out through stb: PNG, JPEG, BMP and the other formats
// stb_image reads; PNG, BMP and JPEG written. A file is decoded only after
// its header gave a size within kMaxImagePixels. Any thread; writes run one
// at a time.

namespace VYOAICL {

class ImageFile
{
public:
    // ReadImgFile: the pixels in the file's own channel count, or null.
    static uchar *read(const char *name, int &width, int &height, int &channels);
    // ReadImgDstN: as read, then converted to `wanted` channels (1, 3 or 4).
    static uchar *readChannels(const char *name, int &width, int &height, int &channels, int wanted);
    // WriteImgFile: the format by the name's ending (".png", ".bmp", ".jpg").
    static void write(const char *name, const uchar *pixels, int width, int height, int channels);
    // FreeTexData
    static void free(uchar *&pixels);
};

} // namespace VYOAICL
