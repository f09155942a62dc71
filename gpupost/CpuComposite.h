#pragma once

#include "ImageRecords.h"

// The CPU light wraps and alpha blend, with float factors from two 256-entry
// tables built per call. Results go to the caller's buffer, else to one of
// the object's result buffers (grown or shrunk to the call's size). Called
// on the object's thread.
namespace VYOAICL {

struct CpuBuffer
{
    uchar *&data;
    int &size;
};

class CpuComposite
{
public:
    static uchar *alphaBlend2(const simple_image &base, const simple_image &overlay, const simple_image &out,
                              int width, int height, CpuBuffer buffer);
    static uchar *lightWrapNc(const simple_image &mask, const simple_image &background, const simple_image &image,
                              const simple_image &out, int width, int height, float covX, float covY, float wrapCof,
                              CpuBuffer buffer);
    static uchar *lightWrapBlend3c(const uchar *mask, const uchar *background, const uchar *image, uchar *out,
                                   int width, int height, int maskStep, float covX, float covY, float wrapCof,
                                   CpuBuffer buffer);
    static uchar *lightWrapBlendNc(const simple_image &mask, const simple_image &background,
                                   const simple_image &image, const simple_image &out, int width, int height,
                                   float covX, float covY, float wrapCof, CpuBuffer buffer);
};

} // namespace VYOAICL
