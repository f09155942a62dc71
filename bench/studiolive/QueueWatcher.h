#pragma once

#include "StampCount.h"

#include <QMutex>
#include <QRectF>
#include <QSize>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

// Reads the virtual-camera queue as a client does, on a thread of its own
// polling every few milliseconds. It tells the video's frames apart by the
// stamp each carries in the stamp area (FrameStamp): the distinct frames a
// meeting program gets, against the frames the video played meanwhile, from
// the first stamp seen to the last. It also counts the pictures whose part in
// one area differs from the one read before: the distinct frames of that
// area's source; and the queue's writes, by its write counter.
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
    // Where the stamped video shows, as fractions of the frame; counting
    // starts afresh.
    void setStampArea(const QRectF &area);
    struct Stamps
    {
        int distinct = 0;   // stamps seen, each once
        int played = 0;     // from the first seen to the last, wraps of the loop counted
        int backwards = 0;  // a stamp before the one read last
        // The queue's writes a second: the slope of the write counter over
        // the times its changes were seen, which a late write at either end
        // of the window hardly moves.
        double writesPerSecond = 0;
    };
    Stamps stamps() const;
    // The size of the queue's frames as last read; empty before the first.
    QSize frameSize() const;
    // The CPU seconds the reader has used: a client's, in the studio another
    // program's.
    double cpuSeconds() const { return m_cpuNs / 1e9; }

private:
    void read();
    void countStamp(const std::vector<unsigned char> &frame);
    void countWrite(quint32 counter);

    mutable QMutex m_lock;
    QSize m_size;   // guarded by m_lock
    QRectF m_area;   // guarded by m_lock
    QRectF m_stampArea;   // guarded by m_lock
    // The reader's own while counting, read under m_lock.
    StampCount m_stamps;
    quint32 m_lastCounter = 0;
    quint32 m_writes = 0;
    bool m_counterSeen = false;
    std::chrono::steady_clock::time_point m_firstWrite;
    // Seconds since the first change seen, and the writes by then.
    std::vector<std::pair<double, double>> m_writeTimes;
    std::atomic<bool> m_counting{false};
    std::atomic<int> m_changes{0};
    std::atomic<int> m_areaChanges{0};
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_cpuNs{0};
    std::thread m_reader;   // last: starts once the rest is built
};
