/*
 * Puts one object in front of the OpenCL operations, the CPU compositing and the log, file and
 * timing helpers. A constructor creates the state with its device choice, and the GPU members hand
 * that state to GpuOperations, which does the work. The CPU members do without it and pass one of
 * two scratch buffers the object owns. A few members do more than forward: they chain two
 * operations or turn a success flag into a pointer. The state is null when its allocation failed,
 * so the members that look inside it check it first.
 */
#include "gpupost.h"

#include "ClDeviceChoice.h"
#include "ClErrors.h"
#include "CpuComposite.h"
#include "GpuClock.h"
#include "GpuLog.h"
#include "GpuOperations.h"
#include "ImageFile.h"
#include "PostState.h"
#include "ResFolder.h"
#include "SlotSetup.h"

#include <cstdlib>
#include <new>

namespace VYOAICL {

namespace {

// Shared by GetAiGpuClVer and the trace message in SetDeviceIndex, so both report the same text.
constexpr const char *kVersion = "1.25.10";

} // namespace

// A constructor cannot return a code, so the result is kept for GetClInitStatusCode. This form
// passes a null folder, a null callback and -1 for both indexes.
gpupost::gpupost() { m_statusCode = _InitAll(nullptr, nullptr, -1, -1); }

gpupost::gpupost(const char *resourceFolder, void *logCallback)
{
    m_statusCode = _InitAll(resourceFolder, logCallback, -1, -1);
}

gpupost::gpupost(const char *resourceFolder, void *logCallback, int platformIndex, int deviceIndex)
{
    m_statusCode = _InitAll(resourceFolder, logCallback, platformIndex, deviceIndex);
}

// The GPU resources go first, because releasing them needs the state that is deleted afterwards.
// The scratch buffers sit outside the state and are freed even when it was never allocated;
// std::free accepts null, so buffers that were never used need no check.
gpupost::~gpupost()
{
    if (m_state) {
        SlotSetup::releaseAll(m_state);
        // The mask pixels are a malloc-style block that delete does not free, and the pointer to
        // them must be read before the state is gone.
        std::free(m_state->floatMask.pixels);
        delete m_state;
    }
    std::free(m_lightWrapBuffer);
    std::free(m_blendBuffer);
    m_lightWrapBufferSize = m_blendBufferSize = 0;
}

// Creates the state and fills in the choices that a later slot set-up reads. No program is built
// here, so a result of 0 does not prove that OpenCL works on this machine.
int gpupost::_InitAll(const char *resourceFolder, void *logCallback, int platformIndex, int deviceIndex)
{
    // With std::nothrow a failed allocation gives null instead of an exception, so the constructor
    // completes and the object answers with error codes.
    m_state = new (std::nothrow) post_state;
    if (!m_state)
        return ErrInvalidRequest;
    m_state->platformIndex = platformIndex;
    m_state->deviceIndex = deviceIndex;
    m_state->model = ModelFlushSleep;
    // The callback arrives as a plain void pointer, so the compiler cannot check it; the caller
    // must pass a function that really has the LogCallback signature.
    m_state->logCallback = reinterpret_cast<LogCallback>(logCallback);
    // The folder is not kept in the state and the call names no object, so constructing another
    // object sets it again.
    ResFolder::set(resourceFolder);
    // Handing back the state's own device together with a null context leaves both as they are.
    return SlotSetup::adopt(m_state, m_state->device, nullptr);
}

// Keeps the device already held in the state and replaces only the context. The void pointer is
// cast unchecked, so it must be a real cl_context.
int gpupost::InitGpuRes(void *context)
{
    if (!m_state)
        return ErrInvalidRequest;
    return SlotSetup::adopt(m_state, m_state->device, static_cast<cl_context>(context));
}

// The state itself stays allocated and is deleted by the destructor, so releasing here and
// destroying the object later do not clash.
void gpupost::ReleaseGpuRes()
{
    if (m_state)
        SlotSetup::releaseAll(m_state);
}

// Reports how construction went. Slot set-ups that fail later do not change this code, since it is
// assigned in the constructors.
int gpupost::GetClInitStatusCode() const { return m_state ? m_statusCode : ErrInvalidRequest; }

// Changes the device for later set-ups. Nothing is opened here: the indexes are stored, and the
// next set-up uses them.
void gpupost::SetDeviceIndex(int platformIndex, int deviceIndex)
{
    if (!m_state)
        return;
    // An OpenCL queue is bound to one device, so a change of either index makes the existing
    // resources useless. With a queue open on (0, 0), asking for (0, 1) releases everything, while
    // asking for (0, 0) again keeps it and avoids a costly rebuild.
    if ((platformIndex != m_state->platformIndex || deviceIndex != m_state->deviceIndex) && m_state->queue)
        SlotSetup::releaseAll(m_state);
    m_state->platformIndex = platformIndex;
    m_state->deviceIndex = deviceIndex;
    // Without a queue, because none was made yet or it was just released, the next GPU member has
    // to do the set-up; the trace marks that point.
    if (!m_state->queue)
        GpuLog::log(m_state, LogTrace, "run into _initGpuRes v%s.\n", kVersion);
}

// The value is stored without a range check, and existing GPU resources are kept.
void gpupost::SetModel(int model)
{
    if (m_state)
        m_state->model = model;
}

int gpupost::GetModel() { return m_state ? m_state->model : -1; }

// These queries need no object, so a caller can list platforms and devices first and then pass the
// chosen indexes to a constructor.
int gpupost::GetPlatformCount() { return ClDeviceChoice::platformCount(); }
char *gpupost::GetPlatformName(int platformIndex) { return ClDeviceChoice::platformName(platformIndex); }
int gpupost::GetDeviceCount(int platformIndex) { return ClDeviceChoice::deviceCount(platformIndex); }
char *gpupost::GetDeviceName(int platformIndex, int deviceIndex)
{
    return ClDeviceChoice::deviceName(platformIndex, deviceIndex);
}
const char *gpupost::GetAiGpuClVer() { return kVersion; }

uchar *gpupost::Blend2(uchar *foreground, uchar *background, int w, int h, int n)
{
    // The pointer starts as null and its address goes to the operation, which fills in the
    // object's buffer. The flag decides what is returned, so a refused request gives null whatever
    // the pointer holds. The other returning forms work the same way.
    uchar *result = nullptr;
    return GpuOperations::blend2(m_state, foreground, &result, background, w, h, n) ? result : nullptr;
}

bool gpupost::Blend2(uchar *foreground, uchar **result, uchar *background, int w, int h, int n)
{
    return GpuOperations::blend2(m_state, foreground, result, background, w, h, n);
}

uchar *gpupost::Blend3(uchar *mask, uchar *background, uchar *image, int w, int h, int n)
{
    uchar *result = nullptr;
    return GpuOperations::blend3(m_state, mask, &result, background, image, w, h, n) ? result : nullptr;
}

bool gpupost::Blend3(uchar *mask, uchar **result, uchar *background, uchar *image, int w, int h, int n)
{
    // The operation expects the result right after the first input, as the writing form does; keep
    // this order, because the image pointers share a type and the compiler would not notice a
    // swap.
    return GpuOperations::blend3(m_state, mask, result, background, image, w, h, n);
}

uchar *gpupost::LightWrap(uchar *mask, uchar *background, uchar *image, int w, int h, int n, float cov_x, float cov_y,
                          float wrap, bool blend)
{
    uchar *result = nullptr;
    return GpuOperations::lightWrap(m_state, mask, &result, background, image, w, h, n, cov_x, cov_y, wrap, blend)
               ? result
               : nullptr;
}

bool gpupost::LightWrap(uchar *mask, uchar **result, uchar *background, uchar *image, int w, int h, int n,
                        float cov_x, float cov_y, float wrap, bool blend)
{
    return GpuOperations::lightWrap(m_state, mask, result, background, image, w, h, n, cov_x, cov_y, wrap, blend);
}

uchar *gpupost::MaskBlend(uchar *current, uchar *previous, int w, int h, int n, float ratio)
{
    uchar *result = nullptr;
    return GpuOperations::maskBlend(m_state, current, &result, previous, w, h, n, ratio) ? result : nullptr;
}

bool gpupost::MaskBlend(uchar *current, uchar **result, uchar *previous, int w, int h, int n, float ratio)
{
    return GpuOperations::maskBlend(m_state, current, result, previous, w, h, n, ratio);
}

uchar *gpupost::MaskGrayToBW(uchar *mask, int w, int h, bool smooth)
{
    uchar *result = nullptr;
    return GpuOperations::maskGrayToBW(m_state, mask, &result, w, h, smooth) ? result : nullptr;
}

// The result is a reference, so its address is that of the caller's own pointer, and the operation
// can change that pointer.
bool gpupost::MaskGrayToBW(uchar *mask, uchar *&result, int w, int h, bool smooth)
{
    return GpuOperations::maskGrayToBW(m_state, mask, &result, w, h, smooth);
}

// Runs two operations: the floats become a gray mask, which is then turned to black and white. A
// null from the first ends the call before the second can read it.
uchar *gpupost::MaskF01ToBW(float *values, int w, int h, bool smooth)
{
    uchar *gray = MaskF01ToGray(values, w, h);
    return gray ? MaskGrayToBW(gray, w, h, smooth) : nullptr;
}

// The result is passed by value, so the operation gets the address of a local copy. Pixels written
// through it reach the caller's buffer, but a changed pointer would not. The writing forms of the
// blurs, Dilation and Erosion share this rule.
bool gpupost::MaskF01ToBW(float *values, uchar *result, int w, int h, bool smooth)
{
    uchar *gray = MaskF01ToGray(values, w, h);
    return gray && GpuOperations::maskGrayToBW(m_state, gray, &result, w, h, smooth);
}

uchar *gpupost::MaskF01ToGray(float *values, int w, int h) { return GpuOperations::maskF01ToGray(m_state, values, w, h); }

uchar *gpupost::BlurBox(uchar *image, int size, int w, int h, int n)
{
    uchar *result = nullptr;
    return GpuOperations::blurBox(m_state, image, &result, size, w, h, n) ? result : nullptr;
}

bool gpupost::BlurBox(uchar *image, uchar *result, int size, int w, int h, int n)
{
    return GpuOperations::blurBox(m_state, image, &result, size, w, h, n);
}

uchar *gpupost::BlurGauss(uchar *image, int size, int w, int h, int n, float sigma)
{
    uchar *result = nullptr;
    return GpuOperations::blurGauss(m_state, image, &result, size, w, h, n, sigma) ? result : nullptr;
}

bool gpupost::BlurGauss(uchar *image, uchar *result, int size, int w, int h, int n, float sigma)
{
    return GpuOperations::blurGauss(m_state, image, &result, size, w, h, n, sigma);
}

uchar *gpupost::Dilation(uchar *image, int size, int w, int h, int n)
{
    uchar *result = nullptr;
    return GpuOperations::dilation(m_state, image, &result, size, w, h, n) ? result : nullptr;
}

bool gpupost::Dilation(uchar *image, uchar *result, int size, int w, int h, int n)
{
    return GpuOperations::dilation(m_state, image, &result, size, w, h, n);
}

uchar *gpupost::Erosion(uchar *image, int size, int w, int h, int n)
{
    uchar *result = nullptr;
    return GpuOperations::erosion(m_state, image, &result, size, w, h, n) ? result : nullptr;
}

bool gpupost::Erosion(uchar *image, uchar *result, int size, int w, int h, int n)
{
    return GpuOperations::erosion(m_state, image, &result, size, w, h, n);
}

// The values w0, h0 and n0 describe the mask passed in, and w1 and h1 give the size wanted for the
// result.
uchar *gpupost::MaskUpBW(uchar *mask, int blurSize, float sigma, int w0, int h0, int n0, int w1, int h1)
{
    uchar *result = nullptr;
    return GpuOperations::maskUp(m_state, mask, &result, blurSize, sigma, w0, h0, n0, w1, h1) ? result : nullptr;
}

bool gpupost::MaskUpBW(uchar *mask, uchar *&result, int blurSize, float sigma, int w0, int h0, int n0, int w1, int h1)
{
    return GpuOperations::maskUp(m_state, mask, &result, blurSize, sigma, w0, h0, n0, w1, h1);
}

uchar *gpupost::MaskUpGray(uchar *mask, int blurSize, float sigma, bool smooth, int w0, int h0, int n0, int w1, int h1)
{
    uchar *result = nullptr;
    return MaskUpGray(mask, result, blurSize, sigma, smooth, w0, h0, n0, w1, h1) ? result : nullptr;
}

// Makes the gray mask black and white at its own size, then scales it up. The channel count in the
// signature is unnamed because it is not used: the intermediate mask has four channels whatever
// the caller passes.
bool gpupost::MaskUpGray(uchar *mask, uchar *&result, int blurSize, float sigma, bool smooth, int w0, int h0, int,
                         int w1, int h1)
{
    uchar *bw = nullptr;
    // Both the flag and the pointer are checked, because the second operation takes this buffer as
    // its input.
    if (!GpuOperations::maskGrayToBW(m_state, mask, &bw, w0, h0, smooth) || !bw)
        return false;
    return GpuOperations::maskUp(m_state, bw, &result, blurSize, sigma, w0, h0, 4, w1, h1);
}

uchar *gpupost::MiniMaskLightWrap(cl_sdk_image mini, cl_sdk_image &out, cl_sdk_image background, cl_sdk_image image,
                                  int blurSize, float sigma, float cov_x, float cov_y, float wrap, bool blend)
{
    return GpuOperations::miniMaskLightWrap(m_state, mini, out, background, image, blurSize, sigma, cov_x, cov_y, wrap,
                                            blend);
}

// Does the gray-to-black-and-white step first and then the same work as MiniMaskLightWrap; smooth
// affects only that first step.
uchar *gpupost::MiniMaskLightWrapGray(cl_sdk_image mini, cl_sdk_image &out, cl_sdk_image background,
                                      cl_sdk_image image, int blurSize, float sigma, float cov_x, float cov_y,
                                      float wrap, bool blend, bool smooth)
{
    uchar *bw = nullptr;
    if (!GpuOperations::maskGrayToBW(m_state, mini.pixels, &bw, mini.width, mini.height, smooth) || !bw)
        return nullptr;
    // A new record is needed because the pixels and the channel count both changed. A 160 by 90
    // gray mask goes on as {160, 90, 4, bw}, and the caller's record stays as it was.
    const cl_sdk_image mask = {mini.width, mini.height, 4, bw};
    return GpuOperations::miniMaskLightWrap(m_state, mask, out, background, image, blurSize, sigma, cov_x, cov_y, wrap,
                                            blend);
}

// Works without the state, so it can be used when construction reported an error. The blend buffer
// is shared with the two light_wrap_blend members, so a call to one of the three may overwrite
// what another left there.
uchar *gpupost::AlphaBlend2_cpu(simple_image base, simple_image overlay, simple_image out, int width, int height)
{
    return CpuComposite::alphaBlend2(base, overlay, out, width, height, {m_blendBuffer, m_blendBufferSize});
}

// Has a buffer of its own, which the blending members are not given, so they leave its contents
// alone.
uchar *gpupost::light_wrap_Nc_cpu_fast(simple_image mask, simple_image background, simple_image image,
                                       simple_image out, int width, int height, float cov_x, float cov_y,
                                       float wrap_cof)
{
    return CpuComposite::lightWrapNc(mask, background, image, out, width, height, cov_x, cov_y, wrap_cof,
                                     {m_lightWrapBuffer, m_lightWrapBufferSize});
}

uchar *gpupost::light_wrap_blend_3c_cpu_fast(uchar *mask, uchar *background, uchar *image, uchar *out, int width,
                                             int height, int maskStep, float cov_x, float cov_y, float wrap_cof)
{
    return CpuComposite::lightWrapBlend3c(mask, background, image, out, width, height, maskStep, cov_x, cov_y,
                                          wrap_cof, {m_blendBuffer, m_blendBufferSize});
}

uchar *gpupost::light_wrap_blend_Nc_cpu_fast(simple_image mask, simple_image background, simple_image image,
                                             simple_image out, int width, int height, float cov_x, float cov_y,
                                             float wrap_cof)
{
    return CpuComposite::lightWrapBlendNc(mask, background, image, out, width, height, cov_x, cov_y, wrap_cof,
                                          {m_blendBuffer, m_blendBufferSize});
}

void gpupost::SetBlockLogLevel(int level) { GpuLog::setBlockLevel(level); }
void gpupost::SetWriteLogLevel(int level) { GpuLog::setWriteLevel(level); }
void gpupost::SetMaxWriteLogNum(int count) { GpuLog::setMaxWrites(count); }
// Sets the same folder as the constructors do, so the latest of these calls decides.
void gpupost::SetGpuClResPath(const char *folder) { ResFolder::set(folder); }
const char *gpupost::GetGpuClResPath() { return ResFolder::get(); }
const char *gpupost::GetResFile(const char *name) { return ResFolder::file(name); }

uchar *gpupost::ReadImgFile(const char *name, int &width, int &height, int &channels)
{
    return ImageFile::read(name, width, height, channels);
}

uchar *gpupost::ReadImgDstN(const char *name, int &width, int &height, int &channels, int wanted)
{
    return ImageFile::readChannels(name, width, height, channels, wanted);
}

void gpupost::WriteImgFile(const char *name, uchar *pixels, int width, int height, int channels)
{
    ImageFile::write(name, pixels, width, height, channels);
}

// Takes the pointer by reference, so the helper works on the caller's own variable and not on a
// copy.
void gpupost::FreeTexData(uchar *&pixels) { ImageFile::free(pixels); }
int64_t gpupost::GetNowUsNum() { return GpuClock::nowUs(); }
void gpupost::myUSleep(int microseconds) { GpuClock::sleepUs(microseconds); }
void gpupost::SetFps(int fps) { GpuClock::pace(fps); }

} // namespace VYOAICL
