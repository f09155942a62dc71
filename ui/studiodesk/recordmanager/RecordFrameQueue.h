#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <memory>

class SharedNv12Frame;

// The frames of the recorded scene on their way to the recorder: appended on
// the controller's ticks, taken by the feeder thread, oldest first. The queue
// holds at most a bound of frames (two seconds of them); a full queue drops
// its oldest frame, so the order is kept and memory stays bounded while the
// encoder lags. The recorder repeats a frame where one is missing, so drops
// cost smoothness, not timing. A frame that comes with the scene's NV12
// frame waits as that alone: only the first picture of a piece travels
// beside it, for the recorder's report of its first frame. Every member may
// be called from any thread.
class RecordFrameQueue
{
public:
    RecordFrameQueue() = default;
    Q_DISABLE_COPY(RecordFrameQueue)

    // The mutex also guards the feeder's stop flag; it is held only for
    // constant-time list operations.
    QMutex &mutex() { return m_mutex; }

    // Sets the bound for the next frames; at least one frame.
    void setCapacity(int frames);
    int capacity() const;

    // Appends and wakes every waiting feeder; madeMs is when the frame was
    // made, on the recorder's audio clock (-1: unknown); nv12 the scene's
    // own conversion of it, or null, in which case the picture is let go
    // unless the piece has none on its way yet. A full queue first drops
    // its oldest frame (handing its picture to the next when that is the
    // piece's one); the first drop of a burst is logged.
    void append(const QImage &frame, qint64 madeMs = -1, std::shared_ptr<const SharedNv12Frame> nv12 = {});
    // Takes the oldest frame and its time into `frame` (null for one that
    // waited as its NV12 frame alone) and `madeMs`, and its NV12 frame into
    // `nv12` when given; waits while the queue is empty and
    // `stop` is clear. False, with nothing taken, once `stop` is set.
    bool waitTake(const std::atomic<bool> &stop, QImage &frame, qint64 &madeMs,
                  std::shared_ptr<const SharedNv12Frame> *nv12 = nullptr);
    void wakeAll();
    // Empties the queue and refuses frames until open(): a frame tick still
    // on its way after a stop must not slip into the next piece.
    void close();
    // Takes frames for a new piece, whose first picture travels again.
    void open();

    int size() const;
    // Frames dropped since the last resetCounters().
    int droppedFrames() const;
    // The most frames ever held at once since the last resetCounters().
    int peakDepth() const;
    void resetCounters();

private:
    mutable QMutex m_mutex;
    QWaitCondition m_condition;
    struct Entry
    {
        QImage frame;
        qint64 madeMs;
        std::shared_ptr<const SharedNv12Frame> nv12;
    };
    // Whether the piece's first picture is on its way: taken, or waiting;
    // called with m_mutex held.
    bool pictureOnItsWay() const;

    QList<Entry> m_frames;
    bool m_pictureTaken = false;   // since open()
    int m_capacity = 60;
    int m_dropped = 0;
    int m_peakDepth = 0;
    bool m_closed = false;
    // Whether the last append dropped a frame: a burst is logged once.
    bool m_inDropBurst = false;
};
