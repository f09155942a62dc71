#pragma once

#include <QMetaType>
#include <QString>

// One video capture device as the device list reports it.
struct VyoAVDeviceInfo
{
    // The device node with every ":" replaced by "_" (e.g. "/dev/video0"), so
    // callers may use it as a key where ":" separates fields.
    QString deviceId;
    // The card name the driver reports; "Camera <node>" when it reports none.
    QString deviceName;
    // Why the device cannot be opened, for the presenter; empty when it can.
    QString unavailable;
};

Q_DECLARE_METATYPE(VyoAVDeviceInfo)
