#pragma once

#include "AudioClock.h"

#include <QElapsedTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

// An audio clock the test steps itself, in the engine's place while it
// lives; it starts where the engine's clock stood. It stands still until
// stepped, and a step returns once the recorder sleeping on it has done what
// the new time asks and sleeps again for a later time: no frame handed over
// before a step is late to its slot, however late a loaded machine runs a
// thread. Released, it runs on at real-time pace from where it stood, for a
// stop to end as it does in the studio. Stepped from one thread; the clock
// outlives every recorder started on it.
class SteppedAudioClock : public AudioClock
{
public:
    SteppedAudioClock();
    ~SteppedAudioClock() override;
    SteppedAudioClock(const SteppedAudioClock &) = delete;
    SteppedAudioClock &operator=(const SteppedAudioClock &) = delete;

    qint64 nowUs() const override;
    void waitUntil(std::unique_lock<std::mutex> &lock, std::condition_variable &wake, qint64 untilUs,
                   const std::function<bool()> &done) override;

    // Moves the time to us (never back): false when no recorder slept on
    // it again within a generous limit.
    bool advanceTo(qint64 us);
    bool advanceBy(qint64 us) { return advanceTo(nowUs() + us); }
    // Moves the time to us (never back) without waiting for a recorder to
    // sleep on it again: one busy elsewhere (a stop) sees it when it looks.
    void jumpTo(qint64 us);
    // From now on the time runs by itself.
    void release();

private:
    struct Sleeper
    {
        std::condition_variable *wake;
        std::mutex *mutex;
        qint64 untilUs;
    };
    void wakeSleepers();

    std::atomic<qint64> m_nowUs;
    std::atomic<bool> m_released{false};
    QElapsedTimer m_sinceRelease;   // written before m_released is set
    mutable std::mutex m_mutex;
    std::condition_variable m_sleepersChanged;
    std::vector<Sleeper *> m_sleepers;   // guarded by m_mutex
};
