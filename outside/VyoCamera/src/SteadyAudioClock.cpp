/*
 * Counts microseconds since its construction on a QElapsedTimer and waits against that same scale.
 */
#include "SteadyAudioClock.h"

#include <chrono>

SteadyAudioClock::SteadyAudioClock()
{
    m_clock.start();
}

qint64 SteadyAudioClock::nowUs() const
{
    return m_clock.nsecsElapsed() / 1000;
}

void SteadyAudioClock::waitUntil(std::unique_lock<std::mutex> &lock, std::condition_variable &wake, qint64 untilUs,
                                 const std::function<bool()> &done)
{
    // A deadline already past becomes a zero wait.
    wake.wait_for(lock, std::chrono::microseconds(std::max<qint64>(untilUs - nowUs(), 0)), done);
}
