#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

// A one-way stop flag a thread can sleep on: raise() from any thread wakes
// every wait at once.
class StopSignal
{
public:
    void raise();
    bool raised() const;
    // Sleeps up to `ms`; false when the signal is (or gets) raised.
    bool sleep(qint64 ms);

private:
    std::atomic<bool> m_raised{false};
    QMutex m_mutex;
    QWaitCondition m_wake;
};
