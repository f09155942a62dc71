/*
 * Runs the OpenCL kernels of a program slot over the images bound to it and reads the result into
 * the slot's output buffer. Most runs check the slot, take kernels from a cache in the state, set
 * the arguments, enqueue over the state's work size and leave waiting, reading and frame counting
 * to finish. Light wrap instead enqueues and reads in bands, and the mask chain has a work size
 * per stage. The two-pass filters use input1 as their intermediate image, so its former content is
 * lost. Images, sizes and the output buffer must be in place before a run.
 */
#include "KernelRuns.h"

#include "ClErrors.h"
#include "GpuClock.h"
#include "GpuLog.h"
#include "ImageBinder.h"
#include "SlotSetup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace VYOAICL {

namespace {

// Indexed by KernelId, so the order must match that enum; a name in the wrong place would create a
// different kernel under the id.
const char *const kKernelNames[kKernelCount] = {
    "erosion1", "erosion2", "dilation1", "dilation2", "blurBox1", "blurBox2", "blurGauss1", "blurGauss2",
    "mask_smoothing", "GrayToBW1", "GrayToBW2", "blend2", "blend3", "light_wrap_linear_blend", "light_wrap_linear",
    "cl_p1", "cl_p2", "cl_p3", "cl_p4", "cl_p5", "cl_p6"};

// Upper limit of the box and Gaussian window; for the Gaussian it bounds the radius at 30 and the
// weight table at 61 entries.
constexpr int kMaxWindow = 60;
constexpr float kMaxSigma = 20.0f;
constexpr int kModelPolls = 10;
constexpr int kFpsReportEvery = 100;
constexpr int kFpsReportAlways = 1000;
constexpr int64_t kFpsReportPauseUs = 2000000;

// The index is checked before it is used to reach the slot, and the order of the && terms keeps it
// so. needOutput adds the demand for an output image.
bool valid(const post_state *state, int slotIndex, bool needOutput, const char *invalidLine)
{
    const bool ok = state && slotIndex >= 0 && slotIndex < kSlotCount && state->programSlots[slotIndex].queue
                    && state->programSlots[slotIndex].program && (!needOutput || state->programSlots[slotIndex].outputImage);
    if (!ok)
        GpuLog::log(state, LogTrace, "%s", invalidLine);
    return ok;
}

// Sets the arguments at positions 0, 1, 2 and so on, in the order given. After the first failure
// the rest are skipped and that error is returned. The size comes from the C++ type, so an int, a
// float or a cl_mem must be passed as exactly the type the kernel declares.
template <typename... Args>
cl_int setArgs(cl_kernel kernel, const Args &...args)
{
    cl_uint index = 0;
    cl_int error = CL_SUCCESS;
    ((error = error != CL_SUCCESS ? error : clSetKernelArg(kernel, index++, sizeof(Args), &args)), ...);
    return error;
}

// No wait list is given, so a kernel that reads the image written by the one before relies on the
// queue running commands in order. With a vector, the new event is owned by it and must go through
// releaseEvents.
cl_int enqueue(cl_command_queue queue, cl_kernel kernel, const WorkSize &size, std::vector<cl_event> *events)
{
    const size_t global[2] = {size.width, size.height};
    cl_event event = nullptr;
    const cl_int error = clEnqueueNDRangeKernel(queue, kernel, 2, nullptr, global, nullptr, 0, nullptr,
                                                events ? &event : nullptr);
    if (error == CL_SUCCESS && events)
        events->push_back(event);
    return error;
}

void releaseEvents(std::vector<cl_event> &events)
{
    for (cl_event event : events)
        clReleaseEvent(event);
    events.clear();
}

// The completion model: flush, then a short sleep or a few polls of the
// last kernel's event.
void applyModel(const post_state *state, cl_command_queue queue, cl_event last)
{
    if (state->model == ModelNone)
        return;
    clFlush(queue);
    if (state->model == ModelFlushSleep) {
        GpuClock::sleepUs(2000);
        return;
    }
    // Polling needs an event; without one this model ends at the flush.
    if (state->model != ModelFlushPoll || !last)
        return;
    // At most ten polls about 1 ms apart. Running out of polls is no error, because finish still
    // waits for the events afterwards.
    for (int i = 0; i < kModelPolls; ++i) {
        cl_int status = CL_QUEUED;
        clGetEventInfo(last, CL_EVENT_COMMAND_EXECUTION_STATUS, sizeof status, &status, nullptr);
        if (status == CL_COMPLETE)
            return;
        GpuClock::sleepUs(1000);
    }
}

// count_fps
void countFrame(const post_state *state, program_slot &slot)
{
    const int64_t now = GpuClock::nowUs();
    // The first frame only starts the clocks, so later totals cover count - 1 intervals.
    if (++slot.frameCount == 1) {
        slot.firstFrameUs = slot.lastReportUs = now;
        return;
    }
    const int count = slot.frameCount;
    // Reports come at multiples of 100 frames if more than 2 s have passed since the last one, and
    // at multiples of 1000 regardless. At a steady 60 fps, frame 100 comes after about 1.7 s and
    // is skipped, while frame 200 at about 3.3 s is reported.
    if (count % kFpsReportEvery != 0 || (now - slot.lastReportUs <= kFpsReportPauseUs && count % kFpsReportAlways != 0))
        return;
    const double total = double(now - slot.firstFrameUs);
    const double recent = double(now - slot.lastReportUs);
    const int frames = count - slot.reportedCount;
    GpuLog::log(state, LogTrace, "Total %.1fs,%4dth,fps:%.1f;  recently %.2fs,%dth,fps:%.1f.\n", total / 1e6, count,
                total > 0 ? (count - 1) * 1e6 / total : 0.0, recent / 1e6, frames, recent > 0 ? frames * 1e6 / recent : 0.0);
    slot.lastReportUs = now;
    slot.reportedCount = count;
}

// Blocking read of tightly packed rows, one byte per channel: the row pitch is w * n, so the
// buffer must hold w * n * h bytes.
cl_int readWhole(const program_slot &slot, cl_mem image, int w, int h, int n)
{
    if (!slot.output)
        return ErrInvalidRequest;
    const size_t origin[3] = {0, 0, 0};
    const size_t region[3] = {size_t(w), size_t(h), 1};
    return clEnqueueReadImage(slot.queue, image, CL_TRUE, origin, region, size_t(w) * size_t(n), 0, slot.output, 0,
                              nullptr, nullptr);
}

// Model, wait, read the slot's output whole into its result buffer, count the frame.
cl_int finish(post_state *state, program_slot &slot, std::vector<cl_event> &events, bool readBack)
{
    // The model runs before the wait, so that its sleeps can take up part of the time
    // clWaitForEvents would otherwise spend.
    applyModel(state, slot.queue, events.empty() ? nullptr : events.back());
    cl_int error = events.empty() ? CL_SUCCESS : clWaitForEvents(cl_uint(events.size()), events.data());
    if (error == CL_SUCCESS && readBack) {
        error = readWhole(slot, slot.outputImage, slot.outWidth, slot.outHeight, slot.outChannels);
        if (error == CL_SUCCESS)
            countFrame(state, slot);
    }
    // Released on success and failure alike; the vector comes back empty, so a caller may release
    // it again without harm.
    releaseEvents(events);
    return error;
}

// Two kernels one after the other, each over the work size, then read back.
template <typename... First, typename... Second>
int runPair(post_state *state, program_slot &slot, KernelId first, KernelId second, const std::tuple<First...> &a,
            const std::tuple<Second...> &b)
{
    cl_int error = CL_SUCCESS;
    // Both kernels are fetched before anything is enqueued, so a missing second kernel does not
    // leave the first pass running alone.
    cl_kernel k1 = KernelRuns::kernel(state, slot, first, &error);
    cl_kernel k2 = k1 ? KernelRuns::kernel(state, slot, second, &error) : nullptr;
    if (!k2)
        return error;
    std::vector<cl_event> events;
    error = std::apply([k1](const auto &...args) { return setArgs(k1, args...); }, a);
    if (error == CL_SUCCESS)
        error = std::apply([k2](const auto &...args) { return setArgs(k2, args...); }, b);
    if (error == CL_SUCCESS)
        error = enqueue(slot.queue, k1, state->workSize, &events);
    if (error == CL_SUCCESS)
        error = enqueue(slot.queue, k2, state->workSize, &events);
    // The first pass may already be queued here. Releasing its event does not cancel it; it only
    // gives up the reference.
    if (error != CL_SUCCESS) {
        releaseEvents(events);
        return error;
    }
    return finish(state, slot, events, true);
}

// erosion, dilation, box blur: two passes through the temporary image.
int dualPass(post_state *state, int slotIndex, KernelId first, KernelId second, int size, const char *name)
{
    const std::string invalid = std::string(name) + " parameter is invalid\n";
    if (!valid(state, slotIndex, true, invalid.c_str()))
        return ErrInvalidRequest;
    GpuLog::log(state, LogTrace, "run into %s\n", name);
    program_slot &slot = state->programSlots[slotIndex];
    ++slot.runCount;
    // The first pass goes from input0 to input1, the second from input1 to the output image, both
    // with the same size argument.
    return runPair(state, slot, first, second, std::make_tuple(slot.input0, slot.input1, size),
                   std::make_tuple(slot.input1, slot.outputImage, size));
}

} // namespace

