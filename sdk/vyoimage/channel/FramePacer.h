#pragma once

#include <QtGlobal>

class EngineClock;

// Sleeps a loop to its next frame: the rest of the interval since the last
// tick, 5 ms when the tick already took the interval or longer (so a slow loop
// never starves the other engine threads), nothing when the clock went back.
class FramePacer
{
public:
    explicit FramePacer(EngineClock *clock);

    // last tick = now
    void restart();
    // Sleeps as above, then last tick = now; returns the milliseconds slept.
    qint64 pace(int intervalMs);

private:
    EngineClock *m_clock;
    qint64 m_lastTick = 0;
};
