#include "PlayerSounds.h"

#include "SampleFifo.h"

#include <algorithm>
#include <vector>

namespace {

// Sound that plays this much after what waits before it ended comes after a
// gap (a pause, a seek); nearer, the playback thread's own steps.
constexpr qint64 kGapUs = 20000;
// A player quiet longer is placed afresh anyway (SoundAligner::kStoppedFrames).
constexpr qint64 kLongestGapUs = 3500000;

} // namespace

PlayerSounds::PlayerSounds() = default;

PlayerSounds::~PlayerSounds() = default;

void PlayerSounds::deliver(int source, const float *samples, int frames, qint64 playsAtUs)
{
    // Under the lock: a feed the session drops meanwhile never swallows sound.
    std::lock_guard<std::mutex> lock(m_mutex);
    Feed &feed = m_feeds[source];
    if (!feed.fifo)
        feed.fifo = std::make_shared<SampleFifo>();
    const qint64 waiting = feed.fifo->available();
    if (waiting == 0)
        feed.runStartUs = playsAtUs;
    // A session that looked late finds the sound of both sides of a gap
    // waiting as one run: the gap stays in it as silence, or the sound after
    // it would be glued onto the sound before.
    const qint64 gapUs = playsAtUs - (feed.runStartUs + waiting * 1000000 / SoundAligner::kRate);
    if (waiting > 0 && gapUs > kGapUs) {
        const qint64 silent = std::min(gapUs, kLongestGapUs) * SoundAligner::kRate / 1000000;
        const std::vector<float> silence(size_t(silent) * SampleFifo::kChannels, 0.0f);
        feed.fifo->push(silence.data(), int(silence.size() / SampleFifo::kChannels));
    } else if (waiting > 0 && gapUs > 0) {
        // A block is said to play up to the server's latency early, the
        // next ones a step later each until they are right: the run starts
        // where its latest word says, or those steps add up to a gap that
        // never was.
        feed.runStartUs += gapUs;
    }
    feed.fifo->push(samples, frames);
}

void PlayerSounds::observe(qint64 clock, qint64 nowUs, qint64 mixed)
{
    // Under the lock, so the stamp belongs to the sound the aligners take.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto &[source, feed] : m_feeds) {
        qint64 startsAt = clock - (nowUs - feed.runStartUs) * SoundAligner::kRate / 1000000;
        std::unique_ptr<SoundAligner> &aligner = m_aligners[source];
        if (!aligner && startsAt < 0) {
            // A player that was playing before the piece's start (the hub's
            // latest second of it): what played before the start is no part of it.
            const qint64 before = std::min(-startsAt, feed.fifo->available());
            feed.fifo->trim(feed.fifo->available() - before);
            feed.runStartUs += before * 1000000 / SoundAligner::kRate;
            startsAt += before;
        }
        // Never before what the mixer wrote: no sound is cut for a late look.
        const qint64 arrivedAt = std::max(startsAt, mixed);
        if (!aligner)
            aligner = std::make_unique<SoundAligner>(feed.fifo, false, arrivedAt, SoundAligner::Placement::StartsNow);
        aligner->observe(clock, mixed, arrivedAt);
    }
    for (auto it = m_aligners.begin(); it != m_aligners.end();) {
        if (it->second->hasStopped(clock) && !it->second->holdsSound()) {
            m_feeds.erase(it->first);
            it = m_aligners.erase(it);
        } else {
            ++it;
        }
    }
}

void PlayerSounds::mixInto(float *mix, qint64 from, int count)
{
    for (auto &entry : m_aligners)
        entry.second->mixInto(mix, from, count);
}