cl_kernel KernelRuns::kernel(post_state *state, const program_slot &slot, KernelId id, cl_int *error)
{
    *error = CL_SUCCESS;
    // Created on first use and kept in the state under its id. A failed creation stores null, so
    // the next call tries again. Since the object is shared between runs and keeps its arguments,
    // each run sets all of them anew, and runs on one state must not overlap.
    if (!state->kernels[id])
        state->kernels[id] = clCreateKernel(slot.program, kKernelNames[id], error);
    return state->kernels[id];
}

int KernelRuns::erosion(post_state *state, int slot, int size)
{
    return dualPass(state, slot, K_erosion1, K_erosion2, size, "dual_pass_erosion");
}

int KernelRuns::dilation(post_state *state, int slot, int size)
{
    return dualPass(state, slot, K_dilation1, K_dilation2, size, "dual_pass_dilation");
}

int KernelRuns::blurBox(post_state *state, int slot, int size)
{
    // The window is capped at 60 here, whereas erosion and dilation pass their size on as given.
    return dualPass(state, slot, K_blurBox1, K_blurBox2, std::min(size, kMaxWindow), "dual_pass_blurBox");
}

// Blurs source, or input0 if source is null, through input1 into the output image. Without
// readBack it returns once both passes are enqueued, without waiting for them or counting a frame.
int KernelRuns::blurGauss(post_state *state, int slotIndex, cl_mem source, int size, float sigma, bool readBack)
{
    if (!valid(state, slotIndex, readBack, "dual_pass_blurGauss parameter is invalid\n"))
        return ErrInvalidRequest;
    GpuLog::log(state, LogTrace, "run into dual_pass_blurGauss\n");
    program_slot &slot = state->programSlots[slotIndex];
    ++slot.runCount;
    // The window becomes a radius: size 9 gives 4, size 100 is cut to 60 and gives 30, and a
    // negative size gives 0, which leaves a single weight.
    const int r = std::max(0, std::min(size, kMaxWindow)) / 2;
    float s = std::fabs(sigma);
    // A sigma near zero would divide by almost nothing, so it is derived from the radius instead:
    // radius 4 gives 4 * 0.33 + 0.01 = 1.33. The added 0.01 keeps it above zero for radius 0.
    if (s < 0.01f)
        s = float(r) * 0.33f + 0.01f;
    s = std::min(s, kMaxSigma);
    std::vector<cl_int> table(size_t(2 * r + 1));
    // The Gaussian is symmetric, so each weight is stored on both sides of the centre at index r.
    // Weights are scaled by 10000 and truncated to integers: with radius 4 and sigma 1.33 the
    // centre is 2999 and the ends are 32.
    for (int l = 0; l <= r; ++l) {
        const auto weight = cl_int(std::exp(-float(l * l) / (2.0f * s * s)) / (std::sqrt(2.0f * float(M_PI)) * s)
                                   * 10000.0f);
        table[size_t(r + l)] = table[size_t(r - l)] = weight;
    }
    cl_int error = CL_SUCCESS;
    // The table is copied into the buffer at creation, so the vector need not outlive the call.
    cl_mem weights = clCreateBuffer(slot.context, CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR,
                                    table.size() * sizeof(cl_int), table.data(), &error);
    if (!weights)
        return error;
    cl_kernel k1 = kernel(state, slot, K_blurGauss1, &error);
    cl_kernel k2 = k1 ? kernel(state, slot, K_blurGauss2, &error) : nullptr;
    std::vector<cl_event> events;
    const cl_mem input = source ? source : slot.input0;
    // The steps below run only while k2 exists and error is clear; if a kernel is missing, error
    // already holds the reason and control falls through to the cleanup.
    if (k2)
        error = setArgs(k1, input, slot.input1, r, weights);
    if (k2 && error == CL_SUCCESS)
        error = setArgs(k2, slot.input1, slot.outputImage, r, weights);
    if (k2 && error == CL_SUCCESS)
        error = enqueue(slot.queue, k1, state->workSize, &events);
    if (k2 && error == CL_SUCCESS)
        error = enqueue(slot.queue, k2, state->workSize, &events);
    if (error == CL_SUCCESS && readBack)
        error = finish(state, slot, events, true);
    // Empty after finish, but still filled when nothing was read back or an enqueue failed.
    releaseEvents(events);
    // OpenCL keeps the buffer alive until queued commands that use it have finished, so it can be
    // released even if the passes are still running.
    clReleaseMemObject(weights);
    return error;
}

