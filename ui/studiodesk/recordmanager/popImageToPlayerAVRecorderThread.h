#pragma once

#include <QImage>
#include <QThread>

#include <atomic>
#include <memory>

class RecordFrameQueue;
class SharedNv12Frame;

// The last hand-off before the encoder: takes the frames out of the
// controller's queue, oldest first, and hands each over through a blocking
// queued signal, so it waits until the recorder holds the frame. One feeder
// lives for one recording piece or push; it deletes itself when its loop ends.
class popImageToPlayerAVRecorderThread : public QThread
{
    Q_OBJECT

public:
    // The queue is the controller's; it outlives the feeder.
    explicit popImageToPlayerAVRecorderThread(RecordFrameQueue &queue);
    ~popImageToPlayerAVRecorderThread() override;

    // Any thread. Sets the stop flag under the queue's mutex; the caller
    // wakes the queue's waiters when the feeder must notice at once.
    void requestStop();
    bool isStopRequested() const;

signals:
    // Emitted on the feeder thread for every frame taken, with when it was
    // made on the recorder's audio clock (-1: unknown), and the scene's NV12
    // frame of it, or null.
    void signal_updateSrcImage(QImage &frame, qint64 madeMs, const std::shared_ptr<const SharedNv12Frame> &nv12);
    // Emitted on the feeder thread once its loop has ended.
    void signal_thread_quit();

protected:
    // The feeder thread.
    void run() override;

private:
    RecordFrameQueue &m_queue;
    // Written under the queue's mutex, read without it at the top of a pass.
    std::atomic<bool> m_bStopRequested{false};
};
