#include "FramePacer.h"

#include "EngineClock.h"

namespace {

// Floor of a tick that already took its interval: the other engine threads
// still get the core now and then.
constexpr qint64 kMinimumSleepMs = 5;

}

FramePacer::FramePacer(EngineClock *clock)
    : m_clock(clock)
{
}

void FramePacer::restart()
{
    m_lastTick = m_clock->nowMs();
}

qint64 FramePacer::pace(int intervalMs)
{
    const qint64 elapsed = m_clock->nowMs() - m_lastTick;
    qint64 sleep = 0;
    if (elapsed >= 0)
        sleep = elapsed < intervalMs ? intervalMs - elapsed : kMinimumSleepMs;
    if (sleep > 0)
        m_clock->sleepMs(sleep);
    restart();
    return sleep;
}
