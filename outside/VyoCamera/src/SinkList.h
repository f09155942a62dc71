#pragma once

#include <QtGlobal>

#include <functional>
#include <map>
#include <mutex>

// Callbacks that come and go while others call them: each added sink is
// called by every call() until it is removed. Any thread; the sinks run
// under the list's lock, on the caller's thread, and must not call back into
// the list. Once remove() returns, the sink is not called again.
template<typename... Args>
class SinkList
{
public:
    using Sink = std::function<void(Args...)>;

    // Returns the sink's id for remove.
    int add(Sink sink)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int id = m_nextId++;
        m_sinks[id] = std::move(sink);
        return id;
    }

    void remove(int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sinks.erase(id);
    }

    void call(Args... args)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto &sink : m_sinks)
            sink.second(args...);
    }

private:
    mutable std::mutex m_mutex;
    std::map<int, Sink> m_sinks;   // guarded by m_mutex
    int m_nextId = 1;              // guarded by m_mutex
};
