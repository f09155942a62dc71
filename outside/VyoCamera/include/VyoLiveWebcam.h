#pragma once

#include "VyoLiveWebcamParams.h"

#include <QImage>
#include <QObject>

#include <memory>

class CameraWorker;

// One open camera: a V4L2 device, an RTSP stream, a video file or a synthetic
// test pattern.
// The device is opened and read on a thread of its own, started by the
// constructor; the destructor stops and joins it, so it must not run on that
// thread (receivers that delete the camera connect with a queued connection).
class VyoLiveWebcam : public QObject
{
    Q_OBJECT

public:
    explicit VyoLiveWebcam(const VyoLiveWebcamParams &params, QObject *parent = nullptr);
    ~VyoLiveWebcam() override;

    // The size of the channel showing this camera; frames larger than it are
    // scaled down to fit. 0 or negative lifts the bound. Any thread.
    void changeChannelOutput(int width, int height);
    QByteArray deviceName() const;

signals:
    // One complete frame (Format_RGB888 or Format_RGB32, never null), emitted
    // on the device thread.
    void imageReady(const QImage &image);
    // The device could not be opened or stopped with an error; once per
    // failure, on the device thread.
    void failed();

private:
    std::unique_ptr<CameraWorker> m_worker;
};
