#pragma once

#include "PostState.h"

// The front ends of the GPU members: each checks its request, sets its slot
// up when needed, binds, runs and returns whether the request was accepted
// (a failure after that is only logged). The result parameter is as in
// ImageBinder. Called on the object's thread.
namespace VYOAICL {

class GpuOperations
{
public:
    static bool blend2(post_state *state, const uchar *foreground, uchar **result, const uchar *background, int w,
                       int h, int n);
    static bool blend3(post_state *state, const uchar *mask, uchar **result, const uchar *background,
                       const uchar *image, int w, int h, int n);
    static bool lightWrap(post_state *state, const uchar *mask, uchar **result, const uchar *background,
                          const uchar *image, int w, int h, int n, float covX, float covY, float wrap, bool blend);
    static bool maskBlend(post_state *state, const uchar *current, uchar **result, const uchar *previous, int w, int h,
                          int n, float ratio);
    // Binarises a gray mask into a four-channel black and white one.
    static bool maskGrayToBW(post_state *state, const uchar *mask, uchar **result, int w, int h, bool smooth);
    static bool blurBox(post_state *state, const uchar *image, uchar **result, int size, int w, int h, int n);
    static bool blurGauss(post_state *state, const uchar *image, uchar **result, int size, int w, int h, int n,
                          float sigma);
    static bool dilation(post_state *state, const uchar *image, uchar **result, int size, int w, int h, int n);
    static bool erosion(post_state *state, const uchar *image, uchar **result, int size, int w, int h, int n);
    // _cl_p6: a small mask cleaned and enlarged to w1 x h1, blurred when
    // blurSize is 2 or more.
    static bool maskUp(post_state *state, const uchar *mask, uchar **result, int blurSize, float sigma, int w0, int h0,
                       int n0, int w1, int h1);
    static uchar *miniMaskLightWrap(post_state *state, const cl_sdk_image &mini, cl_sdk_image &out,
                                    const cl_sdk_image &background, const cl_sdk_image &image, int blurSize,
                                    float sigma, float covX, float covY, float wrap, bool blend);
    // Mask values between 0 and 1 as bytes, in the state's float-mask buffer.
    static uchar *maskF01ToGray(post_state *state, const float *values, int w, int h);
};

} // namespace VYOAICL
