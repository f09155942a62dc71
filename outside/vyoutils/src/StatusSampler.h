#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs a sample at once and then every interval on a thread of its own, until
// it is destroyed: the destructor wakes the thread and joins it.
class StatusSampler
{
public:
    StatusSampler(std::function<void()> sample, std::chrono::milliseconds interval);
    ~StatusSampler();
    StatusSampler(const StatusSampler &) = delete;
    StatusSampler &operator=(const StatusSampler &) = delete;

private:
    void run();   // the sampler's thread

    const std::function<void()> m_sample;
    const std::chrono::milliseconds m_interval;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};
