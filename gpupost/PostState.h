#pragma once

#include "ClPrograms.h"
#include "ImageRecords.h"

#include <CL/cl.h>

#include <cstddef>
#include <cstdint>

// The inner state of one gpupost object: its OpenCL handles, its four program
// slots and the buffers it owns. Plain data; the helpers of the library work
// on it. Used by one thread at a time, as the object is.
namespace VYOAICL {

using LogCallback = int (*)(int level, const char *text);

struct WorkSize
{
    size_t width = 1;
    size_t height = 1;
    size_t depth = 1;
};

enum SlotIndex { FilterSlot = 0, MaskSlot = 1, BlendSlot = 2, ChainSlot = 3, kSlotCount = 4 };

struct program_slot
{
    cl_device_id device = nullptr;
    cl_context context = nullptr;
    cl_command_queue queue = nullptr;   // set: the slot is set up
    cl_program program = nullptr;
    const char *source = nullptr;
    int inWidth = 0, inHeight = 0, inChannels = 0;
    uchar *input = nullptr;             // the caller's, not owned
    int outWidth = 0, outHeight = 0, outChannels = 0;
    uchar *output = nullptr;            // the caller's buffer or ownBuffer
    cl_mem input0 = nullptr;
    cl_mem outputImage = nullptr;
    cl_mem input1 = nullptr;            // temporary (slot 0) or history (slot 1)
    cl_mem input2 = nullptr;
    int frameCount = 0, reportedCount = 0;
    int64_t firstFrameUs = 0, lastReportUs = 0;
    int warmUpCount = 0;
    int64_t lastBindUs = 0;
    ProgramKind kind = ProgramKind::Filters;
    size_t sourceLength = 0;
    int runCount = 0;
    uchar *retiredBuffer = nullptr;     // a former own buffer that was also an input
    uchar *ownBuffer = nullptr;
    // Sizes of the chain's last bind (slot 3): w0, h0, n0, w1, h1.
    int chainSizes[5] = {0, 0, 0, 0, 0};
};

enum KernelId {
    K_erosion1, K_erosion2, K_dilation1, K_dilation2, K_blurBox1, K_blurBox2, K_blurGauss1, K_blurGauss2,
    K_mask_smoothing, K_GrayToBW1, K_GrayToBW2, K_blend2, K_blend3, K_light_wrap_linear_blend, K_light_wrap_linear,
    K_cl_p1, K_cl_p2, K_cl_p3, K_cl_p4, K_cl_p5, K_cl_p6, kKernelCount
};

// How the GPU operations wait for their kernels after enqueueing them.
enum CompletionModel { ModelNone = 0, ModelFlushSleep = 1, ModelFlushPoll = 2 };

constexpr int kChainImages = 5;
constexpr int kChainSizes = 8;

struct post_state
{
    program_slot programSlots[kSlotCount];
    int model = ModelFlushSleep;
    struct {
        int width = 0, height = 0, channels = 1;
        uchar *pixels = nullptr;
    } floatMask;
    int platformIndex = -1;
    int deviceIndex = -1;
    cl_device_id outsideDevice = nullptr;
    cl_context outsideContext = nullptr;
    cl_device_id device = nullptr;
    cl_context context = nullptr;
    cl_command_queue queue = nullptr;
    cl_mem chainImages[kChainImages] = {};
    LogCallback logCallback = nullptr;
    WorkSize workSize;
    WorkSize chainSize[kChainSizes];   // s1 to s8
    cl_kernel kernels[kKernelCount] = {};
};

} // namespace VYOAICL
