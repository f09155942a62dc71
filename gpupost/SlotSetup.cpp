/*
 * Brings a program slot from empty to ready and takes it down again. init finds the program kind
 * from the path, then obtains device, context, queue and program, reusing what an earlier set-up
 * left in the process-wide SharedSetup. A program comes from there, from the cache file or from
 * its source text, in that order. Slots borrow device, context and queue from their object, which
 * may in turn borrow them from the shared set or from an adopting caller. The release functions
 * therefore compare handles to find out who owns them, and slots must be released before the
 * object's own handles.
 */
#include "SlotSetup.h"

#include "BinaryFile.h"
#include "ClDeviceChoice.h"
#include "ClErrors.h"
#include "GpuClock.h"
#include "GpuLog.h"
#include "ProgramCache.h"
#include "gpupost.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace VYOAICL {

namespace {

constexpr int kSetupLockWaitMs = 2000;
constexpr int kTimedSetups = 3;

// What the first successful set-up of the process leaves for every later one.
struct SharedSetup
{
    // The index -1 matches no object, since init raises negative indexes to 0 first. Until a
    // set-up has filled this record, its null handles are not handed out.
    int platformIndex = -1;
    int deviceIndex = -1;
    cl_device_id device = nullptr;
    cl_context context = nullptr;
    cl_program programs[kProgramKinds] = {};
    // Counts set-ups when they start, including those that fail later. It is atomic because init
    // raises it before taking the lock.
    std::atomic<int> setups{0};
    std::timed_mutex lock;
    std::atomic<int64_t> markUs{0};
};

SharedSetup &shared()
{
    static SharedSetup s;
    return s;
}

bool contextHolds(cl_context context, cl_device_id device)
{
    // The first query gives the size in bytes, which divided by the handle size is the number of
    // devices.
    size_t size = 0;
    if (clGetContextInfo(context, CL_CONTEXT_DEVICES, 0, nullptr, &size) != CL_SUCCESS)
        return false;
    std::vector<cl_device_id> devices(size / sizeof(cl_device_id));
    if (clGetContextInfo(context, CL_CONTEXT_DEVICES, size, devices.data(), nullptr) != CL_SUCCESS)
        return false;
    for (cl_device_id held : devices) {
        if (held == device)
            return true;
    }
    return false;
}

cl_int makeDeviceContextQueue(post_state *state, program_slot &slot, int count)
{
    cl_int error = CL_SUCCESS;
    // Each handle is made when the object lacks it and then copied into the slot without a retain.
    // A second slot of the same object thus gets the same device, context and queue.
    if (!state->device) {
        state->device = ClDeviceChoice::choose(state, state->platformIndex, state->deviceIndex, &error);
        if (!state->device)
            return error;
    }
    slot.device = state->device;
    if (!state->context) {
        GpuLog::log(state, LogProgress, "%dth clCreateContext!\n", count);
        state->context = clCreateContext(nullptr, 1, &state->device, nullptr, nullptr, &error);
        if (!state->context)
            return error;
    }
    slot.context = state->context;
    if (!state->queue) {
        // An adopted context must hold the device the indexes chose.
        if (state->context == state->outsideContext && !contextHolds(state->context, state->device)) {
            GpuLog::log(state, LogError, "The adopted context does not hold the chosen device.\n");
            return CL_INVALID_DEVICE;
        }
        // Profiling has to be asked for here; without it OpenCL refuses to give the start and end
        // times of the queue's events.
        state->queue = clCreateCommandQueue(state->context, state->device, CL_QUEUE_PROFILING_ENABLE, &error);
        if (!state->queue)
            return error;
    }
    slot.queue = state->queue;
    return CL_SUCCESS;
}

cl_program buildFromSource(const post_state *state, program_slot &slot, cl_int *error)
{
    const char *source = slot.source;
    // The null length array tells OpenCL that the text ends at its zero byte, so the slot's
    // sourceLength is not needed.
    cl_program program = clCreateProgramWithSource(slot.context, 1, &source, nullptr, error);
    if (!program)
        return nullptr;
    GpuClock::sleepUs(1000);
    *error = SlotSetup::build(state, program, slot.device, "");
    GpuClock::sleepUs(1000);
    if (*error != CL_SUCCESS) {
        clReleaseProgram(program);
        return nullptr;
    }
    return program;
}

// The slot's program from the cache file when it holds an intact binary of
// this program for this device, else built from the text and cached.
cl_int loadOrBuild(const post_state *state, program_slot &slot, const char *path)
{
    cl_int cacheError = CL_SUCCESS;
    const std::string file = ProgramCache::fileName(path, slot.kind, slot.device, &cacheError);
    // Kept apart from cacheError because an absent file is an ordinary case: it sets cacheError,
    // but has already been logged as a warning.
    bool logCacheError = cacheError != CL_SUCCESS;
    cl_program fromCache = nullptr;
    if (cacheError == CL_SUCCESS) {
        std::vector<unsigned char> binary;
        if (!BinaryFile::exists(file.c_str())) {
            GpuLog::log(state, LogWarning, "No suitable file %s found.\n", file.c_str());
            cacheError = ErrInvalidBinary;
        } else if (!ProgramCache::readBinary(file, &binary)) {
            // cacheError stays CL_SUCCESS here while fromCache stays null. The build step below
            // turns that into CL_INVALID_PROGRAM and falls through to the source text.
            GpuLog::log(state, LogError, "_read_binary_file %s error.\n", file.c_str());
        } else {
            const size_t length = binary.size();
            const unsigned char *bytes = binary.data();
            cl_int status = CL_SUCCESS;
            cl_int error = CL_SUCCESS;
            fromCache = clCreateProgramWithBinary(slot.context, 1, &slot.device, &length, &bytes, &status, &error);
            // status is the result for this one device and error that of the whole call; the
            // device's own result goes first.
            cacheError = status != CL_SUCCESS ? status : error;
            logCacheError = cacheError != CL_SUCCESS;
        }
    }
    if (logCacheError)
        GpuLog::log(state, LogError, "_read_binary_file clCreateProgramWithBinary %s error.\n", file.c_str());
    GpuClock::sleepUs(1000);
    if (cacheError == CL_SUCCESS) {
        // A program created from a binary must still be built before kernels can be made from it.
        cl_int error = fromCache ? SlotSetup::build(state, fromCache, slot.device, "") : CL_INVALID_PROGRAM;
        // A binary of another program builds but lacks this one's kernels.
        if (error == CL_SUCCESS && !ProgramCache::holdsKernels(fromCache, slot.kind))
            error = CL_INVALID_BINARY;
        if (error == CL_SUCCESS) {
            GpuClock::sleepUs(2000);
            slot.program = fromCache;
            return CL_SUCCESS;
        }
        GpuLog::log(state, LogError, "my_cl_build_program error:%d\n", error);
    }
    // The slot has not taken this program over, so its reference is dropped before the source
    // build.
    if (fromCache)
        clReleaseProgram(fromCache);
    cl_int error = CL_SUCCESS;
    slot.program = buildFromSource(state, slot, &error);
    if (!slot.program)
        return error;
    // A failed write costs the next process a build, not this slot its program, so it is logged
    // and the set-up succeeds. "error1" follows a failed cache lookup such as an absent file,
    // "error2" a damaged file or a cached program that was refused.
    const cl_int written = ProgramCache::write(state, slot.program, slot.device, path, slot.kind);
    if (written != CL_SUCCESS) {
        GpuLog::log(state, LogWarning, cacheError == CL_SUCCESS ? "cl_my_write_binaries error2:%d\n"
                                                               : "cl_my_write_binaries error1:%d\n",
                    written);
    }
    return CL_SUCCESS;
}

cl_int checkDevice(const post_state *state, cl_device_id device)
{
    // Starting from CL_FALSE makes a failed query count as no image support.
    cl_bool images = CL_FALSE;
    clGetDeviceInfo(device, CL_DEVICE_IMAGE_SUPPORT, sizeof images, &images, nullptr);
    if (images)
        return CL_SUCCESS;
    GpuLog::log(state, LogError, "No image support on device!\n");
    return ErrInvalidDevice;
}

// OpenCL 1.2 or later: the second word of "OpenCL 1.2 ...".
cl_int checkVersion(cl_device_id device)
{
    const std::string version = ClDeviceChoice::deviceText(device, CL_DEVICE_VERSION);
    const size_t first = version.find_first_not_of(' ');
    if (first == std::string::npos)
        return ErrInvalidDevice;
    const size_t gap = version.find(' ', first);
    if (gap == std::string::npos)
        return CL_SUCCESS;
    const size_t second = version.find_first_not_of(' ', gap);
    if (second == std::string::npos)
        return CL_SUCCESS;
    // For "OpenCL 3.0 X" first is 0, gap is 6 and second is 7, which leaves "3.0". If no blank
    // follows, substr stops at the end of the text.
    const std::string word = version.substr(second, version.find(' ', second) - second);
    // Four characters include the closing zero, so "1.2" equals "1.2" and passes, "1.1" sorts
    // before it and is refused, and "3.0" sorts after it and passes. A text without a second word
    // was accepted above.
    return std::strncmp(word.c_str(), "1.2", 4) < 0 ? ErrInvalidDevice : CL_SUCCESS;
}

cl_int setUpLocked(post_state *state, program_slot &slot, const char *path, int count)
{
    SharedSetup &s = shared();
    const bool sameIndexes = state->platformIndex == s.platformIndex && state->deviceIndex == s.deviceIndex;
    const bool outside = state->outsideContext || state->outsideDevice;
    // Shared handles fit an object that names the same platform and device. One with adopted
    // handles is left out, since its context may be a different one.
    if (sameIndexes && !outside) {
        if (!state->context)
            state->context = s.context;
        if (!state->device)
            state->device = s.device;
        if (!slot.program && s.programs[int(slot.kind)]) {
            slot.program = s.programs[int(slot.kind)];
            // The slot's own reference, which releaseSlot gives back; without it the first release
            // would take the program from the shared table.
            clRetainProgram(slot.program);
        }
    }
    cl_int error = makeDeviceContextQueue(state, slot, count);
    if (error != CL_SUCCESS)
        return error;
    if (count == 1)
        ClDeviceChoice::printInfo(state, slot.device);
    error = checkDevice(state, slot.device);
    if (error != CL_SUCCESS)
        return error;
    if (!slot.program) {
        error = loadOrBuild(state, slot, path);
        if (error != CL_SUCCESS)
            return error;
    }
    // A program made on an adopted context stays the object's: its owner may
    // release the context at any time.
    if (!outside && !s.programs[int(slot.kind)]) {
        s.programs[int(slot.kind)] = slot.program;
        // The table holds a reference of its own, so the program outlives the slot that built it.
        clRetainProgram(slot.program);
        if (!s.context || !s.device) {
            // No retain here: the reference from creating the context passes to the shared set,
            // and releaseAll leaves handles equal to the shared ones alone.
            s.context = slot.context;
            s.device = slot.device;
            s.platformIndex = state->platformIndex;
            s.deviceIndex = state->deviceIndex;
        }
    }
    return CL_SUCCESS;
}

template <typename Handle>
cl_int releaseHandle(Handle &handle, cl_int (*release)(Handle))
{
    if (!handle)
        return CL_SUCCESS;
    const cl_int error = release(handle);
    // Cleared even when the release failed, so a later call does not release the same handle
    // twice.
    handle = nullptr;
    return error;
}

void freeBuffer(unsigned char *&buffer)
{
    // The buffers must come from malloc or its relatives; free accepts null, so an unused buffer
    // needs no test.
    std::free(buffer);
    buffer = nullptr;
}

} // namespace

