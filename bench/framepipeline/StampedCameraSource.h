#pragma once

#include "capture/CFileBase.h"
#include "capture/FrameHandOver.h"

#include <QImage>
#include <QMutex>

#include <atomic>
#include <thread>
#include <vector>

// A camera-like source: while capturing, a thread of its own delivers a new
// 1280x720 picture 30 times a second (a gradient with a moving bar), each
// stamped with its frame number, on the slots of its own clock as a camera
// does: a slot missed while the machine is busy is skipped, not caught up.
// As the studio's camera capture, it keeps the frames the tick has not taken
// yet, and the tick takes each once, in order. It remembers when each frame
// was handed out, which is when the tick took it into the engine.
//
// sendSingleImage runs on the canvas's refresh thread; getImg and handedAt on
// any thread; the rest on the main thread.
class StampedCameraSource : public CFileBase
{
public:
    StampedCameraSource(int sceneId, int channelId);
    ~StampedCameraSource() override;

    bool startCapture() override;
    bool stopCapture() override;
    bool sendSingleImage() override;
    // The newest frame, for the thumbnails; the tick's are not taken.
    bool getImg(QImage &out) override;

    // When the frame of that stamp was first handed out, on the pipeline
    // clock; -1 when it was not, or too long ago.
    qint64 handedAt(int stamp) const;
    // The frames made since the first capture started.
    int made() const;

private:
    struct Handed
    {
        int stamp = -1;
        qint64 at = -1;
    };

    void deliver();

    const QImage m_base;
    mutable QMutex m_lock;
    QImage m_newest;              // guarded by m_lock
    int m_newestNumber = -1;      // guarded by m_lock
    FrameHandOver m_handOver;
    std::vector<Handed> m_handed; // guarded by m_lock
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};
