/*
 * Runs the picture operations on OpenCL, each in the same order: check the request, set the
 * program slot up, bind images and result memory, run the kernels, then settle the queue. Filters,
 * blending, single masks and the mask chain have a slot each, so their images and result buffers
 * do not displace one another. The two longer operations join several slots and hand the mask on
 * as an OpenCL image, without a trip through host memory. The order of bind and run matters,
 * because binding sets the work size that the object's slots share.
 */
#include "GpuOperations.h"

#include "ClErrors.h"
#include "GpuLog.h"
#include "ImageBinder.h"
#include "KernelRuns.h"
#include "ResFolder.h"
#include "SlotSetup.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace VYOAICL {

namespace {

constexpr int kChannelMessages = 3;

bool oneOrFour(int n) { return n == 1 || n == 4; }

// Logs the refusal of a channel count, only the first few times in a process.
bool channelsRefused(int n)
{
    if (oneOrFour(n))
        return false;
    // Shared by all objects and threads, hence atomic.
    static std::atomic<int> refusals{0};
    if (refusals++ < kChannelMessages)
        GpuLog::log(nullptr, LogTrace, "Windows only accepts 1 and 4 channels(input %d).\n", n);
    return true;
}

bool sizeRefused(const post_state *state, const char *name, int w, int h)
{
    if (w > 0 && h > 0 && (long long)w * h <= kMaxImagePixels)
        return false;
    // Also reached for the half size of an enlarged mask, so the numbers logged there are half of
    // those the caller gave.
    GpuLog::log(state, LogError, "%s: the size %dx%d is invalid.\n", name, w, h);
    return true;
}

void setUp(post_state *state, int slot, const char *programName)
{
    // The queue marks a slot as ready: the program is set up at the slot's first use, and again at
    // a later call for as long as the queue is null.
    if (!state->programSlots[slot].queue)
        SlotSetup::init(state, slot, ResFolder::file(programName));
}

// Uploads from the caller's buffers may still be queued when a run failed
// early: they end before the call returns.
void settle(post_state *state, int slot, int result)
{
    // The queued uploads read the caller's memory, which may be freed as soon as the call returns.
    // A binder that returns false has queued no upload, so the front ends skip this step in that
    // case.
    ClErrors::print(state, result);
    if (state->programSlots[slot].queue)
        clFinish(state->programSlots[slot].queue);
}

using DualPass = int (*)(post_state *, int, int);

// The common path of box blur, dilation and erosion, which differ only in the run function and the
// logged name. The Gaussian blur needs a sigma as well, which does not fit DualPass, and so
// repeats these steps itself.
bool filter(post_state *state, const char *name, DualPass run, const uchar *image, uchar **result, int size, int w,
            int h, int n)
{
    if (channelsRefused(n) || !state || sizeRefused(state, name, w, h))
        return false;
    GpuLog::log(state, LogTrace, "run into %s.\n", name);
    // Must come before the bind, which makes its images in the slot's context and uploads through
    // its queue.
    setUp(state, FilterSlot, "pp2");
    if (ImageBinder::bind2(state, FilterSlot, image, result, w, h, n))
        settle(state, FilterSlot, run(state, FilterSlot, size));
    return true;
}

int blurGaussRun(post_state *state, int slot, int size, float sigma)
{
    // The null image stands for the slot's own input; the mask operations pass another slot's
    // output there. The last argument is true where the blurred picture is the final answer and
    // false where a further kernel takes it up.
    return KernelRuns::blurGauss(state, slot, nullptr, size, sigma, true);
}

} // namespace

bool GpuOperations::blend2(post_state *state, const uchar *foreground, uchar **result, const uchar *background, int w,
                           int h, int n)
{
    if (n != 4 || !state || sizeRefused(state, "_Blend2", w, h))
        return false;
    GpuLog::log(state, LogTrace, "run into _Blend2.\n");
    setUp(state, BlendSlot, "pp4");
    if (ImageBinder::bind4(state, BlendSlot, foreground, background, nullptr, result, w, h, 4, 4))
        settle(state, BlendSlot, KernelRuns::blend(state, BlendSlot, false));
    return true;
}

bool GpuOperations::blend3(post_state *state, const uchar *mask, uchar **result, const uchar *background,
                           const uchar *image, int w, int h, int n)
{
    if (channelsRefused(n) || !state || sizeRefused(state, "_Blend3", w, h))
        return false;
    GpuLog::log(state, LogTrace, "run into _Blend3.\n");
    setUp(state, BlendSlot, "pp4");
    // The mask may have one or four channels, but background, image and result are bound with
    // four, so each of those buffers must hold w * h * 4 bytes.
    if (ImageBinder::bind4(state, BlendSlot, mask, background, image, result, w, h, n, 4))
        settle(state, BlendSlot, KernelRuns::blend(state, BlendSlot, true));
    return true;
}

