#pragma once

#include <QtGlobal>

#include <atomic>

class FrameRateGovernorTestAccess;

// A channel's frame rate: the studio's rate, lowered from 30 to 15 when the
// filter chain is persistently slow and raised again when it is fast enough.
// setStudioRate() is called from studio threads; the rest from the channel
// thread.
class FrameRateGovernor
{
public:
    static constexpr int kLowRate = 15;
    static constexpr int kHighRate = 30;
    static constexpr qint64 kRestMs = 30000;

    // Rate and interval as the studio sets them; the counts are kept.
    // 0 or below is refused (false, logged once per governor).
    bool setStudioRate(int fps);
    int currentRate() const;
    int intervalMs() const;

    // Whether the governor may run now: studio rate above 15 and more than
    // 30 s since the last change.
    bool mayMeasure(qint64 nowMs) const;
    // Counts one filter-chain duration; returns the new rate when it changed
    // (15 or 30), else 0.
    int measure(qint64 durationMs, qint64 nowMs);

    int fastCount() const { return m_fastCount; }

private:
    friend class ::FrameRateGovernorTestAccess;

    // The rate a duration allows: 15 when the chain could not even keep 15.
    static int rateFor(qint64 durationMs);
    void change(int rate, qint64 nowMs);

    std::atomic<int> m_studioRate{15};
    // The interval is derived from it, so a studio call racing a change
    // never leaves the two apart.
    std::atomic<int> m_currentRate{15};
    std::atomic<bool> m_refusalLogged{false};
    qint64 m_lastChangeMs = 0;   // the clock's epoch: the first check is not held off
    int m_slowCount = 0;
    int m_fastCount = 0;
};
