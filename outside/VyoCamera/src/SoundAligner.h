#pragma once

#include <QtGlobal>

#include <deque>
#include <memory>
#include <vector>

class SampleFifo;

// One sound source of a recording (the microphone, the system sound, a
// studio player) kept in step with the recording's clock, in 48 kHz sample
// frames counted from the recording's start ("positions").
//
// Sources deliver at their own pace: a few milliseconds at a time, or in
// blocks of seconds; the mixer waits for a late one a bounded time. Every
// sample delivered is mixed once, in order; a source is placed afresh (so
// that what just came ends at the clock) only at its first delivery and
// after the mixer had to go on without it. A source that was sounding before
// the recording began (the open microphone) starts the recording with its
// first delivery, so a block it delivers a while after the start, or in
// pieces, still covers the start; a player's sound starts where it came,
// as the sound device plays it from then on, and follows each newer word of
// where it plays until the mixer reaches it. A source
// whose clock runs a little fast or slow against the recording's is
// stretched or squeezed by at most 0.1 % until the lateness of its
// deliveries is back where it started, so the sound keeps in step with the
// picture over hours. Session thread only.
class SoundAligner
{
public:
    static constexpr qint64 kRate = 48000;
    // The mixer waits this long for a late source (a source delivering whole
    // blocks of this length stays gapless).
    static constexpr qint64 kMaxWaitFrames = kRate * 3;
    // A source that delivered nothing for this long has stopped.
    static constexpr qint64 kStoppedFrames = kRate * 7 / 2;

    // waits: the mixer holds back for this source's sound (a source that
    // may be silent without having stopped, a player, does not).
    // Where a first delivery (and one after the mixer went on without the
    // source) goes.
    enum class Placement {
        EndsNow,      // a capture: what came was recorded until now
        StartsNow,    // a player: what came plays from now on
        Continues,    // the first delivery of a capture that was sounding before: the start
    };

    // openedAt: the position from which the source is expected to deliver.
    SoundAligner(std::shared_ptr<SampleFifo> fifo, bool waits, qint64 openedAt,
                 Placement first = Placement::EndsNow);
    ~SoundAligner();

    // Takes what arrived since the last call. clock: the position now, as
    // the mixer goes by it; mixed: how far the mixer has written; at: for a
    // player, where what waits in the fifo starts (where the device plays
    // it, not where the mixer happens to look); for a capture, where it ends:
    // the position as the fifo is read, which may have moved on past clock
    // (a session that encoded its pictures first).
    void observe(qint64 clock, qint64 mixed);
    void observe(qint64 clock, qint64 mixed, qint64 at);
    // How far the mixer may write for this source's sake.
    qint64 readyUntil(qint64 clock) const;
    // Adds this source's sound for positions [from, from + count) to mix
    // (interleaved stereo). from is where the previous call ended.
    void mixInto(float *mix, qint64 from, int count);
    // Where the mixer writes up to: a little behind the clock, waiting for
    // late sources (ready: the least readyUntil) a bounded time.
    static qint64 mixTarget(qint64 clock, qint64 ready);
    // The mixer keeps this far behind the clock.
    static constexpr qint64 kLagFrames = kRate * 12 / 100;

    // Delivered nothing for kStoppedFrames (or since it was opened).
    bool hasStopped(qint64 clock) const;
    // Sound taken in and not mixed yet.
    bool holdsSound() const { return buffered() > 0; }

private:
    qint64 buffered() const { return qint64(m_buffer.size() / 2) - m_readFrame; }
    qint64 dataEnd() const { return m_head + buffered(); }
    void place(qint64 mixed, bool first, qint64 at);
    void follow(qint64 arrivedAt, qint64 mixed);
    void moveTo(qint64 target, qint64 mixed);
    void measure(qint64 clock);
    void dropFront(qint64 frames);
    void compact();
    bool readFrame(float &left, float &right);

    const std::shared_ptr<SampleFifo> m_fifo;
    const bool m_waits;
    const qint64 m_openedAt;
    const Placement m_firstPlacement;

    std::vector<float> m_buffer;   // interleaved; frames before m_readFrame are used
    qint64 m_readFrame = 0;
    // The position of the next buffered frame; positions before it carry
    // nothing of this source.
    qint64 m_head = 0;
    bool m_delivered = false;
    // The mixer wrote silence for want of this source's sound.
    bool m_starved = false;
    qint64 m_lastDelivery = 0;

    // Lateness of the deliveries (clock minus data end), its least in the
    // current window and the least of the first window after a placement.
    qint64 m_windowStart = 0;
    qint64 m_windowLeast = 0;
    bool m_windowHasDelivery = false;
    bool m_haveReference = false;
    qint64 m_reference = 0;

    // Stretch: over m_span output frames, m_span - m_correction frames of
    // the source are read; m_phase counts in units of 1 / m_span.
    qint64 m_correction = 0;
    qint64 m_span = 0;
    qint64 m_spanDone = 0;
    qint64 m_phase = 0;
};
