#pragma once

#include <QImage>
#include <QMutex>

#include <deque>
#include <limits>

// The frames a source's own thread makes, handed to the canvas tick each
// once, in order. A tick that comes late finds two frames and takes the
// older; the next tick takes the other, so a frame is never lost because two
// of them met between two ticks. At most kept frames wait (kKept unless the
// source makes frames ahead of their time): past that the oldest goes, so a
// source faster than the ticks keeps its delay bounded. Any thread.
class FrameHandOver
{
public:
    static constexpr int kKept = 2;
    // A frame, or a reader's clock, without a time of its own.
    static constexpr qint64 kAnyTime = std::numeric_limits<qint64>::min();
    static constexpr qint64 kNoClock = std::numeric_limits<qint64>::max();
    // A reader that asked for no frame this long is gone.
    static constexpr qint64 kReaderGoneMs = 500;

    explicit FrameHandOver(int kept = kKept);

    // A new frame from the source; one with a media time (dueUs) waits for
    // a reader whose clock stands before it.
    void put(const QImage &frame, qint64 dueUs = kAnyTime);
    // Puts a picture in place of every frame waiting (a placeholder, a
    // picture of the source's state): it is the next taken.
    void replace(const QImage &picture);
    // Into out the oldest frame not yet taken, and true; false, with the
    // frame taken last (null before any), when none waits or the oldest is
    // due after clockUs (the video's clock). Frames from before a jump in
    // time, back or forward, are dropped. dueUs, when given, gets the taken
    // frame's time.
    bool take(QImage &out, qint64 clockUs = kNoClock, qint64 *dueUs = nullptr);
    // Whether the frame due at dueUs waits for a reader that asked for a
    // frame within the last kReaderGoneMs (one that takes frames is there).
    bool awaitsReader(qint64 dueUs);
    // Forgets every frame.
    void clear();

private:
    struct Waiting
    {
        QImage frame;
        qint64 dueUs;
    };

    const size_t m_kept;
    QMutex m_mutex;
    std::deque<Waiting> m_waiting; // oldest first
    QImage m_taken;
    qint64 m_askedAtNs = 0;   // steady clock; 0 before a reader asked
};
