/*
 * Prepares a program slot for one run: picks the result memory, makes the OpenCL images and queues
 * the upload of the inputs. Each binder compares the requested shape with the one the slot
 * remembers and keeps images and buffer while they match. The uploads do not block, so the input
 * memory must last until the slot's queue has been finished. Keep a slot with one binder: they
 * remember the shape in different fields, and the size of the slot's own buffer is not stored.
 */
#include "ImageBinder.h"

#include "GpuClock.h"
#include "GpuLog.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace VYOAICL {

namespace {

constexpr int64_t kWarmUpPauseUs = 200000;
constexpr int kWarmUpBinds = 3;
constexpr int kBandPixels = 122880;
constexpr int kMinBandRows = 32;

constexpr cl_mem_flags kKernelReadsHostWrites = CL_MEM_READ_ONLY | CL_MEM_HOST_WRITE_ONLY;
// For images that only pass data from kernel to kernel; the host can neither fill nor read them.
constexpr cl_mem_flags kKernelsOnly = CL_MEM_READ_WRITE | CL_MEM_HOST_NO_ACCESS;
// For outputs that a following kernel may also read, as when the enlarged mask goes on to the blur
// or the light wrap.
constexpr cl_mem_flags kReadWriteHostReads = CL_MEM_READ_WRITE | CL_MEM_HOST_READ_ONLY;
constexpr cl_mem_flags kReadWriteHostWrites = CL_MEM_READ_WRITE | CL_MEM_HOST_WRITE_ONLY;
// A bind4 output cannot be the input of a kernel; only the host reads it.
constexpr cl_mem_flags kKernelWritesHostReads = CL_MEM_WRITE_ONLY | CL_MEM_HOST_READ_ONLY;

cl_mem createImage(cl_context context, cl_mem_flags flags, int w, int h, int n, cl_int *error)
{
    // Kernels see whole numbers from 0 to 255, not fractions. Any n but 4 makes a one-byte image,
    // so n must be 1 or 4 to agree with the upload's row length.
    const cl_image_format format = {cl_channel_order(n == 4 ? CL_RGBA : CL_R), CL_UNSIGNED_INT8};
    // Zeroed because OpenCL wants pitches of 0 when no host memory is given.
    cl_image_desc desc = {};
    desc.image_type = CL_MEM_OBJECT_IMAGE2D;
    desc.image_width = size_t(w);
    desc.image_height = size_t(h);
    return clCreateImage(context, flags, &format, &desc, nullptr, error);
}

void releaseImage(cl_mem &image)
{
    // OpenCL keeps the object until queued commands that use it have ended, so releasing does not
    // need a finished queue.
    if (image)
        clReleaseMemObject(image);
    // The reuse tests take a null handle as a sign that the image must be made.
    image = nullptr;
}

bool isInput(const uchar *buffer, std::initializer_list<const uchar *> inputs)
{
    return std::find(inputs.begin(), inputs.end(), buffer) != inputs.end();
}

// An own buffer that is also an input of this very call stays alive as the
// retired buffer until the next re-bind.
void dropOwnBuffer(program_slot &slot, std::initializer_list<const uchar *> inputs)
{
    if (slot.retiredBuffer && !isInput(slot.retiredBuffer, inputs)) {
        std::free(slot.retiredBuffer);
        slot.retiredBuffer = nullptr;
    }
    if (!slot.ownBuffer)
        return;
    // Otherwise output would point into memory that this function gives up.
    if (slot.output == slot.ownBuffer)
        slot.output = nullptr;
    // Happens when a caller feeds the result of one call into the next with another shape: the
    // upload still has to read it.
    if (isInput(slot.ownBuffer, inputs)) {
        if (slot.retiredBuffer != slot.ownBuffer)
            std::free(slot.retiredBuffer);
        slot.retiredBuffer = slot.ownBuffer;
    } else {
        std::free(slot.ownBuffer);
    }
    slot.ownBuffer = nullptr;
}

// The caller's buffer when one is given, else the slot's own (made when
// missing), handed back through the result pointer.
bool chooseResult(const post_state *state, program_slot &slot, uchar **result, size_t bytes, const char *failure)
{
    // The caller's buffer must hold the given number of bytes. The slot's own buffer, if there is
    // one, is kept for later calls.
    if (result && *result) {
        slot.output = *result;
        return true;
    }
    // An existing buffer is taken to have the right size, so a binder must call dropOwnBuffer()
    // before this whenever the result's byte count changes.
    if (!slot.ownBuffer) {
        slot.ownBuffer = static_cast<uchar *>(std::malloc(bytes));
        if (!slot.ownBuffer) {
            GpuLog::log(state, LogError, "%s", failure);
            slot.output = nullptr;
            return false;
        }
    }
    slot.output = slot.ownBuffer;
    if (result)
        *result = slot.ownBuffer;
    return true;
}

// Widened before multiplying, so the product is not limited to an int.
size_t bytesOf(int w, int h, int n) { return size_t(w) * size_t(h) * size_t(n); }

} // namespace

