/*
 * Fans one stream of samples out to the registered queues under a single mutex. Because publish()
 * and reportLost() hold it throughout, a tap gets neither samples nor a loss call once removeTap()
 * has returned.
 */
#include "MicrophoneHub.h"

#include "SampleFifo.h"


int MicrophoneHub::addTap(std::shared_ptr<SampleFifo> fifo, LostSink lost)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Ids are not reused after removal, so removing the same tap twice does nothing.
    const int id = m_nextId++;
    m_taps[id] = {std::move(fifo), std::move(lost)};
    return id;
}

void MicrophoneHub::removeTap(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_taps.erase(id);
}

void MicrophoneHub::setOpen(bool open)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = open;
}

bool MicrophoneHub::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open;
}

void MicrophoneHub::publish(const float *samples, int frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto &tap : m_taps)
        tap.second.fifo->push(samples, frames);
}

void MicrophoneHub::reportLost()
{
    // Under the lock, so a tap being removed is never called afterwards.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = false;
    for (auto &tap : m_taps)
        tap.second.lost();
}
