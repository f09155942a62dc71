#pragma once

#include <QByteArray>
#include <QMutex>
#include <QWaitCondition>

#include <cstddef>
#include <thread>

// The log's lines on their way to the file: they wait here until a warning,
// a full buffer, the flusher thread (once a second) or a crash writes them
// out. Thread-safe.
class LogBuffer
{
public:
    LogBuffer() = default;
    LogBuffer(const LogBuffer &) = delete;
    LogBuffer &operator=(const LogBuffer &) = delete;
    ~LogBuffer();

    // Starts writing to fd, which stays the caller's, and the flusher thread.
    void start(int fd);
    // Writes out what waits and ends the flusher thread.
    void stop();
    // The line waits, or is written out with everything before it when now.
    void append(const QByteArray &line, bool now);
    void writeOut();
    // Async-signal-safe: writes out, unless a writer holds the buffer (it may
    // be the crashed thread, half-way through) and keeps it for 100 ms.
    bool writeOutAtCrash();

    static constexpr unsigned long kFlushIntervalMs = 1000;
    static constexpr size_t kCapacity = 64 * 1024;

private:
    void flushEverySecond();   // the flusher thread
    void writeOutLocked();     // with m_mutex held

    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stopping = false;
    std::thread m_flusher;
    int m_fd = -1;
    size_t m_size = 0;
    char m_bytes[kCapacity];
};
