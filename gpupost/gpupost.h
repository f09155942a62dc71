#pragma once

#include "ImageRecords.h"

#include <cstdint>

#define GPUPOST_EXPORT __attribute__((visibility("default")))

// OpenCL post-processing of segmentation masks and composites, loaded by
// name by outside code. Members run on the GPU (OpenCL 1.2; the devices of a
// platform are its GPUs, or its other devices where it has no GPU), except
// the *_cpu members. Each GPU member sets up its program slot on first use
// and reports only whether the request was accepted; failures after that
// are logged. An object is used by one thread at a time; the static members
// may be called from any thread.
namespace VYOAICL {

struct post_state;

class GPUPOST_EXPORT gpupost
{
public:
    gpupost();
    gpupost(const char *resourceFolder, void *logCallback);
    gpupost(const char *resourceFolder, void *logCallback, int platformIndex, int deviceIndex);
    ~gpupost();
    gpupost(const gpupost &) = delete;
    gpupost &operator=(const gpupost &) = delete;

    int GetClInitStatusCode() const;
    void SetDeviceIndex(int platformIndex, int deviceIndex);
    void SetModel(int model);
    int GetModel();

    static int GetPlatformCount();
    static char *GetPlatformName(int platformIndex);
    static int GetDeviceCount(int platformIndex);
    static char *GetDeviceName(int platformIndex, int deviceIndex);
    static const char *GetAiGpuClVer();

    // GPU members. The returning form gives the object's result buffer (valid
    // until the next call that binds its slot with other sizes), or null when
    // refused; the writing form returns true when accepted.
    uchar *Blend2(uchar *foreground, uchar *background, int w, int h, int n);
    bool Blend2(uchar *foreground, uchar **result, uchar *background, int w, int h, int n);
    uchar *Blend3(uchar *mask, uchar *background, uchar *image, int w, int h, int n);
    bool Blend3(uchar *mask, uchar **result, uchar *background, uchar *image, int w, int h, int n);
    uchar *LightWrap(uchar *mask, uchar *background, uchar *image, int w, int h, int n, float cov_x, float cov_y,
                     float wrap, bool blend);
    bool LightWrap(uchar *mask, uchar **result, uchar *background, uchar *image, int w, int h, int n, float cov_x,
                   float cov_y, float wrap, bool blend);
    uchar *MaskBlend(uchar *current, uchar *previous, int w, int h, int n, float ratio);
    bool MaskBlend(uchar *current, uchar **result, uchar *previous, int w, int h, int n, float ratio);
    // Four-channel black and white results.
    uchar *MaskGrayToBW(uchar *mask, int w, int h, bool smooth);
    bool MaskGrayToBW(uchar *mask, uchar *&result, int w, int h, bool smooth);
    uchar *MaskF01ToBW(float *values, int w, int h, bool smooth);
    bool MaskF01ToBW(float *values, uchar *result, int w, int h, bool smooth);
    uchar *MaskF01ToGray(float *values, int w, int h);
    uchar *BlurBox(uchar *image, int size, int w, int h, int n);
    bool BlurBox(uchar *image, uchar *result, int size, int w, int h, int n);
    uchar *BlurGauss(uchar *image, int size, int w, int h, int n, float sigma);
    bool BlurGauss(uchar *image, uchar *result, int size, int w, int h, int n, float sigma);
    uchar *Dilation(uchar *image, int size, int w, int h, int n);
    bool Dilation(uchar *image, uchar *result, int size, int w, int h, int n);
    uchar *Erosion(uchar *image, int size, int w, int h, int n);
    bool Erosion(uchar *image, uchar *result, int size, int w, int h, int n);
    uchar *MaskUpBW(uchar *mask, int blurSize, float sigma, int w0, int h0, int n0, int w1, int h1);
    bool MaskUpBW(uchar *mask, uchar *&result, int blurSize, float sigma, int w0, int h0, int n0, int w1, int h1);
    uchar *MaskUpGray(uchar *mask, int blurSize, float sigma, bool smooth, int w0, int h0, int n0, int w1, int h1);
    bool MaskUpGray(uchar *mask, uchar *&result, int blurSize, float sigma, bool smooth, int w0, int h0, int n0,
                    int w1, int h1);
    uchar *MiniMaskLightWrap(cl_sdk_image mini, cl_sdk_image &out, cl_sdk_image background, cl_sdk_image image,
                             int blurSize, float sigma, float cov_x, float cov_y, float wrap, bool blend);
    uchar *MiniMaskLightWrapGray(cl_sdk_image mini, cl_sdk_image &out, cl_sdk_image background, cl_sdk_image image,
                                 int blurSize, float sigma, float cov_x, float cov_y, float wrap, bool blend,
                                 bool smooth);

    // CPU members: no OpenCL needed.
    uchar *AlphaBlend2_cpu(simple_image base, simple_image overlay, simple_image out, int width, int height);
    uchar *light_wrap_Nc_cpu_fast(simple_image mask, simple_image background, simple_image image, simple_image out,
                                  int width, int height, float cov_x, float cov_y, float wrap_cof);
    uchar *light_wrap_blend_3c_cpu_fast(uchar *mask, uchar *background, uchar *image, uchar *out, int width,
                                        int height, int maskStep, float cov_x, float cov_y, float wrap_cof);
    uchar *light_wrap_blend_Nc_cpu_fast(simple_image mask, simple_image background, simple_image image,
                                        simple_image out, int width, int height, float cov_x, float cov_y,
                                        float wrap_cof);

    // Log, files and timing.
    static void SetBlockLogLevel(int level);
    static void SetWriteLogLevel(int level);
    static void SetMaxWriteLogNum(int count);
    static void SetGpuClResPath(const char *folder);
    static const char *GetGpuClResPath();
    static const char *GetResFile(const char *name);
    static uchar *ReadImgFile(const char *name, int &width, int &height, int &channels);
    static uchar *ReadImgDstN(const char *name, int &width, int &height, int &channels, int wanted);
    static void WriteImgFile(const char *name, uchar *pixels, int width, int height, int channels);
    static void FreeTexData(uchar *&pixels);
    static int64_t GetNowUsNum();
    static void myUSleep(int microseconds);
    static void SetFps(int fps);

private:
    // The library's own tests reach the set-up members through it.
    friend struct GpupostAccess;

    int _InitAll(const char *resourceFolder, void *logCallback, int platformIndex, int deviceIndex);
    // Adopts an outside OpenCL context (a cl_context); the device chosen by
    // the indexes must belong to it.
    int InitGpuRes(void *context);
    void ReleaseGpuRes();

    post_state *m_state = nullptr;
    uchar *m_lightWrapBuffer = nullptr;
    int m_lightWrapBufferSize = 0;
    uchar *m_blendBuffer = nullptr;
    int m_blendBufferSize = 0;
    int m_statusCode = 0;
};

} // namespace VYOAICL
