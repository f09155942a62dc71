#include "FramePacer.h"

#include "EngineClock.h"

namespace {

// Floor of a tick that already took its interval: the other engine threads
// still get the core now and then.
constexpr qint64 kMinimumSleepMs = 5;

}

FramePacer::FramePacer(EngineClock *clock, Wake wake)
    : m_clock(clock)
    , m_wake(wake)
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
        this->sleep(sleep);
    restart();
    return sleep;
}

void FramePacer::wake()
{
    QMutexLocker lock(&m_wakeMutex);
    m_woken = true;
    m_wakeCondition.wakeAll();
}

void FramePacer::sleep(qint64 ms)
{
    if (m_wake == Sleeps) {
        m_clock->sleepMs(ms);
        return;
    }
    QMutexLocker lock(&m_wakeMutex);
    if (!m_woken)
        m_wakeCondition.wait(&m_wakeMutex, static_cast<unsigned long>(ms));
    m_woken = false;
}