int KernelRuns::grayToBW(post_state *state, int slotIndex, bool smooth)
{
    if (!valid(state, slotIndex, true, "dual_pass_grayToBW parameter is invalid\n"))
        return ErrInvalidRequest;
    program_slot &slot = state->programSlots[slotIndex];
    // The counter rises on each call, whatever smooth says. The flag is 1 on the slot's first two
    // runs and becomes 0 from the third on if smooth is set; without smooth it stays 1.
    const int iFirst = ++slot.runCount > 2 && smooth ? 0 : 1;
    return runPair(state, slot, K_GrayToBW1, K_GrayToBW2, std::make_tuple(slot.input1, slot.input0, slot.input2, iFirst),
                   std::make_tuple(slot.input1, slot.input2, slot.outputImage));
}

int KernelRuns::blend(post_state *state, int slotIndex, bool threeInputs)
{
    if (!valid(state, slotIndex, true, "single_pass_blend parameter is invalid\n"))
        return ErrInvalidRequest;
    GpuLog::log(state, LogTrace, "run into single_pass_blend\n");
    program_slot &slot = state->programSlots[slotIndex];
    ++slot.runCount;
    cl_int error = CL_SUCCESS;
    cl_kernel k = kernel(state, slot, threeInputs ? K_blend3 : K_blend2, &error);
    if (!k)
        return error;
    // The output image is the last argument in both forms, so its position moves from 2 to 3 with
    // the third input.
    error = threeInputs ? setArgs(k, slot.input0, slot.input1, slot.input2, slot.outputImage)
                        : setArgs(k, slot.input0, slot.input1, slot.outputImage);
    std::vector<cl_event> events;
    if (error == CL_SUCCESS)
        error = enqueue(slot.queue, k, state->workSize, &events);
    // With a single kernel, a failed enqueue leaves no event behind, so there is nothing to
    // release on the error path.
    return error != CL_SUCCESS ? error : finish(state, slot, events, true);
}