// The mark is one for the whole process and init moves it too, so the time runs from the latest
// set-up or mark() call on any thread.
double SlotSetup::millisecondsSinceMark() { return double(GpuClock::nowUs() - shared().markUs) / 1000.0; }

void SlotSetup::mark() { shared().markUs = GpuClock::nowUs(); }

cl_int SlotSetup::build(const post_state *state, cl_program program, cl_device_id device, const char *options)
{
    if (!program)
        return CL_INVALID_PROGRAM;
    const cl_int error = clBuildProgram(program, 1, &device, options, nullptr, nullptr);
    if (error == CL_SUCCESS)
        return error;
    // The log's length is known to the driver alone, so it is asked for first. options is printed
    // as text and must not be null; callers without options pass "".
    size_t size = 0;
    clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size);
    std::string text(size, '\0');
    if (size > 0 && clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, size, &text[0], nullptr) == CL_SUCCESS)
        GpuLog::log(state, LogError, "Build log is:\n\n%s\nOptions:\n%s\n\n", text.c_str(), options);
    else
        GpuLog::log(state, LogError, "clBuildProgram error.\n");
    return error;
}

int SlotSetup::init(post_state *state, int slotIndex, const char *programPath)
{
    if (!state || slotIndex < 0 || slotIndex >= kSlotCount)
        return ErrInvalidRequest;
    program_slot &slot = state->programSlots[slotIndex];
    // The queue marks a slot as ready. A repeated call succeeds without looking at the path, so a
    // slot keeps its program kind until it is released.
    if (slot.queue)
        return CL_SUCCESS;
    if (!programPath)
        return ErrInvalidRequest;
    // Timed with a local value, because the shared mark can be moved by a set-up on another
    // thread.
    const int64_t startUs = GpuClock::nowUs();
    mark();
    ProgramKind kind;
    if (!ClPrograms::kindOfPath(programPath, &kind)) {
        GpuLog::log(state, LogTrace, "Init fileName:%s, the name is not compliant.\n", programPath);
        return ErrInvalidRequest;
    }
    slot.kind = kind;
    slot.source = ClPrograms::source(kind);
    slot.sourceLength = 0;
    SharedSetup &s = shared();
    const int count = ++s.setups;
    if (count == 1)
        GpuLog::log(state, LogTrace, "\nvyo-gpupost v%s Init %s(%d):\n", gpupost::GetAiGpuClVer(), programPath, 64);
    slot.runCount = 0;
    // Negative means not chosen and becomes the first entry. This must precede setUpLocked, which
    // compares the indexes with the shared ones.
    if (state->platformIndex < 0)
        state->platformIndex = 0;
    if (state->deviceIndex < 0)
        state->deviceIndex = 0;

    std::unique_lock<std::timed_mutex> lock(s.lock, std::defer_lock);
    lock.try_lock_for(std::chrono::milliseconds(kSetupLockWaitMs));
    cl_int result = setUpLocked(state, slot, programPath, count);
    // unlock() throws when the lock is not held, as after a wait that ran out.
    if (lock.owns_lock())
        lock.unlock();
    if (result == CL_SUCCESS)
        result = checkVersion(slot.device);

    if (result == CL_SUCCESS) {
        GpuLog::log(state, LogProgress, "%dth EroDila _init success.\n", count);
    } else {
        GpuLog::log(state, LogError, "%dth EroDila _init failed.\n", count);
        ClErrors::print(state, result);
        // This clears slot.queue, so a later init starts over instead of taking the slot for
        // ready. The caller gets the set-up's error, not that of the release.
        releaseSlot(state, slotIndex);
    }
    if (count <= kTimedSetups)
        GpuLog::log(state, LogTrace, "%s use time %.3f ms\n", "gpupost::_Init()",
                    double(GpuClock::nowUs() - startUs) / 1000.0);
    return result;
}

