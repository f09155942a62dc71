#pragma once

#include <CL/cl.h>

#include <string>
#include <vector>

// Platform and device choice by indexes, and the static queries. A platform's
// devices are its GPUs; a platform without a GPU offers its other devices
// instead (PoCL's CPU device on machines without a GPU). Any thread.
namespace VYOAICL {

struct post_state;

class ClDeviceChoice
{
public:
    // cl_util_get_device: the chosen device, or null with *error set.
    static cl_device_id choose(const post_state *state, int platformIndex, int deviceIndex, cl_int *error);
    // print_device_info
    static void printInfo(const post_state *state, cl_device_id device);

    static cl_int platforms(std::vector<cl_platform_id> *list);
    static cl_int devices(cl_platform_id platform, std::vector<cl_device_id> *list);
    static std::string deviceText(cl_device_id device, cl_device_info what);
    static std::string platformText(cl_platform_id platform, cl_platform_info what);

    // GetPlatformCount, GetPlatformName, GetDeviceCount, GetDeviceName
    static int platformCount();
    static char *platformName(int platformIndex);
    static int deviceCount(int platformIndex);
    static char *deviceName(int platformIndex, int deviceIndex);
};

} // namespace VYOAICL
