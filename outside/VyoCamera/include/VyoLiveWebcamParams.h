#pragma once

#include <QByteArray>

// What a VyoLiveWebcam opens and how it delivers frames.
struct VyoLiveWebcamParams
{
    // A V4L2 node ("/dev/video0", or its device-list id), an "rtsp:"/"rtsps:"
    // address, "synthetic:<name>" for a test pattern without hardware, or
    // "file-camera" for the file or pattern OCUVI_FILE_CAMERA names.
    QByteArray deviceName;
    int width = 1280;
    int height = 720;
    int fps = 30;
    // Flips every delivered frame horizontally (a selfie view).
    bool mirrored = true;
    // Upper bound of packets read ahead of decoding.
    int queueFrames = 2;
    // How long a stream's open or read may wait for the server before the
    // camera counts as failed.
    int streamPatienceMs = 10000;
    // Not supported; logged once and ignored.
    bool hardwareDecode = true;
    // Multiplies the delivered frame size.
    double scale = 0.5;
};
