#pragma once

#include <QMutex>
#include <QRectF>
#include <QSize>

#include <atomic>
#include <thread>

// Reads the virtual-camera queue as a client does, on a thread of its own
// polling every few milliseconds, and counts the pictures that differ from
// the one read before: the distinct frames a meeting program gets. It also
// counts those whose part in one area differs: the distinct frames of that
// area's source.
class QueueWatcher
{
public:
    QueueWatcher();
    ~QueueWatcher();
    QueueWatcher(const QueueWatcher &) = delete;
    QueueWatcher &operator=(const QueueWatcher &) = delete;

    // Counting starts afresh at each start.
    void setCounting(bool counting);
    int changes() const { return m_changes; }
    // The area as fractions of the frame's width and height; counting starts
    // afresh.
    void setArea(const QRectF &area);
    int areaChanges() const { return m_areaChanges; }
    // The size of the queue's frames as last read; empty before the first.
    QSize frameSize() const;
    // The CPU seconds the reader has used: a client's, in the studio another
    // program's.
    double cpuSeconds() const { return m_cpuNs / 1e9; }

private:
    void read();

    mutable QMutex m_lock;
    QSize m_size;   // guarded by m_lock
    QRectF m_area;   // guarded by m_lock
    std::atomic<bool> m_counting{false};
    std::atomic<int> m_changes{0};
    std::atomic<int> m_areaChanges{0};
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_cpuNs{0};
    std::thread m_reader;   // last: starts once the rest is built
};
