#pragma once

#include "CameraSource.h"
#include "StopSignal.h"
#include "VyoLiveWebcamParams.h"

#include <QImage>
#include <QSize>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// The device thread of one VyoLiveWebcam: opens the source, reads it frame by
// frame and hands every frame, sized and mirrored as asked, to the frame sink.
// Destruction interrupts the source and joins the thread.
class CameraWorker
{
public:
    using FrameSink = std::function<void(const QImage &)>;
    using FailureSink = std::function<void()>;
    using ReceiverCheck = std::function<bool()>;

    // `failureHeard` tells whether anyone listens for failures yet.
    CameraWorker(const VyoLiveWebcamParams &params, FrameSink frameSink, FailureSink failureSink,
                 ReceiverCheck failureHeard);
    ~CameraWorker();
    CameraWorker(const CameraWorker &) = delete;
    CameraWorker &operator=(const CameraWorker &) = delete;

    void start();
    void changeChannelOutput(int width, int height);
    QByteArray deviceName() const;

private:
    void run();
    void reportFailure();
    FrameRequest nextRequest() const;

    const VyoLiveWebcamParams m_params;
    const FrameSink m_frameSink;
    const FailureSink m_failureSink;
    const ReceiverCheck m_failureHeard;
    std::unique_ptr<CameraSource> m_source;
    QThread *m_thread = nullptr;
    StopSignal m_stop;
    std::atomic<quint64> m_channelOutput{0}; // width << 32 | height
};