// Gives bands of roughly equal pixel count: 64 rows at width 1920 and 192 at 640. At 7680 the
// division gives 16, so the minimum of 32 rows applies.
int ImageBinder::bandRows(int width) { return std::max(kMinBandRows, kBandPixels / std::max(1, width)); }

bool ImageBinder::warmingUp(const program_slot &slot) { return slot.warmUpCount < kWarmUpBinds; }

// Splits one upload into bands so that other threads get a turn between them. At 1920 x 1080 that
// is 16 bands of 64 rows and a last one of 56. On an error the remaining bands are not sent, but
// those already queued still read from data.
cl_int ImageBinder::uploadBands(cl_command_queue queue, cl_mem image, const uchar *data, int w, int h, int n)
{
    const int band = bandRows(w);
    for (int y = 0; y < h; y += band) {
        std::this_thread::yield();
        const int rows = std::min(band, h - y);
        const size_t origin[3] = {0, size_t(y), 0};
        const size_t region[3] = {size_t(w), size_t(rows), 1};
        // The row pitch is exactly w * n bytes, so the source must be packed without padding.
        const cl_int error = clEnqueueWriteImage(queue, image, CL_FALSE, origin, region, bytesOf(w, 1, n), 0,
                                                 data + bytesOf(w, y, n), 0, nullptr, nullptr);
        if (error != CL_SUCCESS)
            return error;
    }
    return CL_SUCCESS;
}

bool ImageBinder::bind2(post_state *state, int slotIndex, const uchar *input, uchar **result, int w, int h, int n)
{
    GpuLog::log(state, LogTrace, "run into _bindImage2.\n");
    program_slot &slot = state->programSlots[slotIndex];
    // The handles count as well as the shape: after a failed creation one of them is null, and the
    // next call with the same shape builds the images again.
    const bool reuse = w == slot.inWidth && h == slot.inHeight && n == slot.inChannels && slot.input0
                       && slot.input1 && slot.outputImage;
    if (!reuse) {
        if (slot.inWidth > 0) {
            GpuLog::log(state, LogTrace, "_bindImage2[w:%d h:%d n:%d] to [w:%d h:%d n:%d]\n", slot.inWidth,
                        slot.inHeight, slot.inChannels, w, h, n);
        }
        // Has to run before chooseResult(), which would otherwise hand out the buffer of the old
        // size.
        dropOwnBuffer(slot, {input});
        releaseImage(slot.input0);
        releaseImage(slot.outputImage);
        releaseImage(slot.input1);
        slot.inWidth = slot.outWidth = w;
        slot.inHeight = slot.outHeight = h;
        slot.inChannels = slot.outChannels = n;
    }
    slot.input = const_cast<uchar *>(input);
    if (!chooseResult(state, slot, result, bytesOf(w, h, n), "_bindImage2 malloc failed.\n"))
        return false;
    if (!reuse) {
        cl_int error = CL_SUCCESS;
        // Each image is made only if the one before it succeeded, so testing the last, input1,
        // covers all three.
        slot.input0 = createImage(slot.context, kKernelReadsHostWrites, w, h, n, &error);
        if (slot.input0)
            slot.outputImage = createImage(slot.context, kReadWriteHostReads, w, h, n, &error);
        if (slot.outputImage)
            slot.input1 = createImage(slot.context, kKernelsOnly, w, h, n, &error);
        if (!slot.input1) {
            GpuLog::log(state, LogError, "--- _bindImage2 clCreateImage failed ---\n");
            return false;
        }
    }
    // One work size serves the whole object, so the run must follow before another slot is bound.
    state->workSize = {size_t(w), size_t(h), 1};
    // Null means that the kernels read an image of another slot, as in the blur of an enlarged
    // mask.
    if (input) {
        const size_t origin[3] = {0, 0, 0};
        const size_t region[3] = {size_t(w), size_t(h), 1};
        clEnqueueWriteImage(slot.queue, slot.input0, CL_FALSE, origin, region, bytesOf(w, 1, n), 0, input, 0,
                            nullptr, nullptr);
    }
    return true;
}

