#pragma once

#include "CCameraDelegate.h"

class CCameraCapture;
class QThread;

// The delegate of a local video device or an "rtsp:"/"rtsps:" stream: a
// CCameraCapture that receives frames on a thread of its own, read once a
// tick. Without a frame the camera placeholder goes to the engine flagged as
// a placeholder; a stalled device shows the camera-occupied picture.
class CLocalCamera : public CCameraDelegate
{
    Q_OBJECT

public:
    // parent is not used: the camera source owns the delegate.
    CLocalCamera(int sceneId, int channelId, QString name, const unsigned &fps, unsigned width, unsigned height,
                 QObject *parent = nullptr);
    // Leaves the device and leaves dark grey in the channel.
    ~CLocalCamera() override;

    bool sendFrame() override;
    bool getImg(QImage &out) override;
    bool startCapture() override;
    bool stopCapture() override;
    bool open() override;
    bool close() override;
    bool reopen() override;
    bool changeResolutionFps(int fps, int width, int height) override;
    void changeOutput(int width, int height) override;

private:
    const int m_sceneId;
    const int m_channelId;
    const unsigned m_fps;
    const unsigned m_width;
    const unsigned m_height;
    const QString m_name;
    QThread *m_thread;
    CCameraCapture *m_capture;
    bool m_threadStarted = false;
};