int KernelRuns::maskBlend(post_state *state, int slotIndex, float ratio)
{
    if (!valid(state, slotIndex, true, "single_pass_maskBlend parameter is invalid\n"))
        return ErrInvalidRequest;
    GpuLog::log(state, LogTrace, "run into single_pass_maskBlend\n");
    program_slot &slot = state->programSlots[slotIndex];
    ++slot.runCount;
    cl_int error = CL_SUCCESS;
    cl_kernel k = kernel(state, slot, K_mask_smoothing, &error);
    if (!k)
        return error;
    error = setArgs(k, slot.input0, slot.input1, slot.outputImage, ratio);
    std::vector<cl_event> events;
    if (error == CL_SUCCESS)
        error = enqueue(slot.queue, k, state->workSize, &events);
    return error != CL_SUCCESS ? error : finish(state, slot, events, true);
}

// A null mask selects input0. Kernel and read-back are split into bands of rows, with a yield
// before each kernel band, so that one large picture does not occupy the device in a single long
// command.
int KernelRuns::lightWrap(post_state *state, int slotIndex, cl_mem mask, float covX, float covY, float wrap, bool blend)
{
    GpuLog::log(state, LogTrace, "run into single_pass_lightWrap\n");
    if (!valid(state, slotIndex, true, "single_pass_lightWrap parameter is invalid\n"))
        return ErrInvalidLightWrap;
    program_slot &slot = state->programSlots[slotIndex];
    ++slot.runCount;
    // Taken once, after the run count has risen, so the whole run is either paced or not. A paced
    // run sleeps about 1 ms before each of its four stages.
    const bool warm = ImageBinder::warmingUp(slot);
    const auto pace = [warm] {
        if (warm)
            GpuClock::sleepUs(1000);
    };
    pace();
    cl_int error = CL_SUCCESS;
    cl_kernel k = kernel(state, slot, blend ? K_light_wrap_linear_blend : K_light_wrap_linear, &error);
    if (!k)
        return error;
    pace();
    GpuLog::log(state, LogTrace, "run single_pass_lightWrap clSetKernelArg\n");
    error = setArgs(k, mask ? mask : slot.input0, slot.input1, slot.input2, slot.outputImage, covX, covY, wrap);
    if (error != CL_SUCCESS)
        return error;
    pace();
    GpuLog::log(state, LogTrace, "run single_pass_lightWrap mySubClEnqueueNDRangeKernel\n");
    const int w = int(state->workSize.width);
    const int h = int(state->workSize.height);
    // Rejected before the band height is worked out from the width.
    if (w == 0)
        return ErrInvalidRequest;
    const int band = ImageBinder::bandRows(w);
    for (int y = 0; y < h && error == CL_SUCCESS; y += band) {
        std::this_thread::yield();
        // The global offset makes the kernel see real image rows in each band. With 1080 rows and
        // a band of 500, the bands start at 0, 500 and 1000 and hold 500, 500 and 80 rows.
        const size_t offset[2] = {0, size_t(y)};
        const size_t global[2] = {size_t(w), size_t(std::min(band, h - y))};
        error = clEnqueueNDRangeKernel(slot.queue, k, 2, offset, global, nullptr, 0, nullptr, nullptr);
    }
    if (error != CL_SUCCESS)
        return error;
    pace();
    GpuLog::log(state, LogTrace, "run single_pass_lightWrap clEnqueueReadImage\n");
    const int n = slot.outChannels;
    if (!slot.output || n <= 0)
        return ErrInvalidRequest;
    // The reads block but name no events, so they count on an in-order queue to follow the kernel
    // bands. Each band lands y * w * n bytes into the output: for width 1920, 4 channels and row
    // 100 that is byte 768000.
    for (int y = 0; y < h && error == CL_SUCCESS; y += band) {
        const int rows = std::min(band, h - y);
        const size_t origin[3] = {0, size_t(y), 0};
        const size_t region[3] = {size_t(w), size_t(rows), 1};
        error = clEnqueueReadImage(slot.queue, slot.outputImage, CL_TRUE, origin, region, size_t(w) * size_t(n), 0,
                                   slot.output + size_t(y) * size_t(w) * size_t(n), 0, nullptr, nullptr);
    }
    if (error != CL_SUCCESS)
        return error;
    GpuLog::log(state, LogTrace, "%s use time %.3f ms\n", "clEnqueueReadImage", SlotSetup::millisecondsSinceMark());
    SlotSetup::mark();
    // The blocking reads have already waited for the work, so no event is passed: the polling
    // model merely flushes, while the sleeping one still takes its 2 ms.
    applyModel(state, slot.queue, nullptr);
    countFrame(state, slot);
    return CL_SUCCESS;
}

