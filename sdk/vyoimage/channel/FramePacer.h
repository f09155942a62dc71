#pragma once

#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

class EngineClock;

// Sleeps a loop to its next frame: the rest of the interval since the last
// tick, 5 ms when the tick already took the interval or longer (so a slow loop
// never starves the other engine threads), nothing when the clock went back.
//
// A wakeable pacer cuts its sleep short when wake() is called, from any
// thread; a wake during the tick makes the next sleep return at once.
class FramePacer
{
public:
    enum Wake { Sleeps, Wakeable };

    explicit FramePacer(EngineClock *clock, Wake wake = Sleeps);

    // last tick = now
    void restart();
    // Sleeps as above, then last tick = now; returns the milliseconds slept.
    qint64 pace(int intervalMs);
    void wake();

private:
    void sleep(qint64 ms);

    EngineClock *m_clock;
    const Wake m_wake;
    qint64 m_lastTick = 0;
    QMutex m_wakeMutex;
    QWaitCondition m_wakeCondition;
    bool m_woken = false;
};
