#pragma once

#include <cstdint>

// The library's clock, its millisecond sleep and the process-wide frame
// pacer. Any thread; the pacer is one for the whole process.
namespace VYOAICL {

class GpuClock
{
public:
    // GetNowUsNum: microseconds of the system clock since 1970-01-01 UTC.
    static int64_t nowUs();
    // myUSleep: sleeps (us + 500) / 1000 whole milliseconds.
    static void sleepUs(int us);
    // SetFps: called once a frame, keeps successive calls one frame period
    // apart, correcting its own oversleep.
    static void pace(int fps);
};

} // namespace VYOAICL
