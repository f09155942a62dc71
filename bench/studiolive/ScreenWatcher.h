#pragma once

#include <QRect>

#include <atomic>
#include <thread>

// Reads a region of the X display the benchmark runs on, as another program
// sees the screen, on a thread of its own with its own connection, every two
// milliseconds: far more often than a 30 fps window changes its picture. It
// counts the pictures the region showed: each read whose mean level differs
// from the one before. The region must show one flat level at a time.
class ScreenWatcher
{
public:
    explicit ScreenWatcher(const QRect &region);
    ~ScreenWatcher();
    ScreenWatcher(const ScreenWatcher &) = delete;
    ScreenWatcher &operator=(const ScreenWatcher &) = delete;

    // Whether the display opened and the region is read.
    bool reads() const { return m_reads > 0; }
    // Counting starts afresh at each start.
    void setCounting(bool counting);
    int changes() const { return m_changes; }
    // The CPU seconds the reader has used: another program's in the studio.
    double cpuSeconds() const { return m_cpuNs / 1e9; }

private:
    void read();

    const QRect m_region;
    std::atomic<bool> m_counting{false};
    std::atomic<int> m_changes{0};
    std::atomic<int> m_reads{0};
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_cpuNs{0};
    std::thread m_reader;   // last: starts once the rest is built
};
