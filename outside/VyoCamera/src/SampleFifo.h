#pragma once

#include <QtGlobal>

#include <deque>
#include <mutex>

// Interleaved stereo float samples on their way from a capture thread to the
// recorder's mixer. Any thread.
class SampleFifo
{
public:
    static constexpr int kChannels = 2;

    void push(const float *samples, int frames);
    // Reads up to `frames` sample frames; returns how many.
    int read(float *out, int frames);
    // Drops the oldest frames beyond `keep`.
    void trim(qint64 keep);
    qint64 available() const;

private:
    mutable std::mutex m_mutex;
    std::deque<float> m_samples;   // guarded by m_mutex
};
