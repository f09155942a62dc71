#include "EngineClock.h"

#include <QThread>

#include <chrono>

EngineClock::~EngineClock() = default;

qint64 EngineClock::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void EngineClock::sleepMs(qint64 ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

// Never destroyed: a scene or channel thread still ticking when the process
// ends reads it while the statics are torn down.
EngineClock *EngineClock::system()
{
    static EngineClock *const clock = new EngineClock;
    return clock;
}
