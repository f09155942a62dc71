#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs a function on a thread of its own every interval, a given number of
// times or until stopped. One run at a time: a start while the thread still
// runs is refused, so two runs never share one call. start, stop and
// isRunning may be called from any thread, the function's own included;
// the object is destroyed on another thread than the function's.
class ThreadTimer
{
public:
    // The installer's answers to a start.
    enum class StartResult {
        Started = 0,
        BadInterval = 1,  // an interval of 0 ms or less
        Refused = 3,      // no function, or a run still going
    };

    ThreadTimer() = default;
    // Stops the run and waits for its thread.
    ~ThreadTimer();
    ThreadTimer(const ThreadTimer &) = delete;
    ThreadTimer &operator=(const ThreadTimer &) = delete;

    // After each interval the function runs; with a repeat count above 0 the
    // run ends after that many calls, with 0 or less it goes on until stopped.
    StartResult start(int intervalMs, int repeatCount, std::function<void()> function);
    // Ends the run at its next wait, or before the next call when the
    // interval is over; does not wait for the thread. A stopped timer may be
    // started again once isRunning() says false.
    void stop();
    bool isRunning() const;

private:
    void run(int intervalMs, int repeatCount, const std::function<void()> &function);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_running = false;
    bool m_stopRequested = false;
    std::thread m_thread;
};
