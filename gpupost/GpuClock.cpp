/*
 * Tells the time, sleeps in whole milliseconds and holds a frame loop to a steady rate. Pacing
 * measures from the mark the previous call left and ends its wait early by a correction learned
 * from earlier frames.
 */
#include "GpuClock.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace VYOAICL {

namespace {

constexpr int64_t kStartCorrectionUs = 500;

struct Pacer
{
    std::mutex mutex;
    bool marked = false;
    int64_t markUs = 0;
    int64_t correctionUs = kStartCorrectionUs;
};

Pacer &pacer()
{
    static Pacer p;
    return p;
}

} // namespace

int64_t GpuClock::nowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void GpuClock::sleepUs(int us)
{
    const int ms = (us + 500) / 1000;
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void GpuClock::pace(int fps)
{
    Pacer &p = pacer();
    std::lock_guard<std::mutex> lock(p.mutex);
    const int f = fps > 0 ? fps : 1;
    const int64_t period = 1000000 / f;
    int64_t now = nowUs();
    int64_t elapsed = now - p.markUs;
    // The first call, or a gap over two periods, starts afresh: elapsed is set to the period, so
    // nothing is waited.
    if (!p.marked || elapsed > 2 * period) {
        p.marked = true;
        p.correctionUs = kStartCorrectionUs;
        elapsed = period;
        p.markUs = now;
    }
    const int64_t target = std::max<int64_t>(0, period - p.correctionUs);
    // About two periods in 1 ms steps, so a system clock set back cannot hold the loop: 66 at 30
    // fps.
    const int tries = f > 2000 ? 0 : 2000 / f;
    for (int i = 0; i < tries && elapsed < target; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        now = nowUs();
        elapsed = now - p.markUs;
    }
    const int64_t d = elapsed - period;
    p.markUs = now;
    // Ending 500 us late moves the correction from 500 to 750, so the next wait stops sooner.
    if (std::llabs(d) < period)
        p.correctionUs += d / 2;
    else
        p.correctionUs = p.correctionUs * 9 / 10;
}

} // namespace VYOAICL
