#pragma once

#include <QtGlobal>

#include <functional>

// When the process's frame queue takes a frame, on a steady clock: one frame
// a frame time. A canvas tick's frame that comes less than three quarters of a
// frame after the last write waits until then, so a late tick followed by one
// on time, or ticks queued behind a busy writer, never write a burst; a scene
// switch's frame only fills in while no tick has written for more than a
// frame and a quarter, so the switch page and the canvas together still write
// the rate. Used under the queue owner's lock, but for sleep().
class VirtualCamPacer
{
public:
    enum class Writer { Tick, Filler };
    // Nanoseconds of a steady clock, and a sleep of that many.
    using Clock = std::function<qint64()>;
    using Sleep = std::function<void(qint64 ns)>;

    static constexpr qint64 kSkip = -1;

    // The steady clock and a thread sleep.
    VirtualCamPacer();
    VirtualCamPacer(Clock now, Sleep sleep);

    // The nanoseconds the writer's frame waits before it is written, 0 when
    // it is due, kSkip when it is left out. A rate of 0 or less counts as 15.
    qint64 waitBeforeWrite(Writer writer, int fps) const;
    // Any thread, without the lock.
    void sleep(qint64 ns) const;
    void written();

private:
    Clock m_now;
    Sleep m_sleep;
    bool m_hasWritten = false;
    qint64 m_lastWriteNs = 0;
};
