#pragma once

#include <hidapi.h>

#include <functional>

// The hidapi calls VyoHidDevice makes, as a table: system() calls libhidapi
// (hidraw back end); a test hands in a table that replays a recorded device.
// Every entry may be called from any thread the caller uses.
struct VyoHidApi
{
    std::function<int()> init;
    std::function<hid_device_info *(unsigned short, unsigned short)> enumerate;
    std::function<void(hid_device_info *)> freeEnumeration;
    std::function<hid_device *(unsigned short, unsigned short, const wchar_t *)> open;
    std::function<hid_device *(const char *)> openPath;
    std::function<void(hid_device *)> close;
    std::function<int(hid_device *, const unsigned char *, size_t)> write;
    std::function<int(hid_device *, unsigned char *, size_t, int)> readTimeout;
    std::function<int(hid_device *, const unsigned char *, size_t)> sendFeatureReport;
    std::function<int(hid_device *, unsigned char *, size_t)> getFeatureReport;
    std::function<int(hid_device *, wchar_t *, size_t)> serialNumberString;
    std::function<int(hid_device *, wchar_t *, size_t)> manufacturerString;
    std::function<int(hid_device *, wchar_t *, size_t)> productString;

    static const VyoHidApi &system();
};
