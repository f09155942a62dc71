#include "DezareVedAzi.h"

#include "DezareKit.h"

extern "C" {

int KitInitialize(int, SkizzeArrivalCallback arrival)
{
    return DezareKit::instance().initialize(arrival);
}

void KitCleanup()
{
    DezareKit::instance().cleanup();
}

int RegisterDeviceRemovedNotify(SkizzeDevice device, SkizzeRemovalCallback removal)
{
    return DezareKit::instance().setRemoval(device, removal) ? 0 : -1;
}

int RegisterDeviceDataReceivedNotify(SkizzeDevice device, SkizzeDataCallback data)
{
    return DezareKit::instance().setData(device, data) ? 0 : -1;
}

int GetHidDevicePath(SkizzeDevice device, char *path, int length)
{
    return DezareKit::instance().path(device, path, length) ? 0 : -1;
}

int EnableHidRawData(SkizzeDevice device, int index, bool enable)
{
    return DezareKit::instance().enableRawData(device, index, enable) ? 0 : -1;
}
}
