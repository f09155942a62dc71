#pragma once

#include <QtGlobal>

// Time source of the engine's paced loops: the system clock and a thread
// sleep. Tests hand the loops a clock of their own to replay durations.
class EngineClock
{
public:
    virtual ~EngineClock();

    // Milliseconds since the epoch of the system clock; may go back.
    virtual qint64 nowMs() const;
    virtual void sleepMs(qint64 ms);

    // The process-wide system clock.
    static EngineClock *system();
};
