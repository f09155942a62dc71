/*
 * Decides from the time of the last written() call whether a frame is due, must wait or is left
 * out; it neither sleeps nor records a write by itself.
 */
#include "VirtualCamPacer.h"

#include <chrono>
#include <thread>

namespace {

constexpr qint64 kSecondNs = 1000000000;
constexpr int kFallbackFps = 15;

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

VirtualCamPacer::VirtualCamPacer()
    : VirtualCamPacer(steadyNs, [](qint64 ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); })
{
}

VirtualCamPacer::VirtualCamPacer(Clock now, Sleep sleep)
    : m_now(std::move(now))
    , m_sleep(std::move(sleep))
{
}

qint64 VirtualCamPacer::waitBeforeWrite(Writer writer, int fps) const
{
    if (!m_hasWritten)
        return 0;
    const qint64 periodNs = kSecondNs / (fps > 0 ? fps : kFallbackFps);
    const qint64 sinceNs = m_now() - m_lastWriteNs;
    // At 30 fps the period is 33333333 ns: a filler is due after more than 41666666 ns, a tick
    // after 24999999.
    if (writer == Writer::Filler)
        return sinceNs > periodNs * 5 / 4 ? 0 : kSkip;
    const qint64 gapNs = periodNs * 3 / 4;
    return sinceNs >= gapNs ? 0 : gapNs - sinceNs;
}

void VirtualCamPacer::sleep(qint64 ns) const
{
    m_sleep(ns);
}

void VirtualCamPacer::written()
{
    m_hasWritten = true;
    m_lastWriteNs = m_now();
}
