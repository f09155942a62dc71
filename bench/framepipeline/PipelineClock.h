#pragma once

#include <QtGlobal>

#include <chrono>

// The one clock every thread of the pipeline benchmark stamps its events with.
inline qint64 pipelineClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