bool GpuOperations::lightWrap(post_state *state, const uchar *mask, uchar **result, const uchar *background,
                              const uchar *image, int w, int h, int n, float covX, float covY, float wrap, bool blend)
{
    // Numbers the calls of the whole process, refused ones included, so that log lines of one call
    // can be matched.
    static std::atomic<int> calls{0};
    const int t = ++calls;
    if (!state) {
        GpuLog::log(nullptr, LogError, "run into _LightWrap t:%d w:%d h:%d n:%d pContext:null\n", t, w, h, n);
        return false;
    }
    if (channelsRefused(n) || sizeRefused(state, "_LightWrap", w, h))
        return false;
    GpuLog::log(state, LogTrace, "run into _LightWrap t:%d w:%d h:%d n:%d\n", t, w, h, n);
    setUp(state, BlendSlot, "pp4");
    if (ImageBinder::bind4(state, BlendSlot, mask, background, image, result, w, h, n, 4))
        settle(state, BlendSlot, KernelRuns::lightWrap(state, BlendSlot, nullptr, covX, covY, wrap, blend));
    GpuLog::log(state, LogTrace, "end _LightWrap.\n");
    return true;
}

bool GpuOperations::maskBlend(post_state *state, const uchar *current, uchar **result, const uchar *previous, int w,
                              int h, int n, float ratio)
{
    if (n != 1 || !state || sizeRefused(state, "_MaskBlend", w, h))
        return false;
    GpuLog::log(state, LogTrace, "run into _MaskBlend.\n");
    // Uses the blending program in a slot of its own, so one-channel masks do not force the blend
    // slot to rebuild its four-channel images.
    setUp(state, MaskSlot, "pp4");
    if (ImageBinder::bind4(state, MaskSlot, current, previous, nullptr, result, w, h, 1, 1))
        settle(state, MaskSlot, KernelRuns::maskBlend(state, MaskSlot, ratio));
    return true;
}

bool GpuOperations::maskGrayToBW(post_state *state, const uchar *mask, uchar **result, int w, int h, bool smooth)
{
    if (!state || !mask || sizeRefused(state, "_MaskGrayToBW", w, h))
        return false;
    GpuLog::log(state, LogTrace, "run into _MaskGrayToBW.\n");
    setUp(state, MaskSlot, "pp4");
    // Four output channels against one in maskBlend: as both share this slot, calling them in turn
    // rebuilds the images and drops the slot's own result buffer each time.
    if (ImageBinder::bind4(state, MaskSlot, mask, nullptr, nullptr, result, w, h, 1, 4))
        settle(state, MaskSlot, KernelRuns::grayToBW(state, MaskSlot, smooth));
    return true;
}

bool GpuOperations::blurBox(post_state *state, const uchar *image, uchar **result, int size, int w, int h, int n)
{
    return filter(state, "_BlurBox", KernelRuns::blurBox, image, result, size, w, h, n);
}

bool GpuOperations::dilation(post_state *state, const uchar *image, uchar **result, int size, int w, int h, int n)
{
    return filter(state, "_Dilation", KernelRuns::dilation, image, result, size, w, h, n);
}

bool GpuOperations::erosion(post_state *state, const uchar *image, uchar **result, int size, int w, int h, int n)
{
    return filter(state, "_Erosion", KernelRuns::erosion, image, result, size, w, h, n);
}

bool GpuOperations::blurGauss(post_state *state, const uchar *image, uchar **result, int size, int w, int h, int n,
                              float sigma)
{
    if (channelsRefused(n) || !state || sizeRefused(state, "_BlurGauss", w, h))
        return false;
    GpuLog::log(state, LogTrace, "run into _BlurGauss.\n");
    setUp(state, FilterSlot, "pp2");
    if (ImageBinder::bind2(state, FilterSlot, image, result, w, h, n))
        settle(state, FilterSlot, blurGaussRun(state, FilterSlot, size, sigma));
    return true;
}

bool GpuOperations::maskUp(post_state *state, const uchar *mask, uchar **result, int blurSize, float sigma, int w0,
                           int h0, int n0, int w1, int h1)
{
    // The chain has a stage of half the final size, so w1 and h1 must be at least 2; a side of 1
    // would halve to 0 and is refused here.
    if (channelsRefused(n0) || !state || !mask || sizeRefused(state, "_cl_p6", w0, h0)
        || sizeRefused(state, "_cl_p6", w1 / 2, h1 / 2))
        return false;
    GpuLog::log(state, LogTrace, "run into _cl_p6.\n");
    setUp(state, ChainSlot, "pp6");
    // Without a blur the chain's last image is the answer, so the caller's result is bound to the
    // chain slot itself.
    if (blurSize < 2) {
        if (ImageBinder::bind7(state, ChainSlot, mask, result, w0, h0, n0, w1, h1))
            settle(state, ChainSlot, KernelRuns::maskChain(state, ChainSlot, true));
        return true;
    }
    // The result belongs to the blur that follows, so none is passed here. A failed bind still
    // returns true, because the request had been accepted.
    if (!ImageBinder::bind7(state, ChainSlot, mask, nullptr, w0, h0, n0, w1, h1))
        return true;
    int error = KernelRuns::maskChain(state, ChainSlot, false);
    setUp(state, FilterSlot, "pp2");
    // A null input uploads nothing: the blur reads the chain's output image instead, which OpenCL
    // allows only if both slots share one context.
    if (error == CL_SUCCESS && ImageBinder::bind2(state, FilterSlot, nullptr, result, w1, h1, 1))
        error = KernelRuns::blurGauss(state, FilterSlot, state->programSlots[ChainSlot].outputImage, blurSize, sigma, true);
    // The chain slot is the one to finish, as the only upload from the caller's memory was queued
    // there.
    settle(state, ChainSlot, error);
    return true;
}

