#pragma once

#include "capture/CFileBase.h"

#include <QImage>
#include <QMutex>

#include <atomic>
#include <thread>
#include <vector>

// A camera-like source: while capturing, a thread of its own delivers a new
// 1280x720 picture 30 times a second (a gradient with a moving bar), each
// stamped with its frame number, on the slots of its own clock as a camera
// does: a slot missed while the machine is busy is skipped, not caught up.
// It remembers when each frame was first handed out, which is when the tick
// took it into the engine.
//
// getImg and handedAt run on any thread; the rest on the main thread.
class StampedCameraSource : public CFileBase
{
public:
    StampedCameraSource(int sceneId, int channelId);
    ~StampedCameraSource() override;

    bool startCapture() override;
    bool stopCapture() override;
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
    int m_handedNumber = -1;      // guarded by m_lock
    std::vector<Handed> m_handed; // guarded by m_lock
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};
