#include "ThreadTimer.h"

#include <chrono>

ThreadTimer::~ThreadTimer()
{
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

ThreadTimer::StartResult ThreadTimer::start(int intervalMs, int repeatCount, std::function<void()> function)
{
    if (intervalMs <= 0)
        return StartResult::BadInterval;
    if (!function)
        return StartResult::Refused;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        return StartResult::Refused;
    // The earlier run has said its last word under the lock: its thread is
    // only leaving.
    if (m_thread.joinable())
        m_thread.join();
    m_running = true;
    m_stopRequested = false;
    m_thread = std::thread(&ThreadTimer::run, this, intervalMs, repeatCount, std::move(function));
    return StartResult::Started;
}

void ThreadTimer::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopRequested = true;
    m_wake.notify_all();
}

bool ThreadTimer::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void ThreadTimer::run(int intervalMs, int repeatCount, const std::function<void()> &function)
{
    for (int calls = 0; repeatCount <= 0 || calls < repeatCount; ++calls) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_wake.wait_for(lock, std::chrono::milliseconds(intervalMs), [this] { return m_stopRequested; }))
                break;
        }
        function();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
}