bool ImageBinder::bind4(post_state *state, int slotIndex, const uchar *in0, const uchar *in1, const uchar *in2,
                        uchar **result, int w, int h, int n0, int n1)
{
    GpuLog::log(state, LogTrace, "run into _bindImage4 w:%d h:%d n0:%d n1:%d\n", w, h, n0, n1);
    program_slot &slot = state->programSlots[slotIndex];
    const int64_t now = GpuClock::nowUs();
    // A slot's first bind, or one after more than 200 ms without any, begins a new warm-up.
    if (slot.lastBindUs == 0 || now - slot.lastBindUs > kWarmUpPauseUs)
        slot.warmUpCount = 0;
    // Counted before the test, so the first two binds of a warm-up are warm and the third is not.
    ++slot.warmUpCount;
    slot.lastBindUs = now;
    const bool warm = warmingUp(slot);
    if (!slot.context || !slot.queue) {
        GpuLog::log(state, LogError, "_bindImage4 pS->context or pS->queue null.\n");
        return false;
    }
    // Both channel counts matter: n0 shapes the first input, n1 the other two inputs and the
    // result.
    const bool reuse = w == slot.inWidth && h == slot.inHeight && n0 == slot.inChannels && n1 == slot.outChannels
                       && slot.input0 && slot.input1 && slot.input2 && slot.outputImage;
    if (reuse) {
        GpuLog::log(state, LogTrace, "_bindImage4 image_size: %d %d %d\n", int(state->workSize.width),
                    int(state->workSize.height), int(state->workSize.depth));
    } else {
        if (slot.inWidth > 0)
            GpuLog::log(state, LogTrace, "_bindImage4[w:%d h:%d n0:%d n1:%d]\n", w, h, n0, n1);
        dropOwnBuffer(slot, {in0, in1, in2});
        slot.inWidth = slot.outWidth = w;
        slot.inHeight = slot.outHeight = h;
        slot.inChannels = n0;
        slot.outChannels = n1;
    }
    slot.input = const_cast<uchar *>(in0);
    if (!chooseResult(state, slot, result, bytesOf(w, h, n1), "_bindImage4 malloc tmpDataN failed.\n"))
        return false;
    if (!reuse) {
        GpuLog::log(state, LogTrace, "_bindImage4 start clCreateImage image_size: %d %d %d\n",
                    int(state->workSize.width), int(state->workSize.height), int(state->workSize.depth));
        releaseImage(slot.input0);
        releaseImage(slot.input1);
        releaseImage(slot.input2);
        releaseImage(slot.outputImage);
        cl_int error = CL_SUCCESS;
        // Only the first input has n0 channels, which lets a one-channel mask go with four-channel
        // pictures.
        slot.input0 = createImage(slot.context, kKernelReadsHostWrites, w, h, n0, &error);
        const struct
        {
            cl_mem *image;
            cl_mem_flags flags;
        } rest[] = {{&slot.input1, kReadWriteHostWrites},
                    {&slot.input2, kKernelReadsHostWrites},
                    {&slot.outputImage, kKernelWritesHostReads}};
        // The output comes last and the loop stops at the first error, so a null outputImage below
        // also reveals a failure of input1 or input2.
        for (const auto &image : rest) {
            if (!slot.input0 || error != CL_SUCCESS)
                break;
            // A warm bind waits 1 ms before each of these three images and before each upload,
            // which adds about 6 ms with a new shape and three inputs.
            if (warm)
                GpuClock::sleepUs(1000);
            *image.image = createImage(slot.context, image.flags, w, h, n1, &error);
        }
        if (!slot.input0 || !slot.outputImage) {
            GpuLog::log(state, LogError, "--- _bindImage4 clCreateImage failed ---\n");
            return false;
        }
        GpuLog::log(state, LogTrace, "_bindImage4 end clCreateImage.\n");
    }
    state->workSize = {size_t(w), size_t(h), 1};
    const struct
    {
        const uchar *data;
        cl_mem image;
        int channels;
        const char *name;
    } uploads[] = {{in0, slot.input0, n0, "inData0"}, {in1, slot.input1, n1, "inData1"}, {in2, slot.input2, n1, "inData2"}};
    for (const auto &upload : uploads) {
        // Operations with fewer inputs pass null; the image exists all the same but keeps whatever
        // it held.
        if (!upload.data)
            continue;
        if (warm)
            GpuClock::sleepUs(1000);
        const cl_int error = uploadBands(slot.queue, upload.image, upload.data, w, h, upload.channels);
        GpuLog::log(state, LogTrace, "_bindImage4 clEnqueueWriteImage %s, return %d.\n", upload.name, error);
    }
    return true;
}

