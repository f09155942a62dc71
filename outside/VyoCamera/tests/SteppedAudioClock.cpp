/*
 * Keeps a time that stands still until a step moves it, for threads that sleep on it. waitUntil
 * lists each sleeping thread in m_sleepers; a step writes m_nowUs and wakes the listed sleepers
 * through their own condition variables, and advanceTo then waits on m_sleepersChanged until the
 * sleepers ask for a later time. After release the time is m_nowUs plus what m_sinceRelease
 * measured.
 */
#include "SteppedAudioClock.h"

#include "RecorderTestKit.h"
#include "VyoExternalMediaManager.h"

#include <algorithm>
#include <chrono>

SteppedAudioClock::SteppedAudioClock()
    : m_nowUs(VyoExternalMediaManager::instance()->getAudioRecorderMS() * 1000)
{
    VyoExternalMediaManager::instance()->setAudioClock(this);
}

SteppedAudioClock::~SteppedAudioClock()
{
    VyoExternalMediaManager::instance()->setAudioClock(nullptr);
}

qint64 SteppedAudioClock::nowUs() const
{
    if (m_released)
        return m_nowUs + m_sinceRelease.nsecsElapsed() / 1000;
    return m_nowUs;
}

void SteppedAudioClock::waitUntil(std::unique_lock<std::mutex> &lock, std::condition_variable &wake, qint64 untilUs,
                                  const std::function<bool()> &done)
{
    Sleeper sleeper{&wake, lock.mutex(), untilUs};
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_sleepers.push_back(&sleeper);
    }
    m_sleepersChanged.notify_all();
    // A step changes the time before it wakes the sleepers under their own
    // lock, so the time is read again after every wake and none is missed.
    while (!done() && nowUs() < untilUs) {
        if (m_released)
            wake.wait_for(lock, std::chrono::microseconds(untilUs - nowUs()));
        else
            wake.wait(lock);
    }
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_sleepers.erase(std::find(m_sleepers.begin(), m_sleepers.end(), &sleeper));
    }
    m_sleepersChanged.notify_all();
}

bool SteppedAudioClock::advanceTo(qint64 us)
{
    m_nowUs = std::max<qint64>(m_nowUs, us);
    wakeSleepers();
    std::unique_lock<std::mutex> lock(m_mutex);
    // A sleeper listed until 20000 keeps a step to 20000 waiting: it has to leave the list and
    // sleep again, say until 30000. An empty list does not count either, since the recorder may
    // then still be at work, so with no sleeper at all the step ends false after kWaitMs.
    return m_sleepersChanged.wait_for(lock, std::chrono::milliseconds(RecorderTestKit::kWaitMs), [this] {
        return !m_sleepers.empty()
            && std::all_of(m_sleepers.begin(), m_sleepers.end(),
                           [this](const Sleeper *sleeper) { return sleeper->untilUs > m_nowUs; });
    });
}

void SteppedAudioClock::jumpTo(qint64 us)
{
    m_nowUs = std::max<qint64>(m_nowUs, us);
    wakeSleepers();
}

void SteppedAudioClock::release()
{
    m_sinceRelease.start();
    // Set last: nowUs on another thread reads the timer once it sees the flag.
    m_released = true;
    wakeSleepers();
}

void SteppedAudioClock::wakeSleepers()
{
    std::vector<Sleeper> sleepers;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (const Sleeper *sleeper : m_sleepers)
            sleepers.push_back(*sleeper);
    }
    // Not under m_mutex: a sleeper takes it while holding its own lock.
    for (const Sleeper &sleeper : sleepers) {
        std::lock_guard<std::mutex> guard(*sleeper.mutex);
        sleeper.wake->notify_all();
    }
}
