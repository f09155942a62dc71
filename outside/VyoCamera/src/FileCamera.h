#pragma once

#include "VyoAVDeviceInfo.h"

#include <QByteArray>
#include <QSize>

#include <memory>

class CameraSource;

// The camera a video file or a generated pattern makes, for machines without
// a camera device: OCUVI_FILE_CAMERA names a file (played in a loop) or the
// keyword "pattern". Off unless named. The file is only ever opened for
// reading.
class FileCamera
{
public:
    // Its device name in the device list and in VyoLiveWebcamParams: the path
    // stays in the variable, so a scenario never names a file to open.
    static const QByteArray kDeviceName;

    static bool isNamed();
    // The device-list entry; a file that cannot be a camera is listed with
    // the reason in `unavailable`. Opens the file to check it.
    static VyoAVDeviceInfo listed();
    // The source the device thread opens; what the variable names now.
    static std::unique_ptr<CameraSource> makeSource(QSize size, int fps);

    FileCamera() = delete;
};