cl_int SlotSetup::releaseSlot(post_state *state, int slotIndex)
{
    program_slot &slot = state->programSlots[slotIndex];
    const SharedSetup &s = shared();
    cl_int error = CL_SUCCESS;
    // After the first failure the remaining images keep their handles, so another call can go on
    // with them. The pixel buffers the slot owns are not freed here but in releaseAll.
    cl_mem *images[] = {&slot.input1, &slot.input2, &slot.outputImage, &slot.input0};
    error = releaseHandle(slot.program, clReleaseProgram);
    for (cl_mem *image : images) {
        if (error == CL_SUCCESS)
            error = releaseHandle(*image, clReleaseMemObject);
    }
    if (error == CL_SUCCESS) {
        slot.output = nullptr;
        slot.input = nullptr;
        slot.inWidth = slot.inHeight = slot.inChannels = 0;
        slot.outWidth = slot.outHeight = slot.outChannels = 0;
        std::memset(slot.chainSizes, 0, sizeof slot.chainSizes);
        // A queue equal to the object's is borrowed and merely forgotten below. The same
        // comparison, extended by the shared set, decides about context and device.
        if (slot.queue && slot.queue != state->queue)
            error = clReleaseCommandQueue(slot.queue);
    }
    if (error == CL_SUCCESS && slot.context && slot.context != state->context && slot.context != s.context)
        error = clReleaseContext(slot.context);
    if (error == CL_SUCCESS && slot.device && slot.device != state->device && slot.device != s.device)
        error = clReleaseDevice(slot.device);
    // Cleared after a failure as well, so the slot counts as not set up in any case.
    slot.queue = nullptr;
    slot.context = nullptr;
    slot.device = nullptr;
    ClErrors::print(state, error);
    return error;
}

