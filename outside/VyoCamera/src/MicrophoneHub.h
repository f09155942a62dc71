#pragma once

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

class SampleFifo;

// The one microphone capture of the process, shared: the open microphone
// player publishes its samples (after volume and filters) here, and every
// running recorder takes a copy through a tap. Any thread.
class MicrophoneHub
{
public:
    using LostSink = std::function<void()>;

    // Returns the tap's id for removeTap.
    int addTap(std::shared_ptr<SampleFifo> fifo, LostSink lost);
    void removeTap(int id);

    void setOpen(bool open);
    bool isOpen() const;
    void publish(const float *samples, int frames);
    // The open microphone stopped delivering. The taps' sinks run under the
    // hub's lock: they must not call back into it.
    void reportLost();

private:
    struct Tap
    {
        std::shared_ptr<SampleFifo> fifo;
        LostSink lost;
    };

    mutable std::mutex m_mutex;
    std::map<int, Tap> m_taps;   // guarded by m_mutex
    int m_nextId = 1;            // guarded by m_mutex
    bool m_open = false;         // guarded by m_mutex
};
