#pragma once

#include "AudioCapture.h"
#include "StopSignal.h"

#include <thread>

// A sine at real-time pace, without any sound server: benchmarks and tests
// open "synthetic:<Hz>" as a microphone, or "synthetic:<Hz>@<ms>" for one
// that delivers what it captured in blocks of that many milliseconds.
class SyntheticCapture : public AudioCapture
{
public:
    SyntheticCapture(double hertz, int blockMs, Sinks sinks);
    ~SyntheticCapture() override;

private:
    void run();

    const double m_hertz;
    const int m_blockMs;
    const Sinks m_sinks;
    StopSignal m_stop;
    std::thread m_thread;
};