int SlotSetup::adopt(post_state *state, cl_device_id device, cl_context context)
{
    GpuLog::log(state, LogTrace, "run into _initGpuRes v%s.\n", gpupost::GetAiGpuClVer());
    // Kernels, images and programs belong to the context they were made in, so they go before a
    // different one comes in.
    if ((device && device != state->device) || (context && context != state->context))
        releaseAll(state);
    // Tested again because releaseAll clears both handles: with the same device but a new context,
    // state->device is null by now and the device has to be stored anew. Neither handle is
    // retained; both stay the caller's.
    if (device && device != state->device) {
        state->outsideDevice = device;
        state->device = device;
    }
    if (context && context != state->context) {
        state->outsideContext = context;
        state->context = context;
    }
    return CL_SUCCESS;
}

void SlotSetup::releaseAll(post_state *state)
{
    GpuLog::log(state, LogTrace, "run into _releaseGpuRes.\n");
    for (program_slot &slot : state->programSlots) {
        freeBuffer(slot.retiredBuffer);
        // output may point into the object's own buffer and is cleared before that memory is
        // freed; a buffer of the caller's is left in place.
        if (slot.output == slot.ownBuffer)
            slot.output = nullptr;
        freeBuffer(slot.ownBuffer);
    }
    cl_int error = CL_SUCCESS;
    for (cl_kernel &kernel : state->kernels) {
        if (error == CL_SUCCESS)
            error = releaseHandle(kernel, clReleaseKernel);
    }
    for (cl_mem &image : state->chainImages) {
        if (error == CL_SUCCESS)
            error = releaseHandle(image, clReleaseMemObject);
    }
    // Slots go before the object's queue, context and device. releaseSlot recognises borrowed
    // handles by comparing them with the object's; were those already null, it would release
    // handles that the slot does not own.
    for (int i = 0; i < kSlotCount && error == CL_SUCCESS; ++i)
        error = releaseSlot(state, i);
    // After a failure the object keeps its queue, context and device, which the slots not yet
    // released still refer to.
    if (error != CL_SUCCESS)
        return;
    const SharedSetup &s = shared();
    error = releaseHandle(state->queue, clReleaseCommandQueue);
    if (error == CL_SUCCESS && state->context) {
        // Shared and adopted contexts are just dropped: the first must serve later objects, the
        // second belongs to the caller. The device below follows the same rule.
        if (state->context != s.context && state->context != state->outsideContext)
            error = clReleaseContext(state->context);
        state->context = nullptr;
    }
    if (error == CL_SUCCESS && state->device) {
        if (state->device != s.device && state->device != state->outsideDevice)
            error = clReleaseDevice(state->device);
        state->device = nullptr;
    }
    ClErrors::print(state, error);
}

} // namespace VYOAICL
