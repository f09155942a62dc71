#pragma once

#include <QImage>
#include <QMutex>

#include <deque>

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

    explicit FrameHandOver(int kept = kKept);

    // A new frame from the source.
    void put(const QImage &frame);
    // Puts a picture in place of every frame waiting (a placeholder, a
    // picture of the source's state): it is the next taken.
    void replace(const QImage &picture);
    // Into out the oldest frame not yet taken, and true; false, with the
    // frame taken last (null before any), when none waits.
    bool take(QImage &out);
    // Forgets every frame.
    void clear();

private:
    const size_t m_kept;
    QMutex m_mutex;
    std::deque<QImage> m_waiting; // oldest first
    QImage m_taken;
};
