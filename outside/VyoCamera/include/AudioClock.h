#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

// The recorders' audio clock: what frames and sound are stamped with and
// what a recording's frame slots are timed by. The engine's own follows the
// steady clock; a test puts one of its own in place, while nothing records,
// to step the time itself. Any thread.
class AudioClock
{
public:
    virtual ~AudioClock() = default;

    // Microseconds; never goes back.
    virtual qint64 nowUs() const = 0;
    // Waits on wake, lock held on entry and on return, until done() holds or
    // the clock reached untilUs. Whoever makes done() true notifies wake
    // under the lock.
    virtual void waitUntil(std::unique_lock<std::mutex> &lock, std::condition_variable &wake, qint64 untilUs,
                           const std::function<bool()> &done) = 0;
};
