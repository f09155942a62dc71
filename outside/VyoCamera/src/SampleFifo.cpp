/*
 * Queues stereo samples between threads, every method holding the one mutex while it works.
 * Storage counts single floats, while callers count frames of two.
 */
#include "SampleFifo.h"

#include <algorithm>

void SampleFifo::push(const float *samples, int frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_samples.insert(m_samples.end(), samples, samples + qsizetype(frames) * kChannels);
}

int SampleFifo::read(float *out, int frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Takes only what is there, so an empty queue returns 0 and leaves out untouched.
    const int count = int(std::min<qsizetype>(frames, qsizetype(m_samples.size()) / kChannels));
    const auto end = m_samples.begin() + qsizetype(count) * kChannels;
    std::copy(m_samples.begin(), end, out);
    m_samples.erase(m_samples.begin(), end);
    return count;
}

void SampleFifo::trim(qint64 keep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With 250 frames stored and keep at 100, 500 - 200 = 300 floats go, the oldest 150 frames; a
    // negative excess drops nothing.
    const qsizetype excess = qsizetype(m_samples.size()) - qsizetype(keep) * kChannels;
    if (excess > 0)
        m_samples.erase(m_samples.begin(), m_samples.begin() + excess);
}

qint64 SampleFifo::available() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return qint64(m_samples.size()) / kChannels;
}
