#include "PlaybackHub.h"

#include <cstdlib>

namespace {

// A player's next sound that starts further than this from where its last
// one ended follows a break (a pause, a stop, a device that went): what came
// before it is no longer the sound just before.
constexpr qint64 kBreakUs = 50000;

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
    if (recent.heard != heard || std::abs(startUs - recent.endUs) > kBreakUs)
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
