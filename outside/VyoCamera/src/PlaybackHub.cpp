#include "PlaybackHub.h"

namespace {

// A player's next sound that starts this much later than its last one ended
// follows a break (a pause, a device that ran dry): what came before it is
// no longer the sound just before. One that seems to start earlier follows
// none: what the sound server took into a buffer of its own no longer counts
// as held by the device, so a block may be said to play up to that server's
// latency early (tens of milliseconds), and the next one as much later again.
// A player tells of a device that went itself (forget).
constexpr qint64 kBreakUs = 100000;

qint64 durationUs(qint64 frames)
{
    return frames * 1000000 / PlaybackHub::kRate;
}

} // namespace

PlaybackHub::PlaybackHub(std::function<qint64()> nowUs)
    : m_nowUs(std::move(nowUs))
{
}

void PlaybackHub::deliver(int source, const float *samples, int frames, bool heard, qint64 aheadUs)
{
    if (frames <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const qint64 startUs = m_nowUs() + aheadUs;
    Recent &recent = m_recent[source];
    if (recent.heard != heard || startUs - recent.endUs > kBreakUs)
        recent.samples.clear();
    recent.samples.insert(recent.samples.end(), samples, samples + qsizetype(frames) * 2);
    const size_t kept = size_t(kKeptFrames) * 2;
    if (recent.samples.size() > kept)
        recent.samples.erase(recent.samples.begin(), recent.samples.end() - kept);
    recent.endUs = startUs + durationUs(frames);
    recent.heard = heard;
    m_sinks.call(source, samples, frames, heard, aheadUs);
}

void PlaybackHub::forget(int source)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_recent.erase(source);
}

int PlaybackHub::add(Sink sink)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const qint64 now = m_nowUs();
    for (const auto &[source, recent] : m_recent) {
        const qint64 frames = qint64(recent.samples.size() / 2);
        // All of it played before the latest second: nothing of the start.
        if (frames == 0 || recent.endUs < now - durationUs(kKeptFrames))
            continue;
        sink(source, recent.samples.data(), int(frames), recent.heard, recent.endUs - durationUs(frames) - now);
    }
    return m_sinks.add(std::move(sink));
}

void PlaybackHub::remove(int id)
{
    m_sinks.remove(id);
}