// Runs six kernels in a row, each reading what the one before wrote. Without readBack it returns
// as soon as they are enqueued.
int KernelRuns::maskChain(post_state *state, int slotIndex, bool readBack)
{
    if (!valid(state, slotIndex, readBack, "myPp6 parameter is invalid\n"))
        return ErrInvalidRequest;
    program_slot &slot = state->programSlots[slotIndex];
    ++slot.runCount;
    std::vector<cl_event> events;
    cl_int error = CL_SUCCESS;
    for (int i = 1; i <= 6 && error == CL_SUCCESS; ++i) {
        // Relies on the six chain ids being consecutive in KernelId.
        cl_kernel k = kernel(state, slot, KernelId(K_cl_p1 + i - 1), &error);
        if (!k)
            break;
        // Stage 1 reads input0 and stage 6 writes the output image; between them the five chain
        // images pass the data on. Stage 3, for example, reads chainImages[1] and writes
        // chainImages[2]. chainSize is indexed by the stage number itself, from 1 to 6.
        const cl_mem in = i == 1 ? slot.input0 : state->chainImages[i - 2];
        const cl_mem out = i <= 5 ? state->chainImages[i - 1] : slot.outputImage;
        error = setArgs(k, in, out);
        if (error == CL_SUCCESS)
            error = enqueue(slot.queue, k, state->chainSize[i], &events);
    }
    // Stages enqueued before a failure still run; only their events are given up here.
    if (error != CL_SUCCESS || !readBack) {
        releaseEvents(events);
        return error;
    }
    return finish(state, slot, events, true);
}

} // namespace VYOAICL