// Cleans and enlarges the small mask, blurs it if asked, then light wraps with it. The mask
// variable follows the latest stage, and an error in one stage keeps the later kernels from
// running.
uchar *GpuOperations::miniMaskLightWrap(post_state *state, const cl_sdk_image &mini, cl_sdk_image &out,
                                        const cl_sdk_image &background, const cl_sdk_image &image, int blurSize,
                                        float sigma, float covX, float covY, float wrap, bool blend)
{
    if (channelsRefused(mini.pixelSize) || !state || sizeRefused(state, "_MiniMaskLightWrap", mini.width, mini.height)
        || sizeRefused(state, "_MiniMaskLightWrap", out.width / 2, out.height / 2))
        return nullptr;
    GpuLog::log(state, LogTrace, "run into _MiniMaskLightWrap.\n");
    setUp(state, ChainSlot, "pp6");
    if (!ImageBinder::bind7(state, ChainSlot, mini.pixels, nullptr, mini.width, mini.height, mini.pixelSize,
                            out.width, out.height))
        return nullptr;
    int error = KernelRuns::maskChain(state, ChainSlot, false);
    cl_mem mask = state->programSlots[ChainSlot].outputImage;
    if (error == CL_SUCCESS && blurSize > 1) {
        setUp(state, FilterSlot, "pp2");
        // If the filter slot cannot be bound, the light wrap goes on with the unblurred mask.
        if (ImageBinder::bind2(state, FilterSlot, nullptr, nullptr, out.width, out.height, 1)) {
            error = KernelRuns::blurGauss(state, FilterSlot, mask, blurSize, sigma, false);
            mask = state->programSlots[FilterSlot].outputImage;
        }
    }
    setUp(state, BlendSlot, "pp4");
    uchar *result = out.pixels;
    // No mask is uploaded; the light wrap gets the mask image of the earlier stages as an
    // argument. With out.pixels null, the slot's own buffer is used.
    if (!ImageBinder::bind4(state, BlendSlot, nullptr, background.pixels, image.pixels, &result, out.width,
                            out.height, 1, 4)) {
        // Nothing was uploaded for the blend, but the small mask may still be on its way in the
        // chain slot.
        settle(state, ChainSlot, error);
        return nullptr;
    }
    if (error == CL_SUCCESS)
        error = KernelRuns::lightWrap(state, BlendSlot, mask, covX, covY, wrap, blend);
    settle(state, BlendSlot, error);
    const program_slot &slot = state->programSlots[BlendSlot];
    out.width = slot.outWidth;
    out.height = slot.outHeight;
    out.pixelSize = 4;
    // Memory from the slot stays the slot's: the caller must not free it, and a later blend of
    // another shape replaces it.
    out.pixels = slot.output;
    return out.pixels;
}

uchar *GpuOperations::maskF01ToGray(post_state *state, const float *values, int w, int h)
{
    if (!state || !values || sizeRefused(state, "MaskF01ToGray", w, h))
        return nullptr;
    auto &buffer = state->floatMask;
    const long long count = (long long)w * h;
    // The buffer only grows. Its width and height record the size it was allocated for, not that
    // of the latest mask, so a smaller mask leaves them alone.
    if ((long long)buffer.width * buffer.height < count) {
        std::free(buffer.pixels);
        buffer.pixels = static_cast<uchar *>(std::malloc(size_t(count)));
        // Zero sides after a failed malloc make the next call allocate again.
        buffer.width = buffer.pixels ? w : 0;
        buffer.height = buffer.pixels ? h : 0;
        buffer.channels = 1;
        if (!buffer.pixels)
            return nullptr;
    }
    for (long long i = 0; i < count; ++i) {
        // Values outside 0 to 1 wrap around as bytes; a value no integer
        // holds (infinite, not a number) becomes 0.
        const float scaled = values[i] * 255.0f;
        // The limit lies below what a 64-bit integer holds, so the cast is defined, and a
        // comparison with a not-a-number is false. 0.5 gives 127, and 1.01 gives 257, which wraps
        // to 1.
        const long long whole = std::fabs(scaled) < 1e18f ? (long long)scaled : 0;
        buffer.pixels[i] = uchar(whole & 0xff);
    }
    return buffer.pixels;
}

} // namespace VYOAICL
