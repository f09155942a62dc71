#pragma once

#include <QString>

// One local video capture device as the capture library lists it.
struct LumetraCamAVDeviceInfo
{
    QString deviceId;     // the device path, every ":" replaced by "_"
    QString deviceName;   // the name the driver reports
    QString unavailable;  // why it cannot be opened; empty when it can
};
