#pragma once

#include "AudioCapture.h"
#include "StopSignal.h"

#include <thread>

// A sine at real-time pace, without any sound server: benchmarks and tests
// open "synthetic:<Hz>" as a microphone.
class SyntheticCapture : public AudioCapture
{
public:
    SyntheticCapture(double hertz, Sinks sinks);
    ~SyntheticCapture() override;

private:
    void run();

    const double m_hertz;
    const Sinks m_sinks;
    StopSignal m_stop;
    std::thread m_thread;
};
