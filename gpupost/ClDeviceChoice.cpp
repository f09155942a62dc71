/*
 * Turns a platform index and a device index into an OpenCL device, and answers count and name
 * queries by the same indexes. Lists are fetched anew on each call in two steps, the count first
 * and then the handles, so no list is kept between calls. choose() logs what it finds before it
 * selects, and the name queries copy their text into static buffers that callers don't own. Device
 * handles are released on the way out, apart from the one that choose() returns.
 */
#include "ClDeviceChoice.h"

#include "ClErrors.h"
#include "GpuLog.h"

#include <cstring>

namespace VYOAICL {

namespace {

constexpr size_t kNameBuffer = 256;

void releaseAll(const std::vector<cl_device_id> &devices)
{
    for (cl_device_id device : devices)
        clReleaseDevice(device);
}

void copyName(char *buffer, const std::string &text)
{
    std::memset(buffer, 0, kNameBuffer);
    // Copies at most 255 characters, so the last byte stays zero: a longer name is cut but still
    // terminated.
    std::strncpy(buffer, text.c_str(), kNameBuffer - 1);
}

// Logs every platform and device; the first failing query is the answer.
cl_int listAll(const post_state *state, const std::vector<cl_platform_id> &platforms)
{
    const int count = int(platforms.size());
    for (int i = 0; i < count; ++i) {
        GpuLog::log(state, LogTrace, "platform[%d/%d] name: %s\n", i, count,
                    ClDeviceChoice::platformText(platforms[size_t(i)], CL_PLATFORM_NAME).c_str());
    }
    for (int i = 0; i < count; ++i) {
        std::vector<cl_device_id> devices;
        // One platform whose devices can't be listed ends the listing, and with it choose(),
        // whichever platform was asked for.
        if (const cl_int error = ClDeviceChoice::devices(platforms[size_t(i)], &devices))
            return error;
        for (size_t j = 0; j < devices.size(); ++j) {
            GpuLog::log(state, LogTrace, "platform[%d].device[%d/%d] name: %s\n", i, int(j), int(devices.size()),
                        ClDeviceChoice::deviceText(devices[j], CL_DEVICE_NAME).c_str());
        }
        releaseAll(devices);
    }
    return CL_SUCCESS;
}

} // namespace

cl_int ClDeviceChoice::platforms(std::vector<cl_platform_id> *list)
{
    list->clear();
    cl_uint count = 0;
    cl_int error = clGetPlatformIDs(0, nullptr, &count);
    if (error != CL_SUCCESS)
        return error;
    list->resize(count);
    // A second call with zero entries would fail with CL_INVALID_VALUE, so having no platforms is
    // reported as success with an empty list.
    if (count == 0)
        return CL_SUCCESS;
    error = clGetPlatformIDs(count, list->data(), nullptr);
    if (error != CL_SUCCESS)
        list->clear();
    return error;
}

cl_int ClDeviceChoice::devices(cl_platform_id platform, std::vector<cl_device_id> *list)
{
    list->clear();
    cl_device_type type = CL_DEVICE_TYPE_GPU;
    cl_uint count = 0;
    cl_int error = clGetDeviceIDs(platform, type, 0, nullptr, &count);
    // Having no GPU is not an error yet: the count is asked again for all device types. type
    // remembers which query succeeded, so that the second call below matches the count.
    if (error == CL_DEVICE_NOT_FOUND || (error == CL_SUCCESS && count == 0)) {
        type = CL_DEVICE_TYPE_ALL;
        error = clGetDeviceIDs(platform, type, 0, nullptr, &count);
    }
    if (error != CL_SUCCESS)
        return error;
    list->resize(count);
    error = clGetDeviceIDs(platform, type, count, list->data(), nullptr);
    if (error != CL_SUCCESS)
        list->clear();
    return error;
}

std::string ClDeviceChoice::deviceText(cl_device_id device, cl_device_info what)
{
    size_t size = 0;
    if (clGetDeviceInfo(device, what, 0, nullptr, &size) != CL_SUCCESS || size == 0)
        return {};
    std::string text(size, '\0');
    if (clGetDeviceInfo(device, what, size, &text[0], nullptr) != CL_SUCCESS)
        return {};
    // The reported size counts the closing zero, so "PoCL" arrives as 5 bytes and is cut to 4.
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string ClDeviceChoice::platformText(cl_platform_id platform, cl_platform_info what)
{
    size_t size = 0;
    if (clGetPlatformInfo(platform, what, 0, nullptr, &size) != CL_SUCCESS || size == 0)
        return {};
    std::string text(size, '\0');
    if (clGetPlatformInfo(platform, what, size, &text[0], nullptr) != CL_SUCCESS)
        return {};
    text.resize(std::strlen(text.c_str()));
    return text;
}

cl_device_id ClDeviceChoice::choose(const post_state *state, int platformIndex, int deviceIndex, cl_int *error)
{
    std::vector<cl_platform_id> list;
    *error = platforms(&list);
    if (*error == CL_SUCCESS)
        *error = listAll(state, list);
    if (*error != CL_SUCCESS)
        return nullptr;
    const int count = int(list.size());
    // Also taken when there are no platforms at all, as index 0 is then already too high.
    if (platformIndex >= count) {
        GpuLog::log(state, LogError, "Invalid platform index provided for cl_util_get_device()\n");
        *error = ErrIndexOutOfRange;
        return nullptr;
    }
    std::vector<cl_device_id> devices;
    ClDeviceChoice::devices(list[size_t(platformIndex)], &devices);
    if (devices.empty() && count > 1) {
        const int first = platformIndex;
        // Wraps round: with three platforms and index 2, platform 0 is tried and then 1. With only
        // two, a second step would lead back to the start, hence the check for 3 below.
        int next = (platformIndex + 1) % count;
        ClDeviceChoice::devices(list[size_t(next)], &devices);
        if (devices.empty() && count >= 3) {
            next = (next + 1) % count;
            ClDeviceChoice::devices(list[size_t(next)], &devices);
        }
        // Logged before the index is reset, so that the line shows the device first asked for.
        GpuLog::log(state, LogProgress, "platform[%d].device[%d] absent, use platform[%d].device[%d].\n", first,
                    deviceIndex, next, 0);
        platformIndex = next;
        deviceIndex = 0;
    }
    cl_device_id chosen = nullptr;
    // Each handle is either kept as chosen, for the caller to release, or released here. A device
    // index outside the list keeps none.
    for (int i = 0; i < int(devices.size()); ++i) {
        if (i == deviceIndex)
            chosen = devices[size_t(i)];
        else
            clReleaseDevice(devices[size_t(i)]);
    }
    if (!chosen) {
        GpuLog::log(state, LogError, "Invalid device index provided for cl_util_get_device().\n");
        *error = ErrIndexOutOfRange;
        return nullptr;
    }
    GpuLog::log(state, LogProgress, "\nselected platform[%d].device[%d]\n", platformIndex, deviceIndex);
    return chosen;
}

void ClDeviceChoice::printInfo(const post_state *state, cl_device_id device)
{
    cl_platform_id platform = nullptr;
    clGetDeviceInfo(device, CL_DEVICE_PLATFORM, sizeof platform, &platform, nullptr);
    // The temporary strings live until the call ends, so their c_str() pointers stay valid while
    // it formats.
    GpuLog::log(state, LogTrace, "Selected platform: %s, device: %s\n",
                platform ? platformText(platform, CL_PLATFORM_NAME).c_str() : "",
                deviceText(device, CL_DEVICE_NAME).c_str());
    GpuLog::log(state, LogTrace, "CL_DEVICE_OPENCL_C_VERSION: %s\n\n",
                deviceText(device, CL_DEVICE_OPENCL_C_VERSION).c_str());
}

int ClDeviceChoice::platformCount()
{
    cl_uint count = 0;
    return clGetPlatformIDs(0, nullptr, &count) == CL_SUCCESS ? int(count) : -1;
}

// Null means a bad index, an empty string a failed query. The text sits in one static buffer that
// the next call overwrites, so a caller copies it to keep it and must not free it.
char *ClDeviceChoice::platformName(int platformIndex)
{
    static char buffer[kNameBuffer];
    if (platformIndex < 0)
        return nullptr;
    std::memset(buffer, 0, sizeof buffer);
    std::vector<cl_platform_id> list;
    if (platforms(&list) != CL_SUCCESS)
        return buffer;
    if (platformIndex >= int(list.size()))
        return nullptr;
    copyName(buffer, platformText(list[size_t(platformIndex)], CL_PLATFORM_NAME));
    return buffer;
}

int ClDeviceChoice::deviceCount(int platformIndex)
{
    std::vector<cl_platform_id> list;
    if (platformIndex < 0 || platforms(&list) != CL_SUCCESS || platformIndex >= int(list.size()))
        return -1;
    std::vector<cl_device_id> found;
    if (devices(list[size_t(platformIndex)], &found) != CL_SUCCESS)
        return -1;
    releaseAll(found);
    // Releasing the handles leaves the vector's entries in place, so its size still holds.
    return int(found.size());
}

// A bad platform index or a negative device index gives null, but a device index past the end
// gives an empty string.
char *ClDeviceChoice::deviceName(int platformIndex, int deviceIndex)
{
    static char buffer[kNameBuffer];
    std::vector<cl_platform_id> list;
    if (platformIndex < 0 || deviceIndex < 0 || platforms(&list) != CL_SUCCESS || platformIndex >= int(list.size()))
        return nullptr;
    std::memset(buffer, 0, sizeof buffer);
    std::vector<cl_device_id> found;
    if (devices(list[size_t(platformIndex)], &found) == CL_SUCCESS && deviceIndex < int(found.size()))
        copyName(buffer, deviceText(found[size_t(deviceIndex)], CL_DEVICE_NAME));
    releaseAll(found);
    return buffer;
}

} // namespace VYOAICL
