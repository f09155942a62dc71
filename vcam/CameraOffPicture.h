#pragma once

#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// What the camera shows while the studio sends nothing: a camera struck
// through and the studio's name on a dark ground, drawn for the frame size.
class CameraOffPicture
{
public:
    static QImage picture(const QSize &size);
    // The picture as one frame in format; empty when it cannot be made (a
    // width that is no multiple of 4, an odd height).
    static QByteArray frame(const QSize &size, VirtualCamFrameConverter::OutputFormat format);
};