bool ImageBinder::bind7(post_state *state, int slotIndex, const uchar *input, uchar **result, int w0, int h0, int n0,
                        int w1, int h1)
{
    // The chain starts from this mask, so unlike the other binders this one cannot do without an
    // input.
    if (!input)
        return false;
    GpuLog::log(state, LogTrace, "run into _bindImage7.\n");
    program_slot &slot = state->programSlots[slotIndex];
    const int sizes[5] = {w0, h0, n0, w1, h1};
    // One missing intermediate image is enough to rebuild the whole chain, so a creation that
    // stopped halfway is made good at the next call.
    bool chainReady = true;
    for (cl_mem image : state->chainImages)
        chainReady = chainReady && image;
    const bool reuse = std::equal(sizes, sizes + 5, slot.chainSizes) && slot.input0 && slot.outputImage && chainReady;
    if (!reuse) {
        if (slot.chainSizes[0] > 0) {
            GpuLog::log(state, LogTrace, "_bindImage7[w0:%d h0:%d n0:%d w1:%d h1:%d]\n", w0, h0, n0, w1, h1);
        }
        // The result has one channel, so its size depends on w1 and h1 alone. If only the small
        // mask changes its shape, the buffer and pointers to it stay valid.
        if (w1 != slot.chainSizes[3] || h1 != slot.chainSizes[4])
            dropOwnBuffer(slot, {input});
        const WorkSize small = {size_t(w0), size_t(h0), 1};
        const WorkSize half = {size_t(w1 / 2), size_t(h1 / 2), 1};
        const WorkSize full = {size_t(w1), size_t(h1), 1};
        // Small steps first, then five times the small size, half the final size and the final
        // size. A 160 x 90 mask going to 1920 x 1080 passes through 800 x 450 and 960 x 540. Odd
        // final sides are halved downwards.
        const WorkSize chain[kChainSizes] = {small, small, small, {size_t(5 * w0), size_t(5 * h0), 1}, half, half,
                                             full, full};
        std::copy(chain, chain + kChainSizes, state->chainSize);
        for (cl_mem &image : state->chainImages)
            releaseImage(image);
        releaseImage(slot.input0);
        releaseImage(slot.outputImage);
        std::copy(sizes, sizes + 5, slot.chainSizes);
    }
    // These fields describe the run to others; whether images are reused is decided by chainSizes.
    slot.inWidth = w0;
    slot.inHeight = h0;
    slot.inChannels = n0;
    slot.outWidth = w1;
    slot.outHeight = h1;
    slot.outChannels = 1;
    slot.input = const_cast<uchar *>(input);
    if (!chooseResult(state, slot, result, bytesOf(w1, h1, 1), "_bindImage7 malloc failed.\n"))
        return false;
    // chainReady was read before the releases above, but a changed shape also leaves input0 null,
    // so new images are made in that case too.
    if (!slot.input0 || !slot.outputImage || !chainReady) {
        cl_int error = CL_SUCCESS;
        slot.input0 = createImage(slot.context, kKernelReadsHostWrites, w0, h0, n0, &error);
        if (slot.input0)
            slot.outputImage = createImage(slot.context, kReadWriteHostReads, w1, h1, 1, &error);
        for (int i = 0; i < kChainImages && error == CL_SUCCESS && slot.outputImage; ++i) {
            // Shifted by one because entry 0 is the size of the input, which has its own image:
            // chainImages[0] takes entry 1.
            const WorkSize &size = state->chainSize[i + 1];
            state->chainImages[i] = createImage(slot.context, kKernelsOnly, int(size.width), int(size.height), 1,
                                                &error);
        }
        if (error != CL_SUCCESS || !slot.outputImage) {
            GpuLog::log(state, LogError, "--- _bindImage7 clCreateImage failed ---\n");
            return false;
        }
    }
    const size_t origin[3] = {0, 0, 0};
    const size_t region[3] = {size_t(w0), size_t(h0), 1};
    // Sent in one piece without bands. It returns at once, so the mask must stay in place until
    // the queue is finished.
    clEnqueueWriteImage(slot.queue, slot.input0, CL_FALSE, origin, region, bytesOf(w0, 1, n0), 0, input, 0, nullptr,
                        nullptr);
    return true;
}

} // namespace VYOAICL
