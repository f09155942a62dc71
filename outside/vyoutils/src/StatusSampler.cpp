/*
 * Calls a function repeatedly on its own thread, with an interruptible pause between calls.
 */
#include "StatusSampler.h"

StatusSampler::StatusSampler(std::function<void()> sample, std::chrono::milliseconds interval)
    : m_sample(std::move(sample))
    , m_interval(interval)
    , m_thread(&StatusSampler::run, this)
{
}

StatusSampler::~StatusSampler()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void StatusSampler::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        lock.unlock();
        // The sample runs unlocked, so the destructor can set the flag meanwhile; the wait checks
        // it before sleeping.
        m_sample();
        lock.lock();
        m_wake.wait_for(lock, m_interval, [this] { return m_stopping; });
    }
}
