/*
 * Moves a frame rate between 15 and 30 by counting filter-chain durations that call for the other
 * rate. The caller asks mayMeasure first, then gives measure the duration; the rate it stores sets
 * the interval.
 */
#include "FrameRateGovernor.h"

#include <QDebug>

namespace {

// A switch needs this many counted frames before the one that switches.
constexpr int kSwitchCount = 200;

}

bool FrameRateGovernor::setStudioRate(int fps)
{
    if (fps <= 0) {
        if (!m_refusalLogged.exchange(true))
            qWarning() << "[FrameRateGovernor::setStudioRate] ignored frame rate" << fps << "(must be above 0)";
        return false;
    }
    // The refusal above keeps this above 0, since intervalMs and measure divide by it.
    m_studioRate = fps;
    m_currentRate = fps;
    return true;
}

int FrameRateGovernor::currentRate() const
{
    return m_currentRate;
}

int FrameRateGovernor::intervalMs() const
{
    return 1000 / m_currentRate;
}

bool FrameRateGovernor::mayMeasure(qint64 nowMs) const
{
    return m_studioRate > kLowRate && nowMs - m_lastChangeMs > kRestMs;
}

int FrameRateGovernor::measure(qint64 durationMs, qint64 nowMs)
{
    // Read once, so a studio call in between cannot change the rate halfway through the
    // comparisons.
    const int current = m_currentRate;
    if (durationMs > 1000 / current) {
        const int candidate = rateFor(durationMs);
        // At 30, durations of 34 to 66 ms clear the slow count and 67 ms or more add to it.
        if (candidate >= current) {
            m_slowCount = 0;
            return 0;
        }
        if (m_slowCount > kSwitchCount) {
            change(candidate, nowMs);
            m_slowCount = 0;
            return candidate;
        }
        ++m_slowCount;
        return 0;
    }
    // rateFor divides by the duration, so 0 must not reach it.
    if (durationMs <= 0)
        return 0;
    const int candidate = rateFor(durationMs);
    if (candidate <= current) {
        m_fastCount = 0;
        return 0;
    }
    if (m_fastCount > kSwitchCount) {
        change(candidate, nowMs);
        m_fastCount = 0;
        return candidate;
    }
    ++m_fastCount;
    return 0;
}

int FrameRateGovernor::rateFor(qint64 durationMs)
{
    return 1000 / durationMs < kLowRate ? kLowRate : kHighRate;
}

void FrameRateGovernor::change(int rate, qint64 nowMs)
{
    m_lastChangeMs = nowMs;
    m_currentRate = rate;
}
