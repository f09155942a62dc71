#include "SoundAligner.h"

#include "SampleFifo.h"

#include <QDebug>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kRate = SoundAligner::kRate;
// A capture's fresh placement closer than this to where its sound already
// goes keeps it: deliveries are seen a recorder's frame (up to 66 ms) late.
constexpr qint64 kKeepPlacementFrames = kRate / 10;
// The lateness of deliveries is compared window by window.
constexpr qint64 kWindowFrames = kRate * 10;
// Lateness within this of the reference needs no correction.
constexpr qint64 kDeadbandFrames = kRate / 200;
// At most 0.1 % faster or slower: not to be heard.
constexpr qint64 kMaxCorrectionFrames = kWindowFrames / 1000;
// A player's sound that plays this much after its sound before ended
// comes after a gap (it ran dry: a seek, a pause); nearer, the device's own
// steps.
constexpr qint64 kPlayerGapFrames = kRate / 50;
// A source far ahead of the clock keeps this much.
constexpr qint64 kMaxBufferedFrames = kRate * 10;
constexpr qint64 kNever = std::numeric_limits<qint64>::max();

} // namespace

SoundAligner::SoundAligner(std::shared_ptr<SampleFifo> fifo, bool waits, qint64 openedAt, Placement first)
    : m_fifo(std::move(fifo))
    , m_waits(waits)
    , m_openedAt(openedAt)
    , m_firstPlacement(first)
    , m_head(openedAt)
    , m_windowStart(openedAt)
    , m_windowLeast(kNever)
{
}

SoundAligner::~SoundAligner() = default;

void SoundAligner::observe(qint64 clock, qint64 mixed)
{
    observe(clock, mixed, clock);
}

void SoundAligner::observe(qint64 clock, qint64 mixed, qint64 at)
{
    const qint64 arrived = m_fifo->available();
    if (arrived > 0) {
        follow(at, mixed);
        const size_t end = m_buffer.size();
        m_buffer.resize(end + size_t(arrived) * 2);
        const int got = m_fifo->read(m_buffer.data() + end, int(arrived));
        m_buffer.resize(end + size_t(got) * 2);
        if (got > 0) {
            if (m_delivered && clock - m_lastDelivery > kStoppedFrames)
                m_haveReference = false;
            const bool first = !m_delivered;
            m_delivered = true;
            m_lastDelivery = clock;
            place(mixed, first, at);
            if (buffered() > kMaxBufferedFrames) {
                qInfo() << "PlayerAVRecorder: a sound source is more than 10 s ahead; its oldest sound goes";
                dropFront(buffered() - kMaxBufferedFrames);
            }
            measure(clock);
        }
    }
    if (clock - m_windowStart < kWindowFrames)
        return;
    if (m_windowHasDelivery && !m_haveReference) {
        m_reference = m_windowLeast;
        m_haveReference = true;
    } else if (m_windowHasDelivery && m_span == 0) {
        const qint64 error = m_windowLeast - m_reference;
        if (std::abs(error) > kDeadbandFrames) {
            m_correction = std::clamp(error, -kMaxCorrectionFrames, kMaxCorrectionFrames);
            m_span = kWindowFrames;
            m_spanDone = 0;
            m_phase = 0;
        }
    }
    m_windowStart = clock;
    m_windowLeast = kNever;
    m_windowHasDelivery = false;
}

// Sound follows on where the mixer waited for it (the sound server reports
// what it lost as holes, which come as silence). Placed afresh, at the first
// delivery and where the mixer had to go on without it, what a capture just
// gave ends where it was read, not at a clock the session read before it
// encoded its pictures: that would put it early by the encoding's time. It
// never reaches back before what the mixer wrote.
void SoundAligner::place(qint64 mixed, bool first, qint64 at)
{
    const bool starved = m_starved;
    m_starved = false;
    if (first && m_firstPlacement == Placement::Continues) {
        m_head = std::max(m_head, mixed);
        return;
    }
    if (!first && !starved)
        return;
    const qint64 target = m_firstPlacement == Placement::StartsNow ? at : at - buffered();
    // A capture's first delivery is seen up to a recorder's frame late; a
    // player's sound tells where it plays, a start soon after a pause too.
    if (!starved && m_firstPlacement == Placement::EndsNow && std::abs(target - m_head) <= kKeepPlacementFrames)
        return;
    moveTo(target, mixed);
}

// What is buffered starts at target, but never before what the mixer wrote.
void SoundAligner::moveTo(qint64 target, qint64 mixed)
{
    m_haveReference = false;
    if (target < mixed) {
        dropFront(mixed - target);
        m_head = mixed;
        return;
    }
    m_head = target;
}

// A player tells where its sound plays with every delivery. While the mixer
// has not reached the sound it placed, that sound follows the newest word of
// where it plays (the first came before the player's picture was seen, and
// one estimate is coarse). Later, one that went quiet a while and sounds
// again keeps the quiet, rather than following on what it played before (the
// mixer did not have to go on without it, so it is not placed afresh).
void SoundAligner::follow(qint64 arrivedAt, qint64 mixed)
{
    if (m_firstPlacement != Placement::StartsNow || !m_delivered || m_starved)
        return;
    if (m_head > mixed) {
        moveTo(arrivedAt - buffered(), mixed);
        return;
    }
    const qint64 gap = arrivedAt - dataEnd();
    if (gap <= kPlayerGapFrames)
        return;
    m_buffer.insert(m_buffer.end(), size_t(gap) * 2, 0.0f);
    m_haveReference = false;
}

void SoundAligner::measure(qint64 clock)
{
    m_windowLeast = std::min(m_windowLeast, clock - dataEnd());
    m_windowHasDelivery = true;
}

qint64 SoundAligner::readyUntil(qint64 clock) const
{
    if (!m_waits)
        return kNever;
    const qint64 quiet = clock - (m_delivered ? m_lastDelivery : m_openedAt);
    if (quiet > kMaxWaitFrames)
        return kNever;
    if (m_span == 0)
        return dataEnd();
    // Stretched: what the buffer gives, keeping the two frames a blend reads.
    const qint64 readable = std::max<qint64>(buffered() - 2, 0);
    return m_head + readable * m_span / (m_span - m_correction);
}

qint64 SoundAligner::mixTarget(qint64 clock, qint64 ready)
{
    return std::max(clock - kMaxWaitFrames, std::min(clock - kLagFrames, ready));
}

bool SoundAligner::hasStopped(qint64 clock) const
{
    return clock - (m_delivered ? m_lastDelivery : m_openedAt) > kStoppedFrames;
}

void SoundAligner::dropFront(qint64 frames)
{
    m_readFrame += std::min(frames, buffered());
}

void SoundAligner::compact()
{
    if (m_readFrame < kRate || m_readFrame * 2 < qint64(m_buffer.size() / 2))
        return;
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + m_readFrame * 2);
    m_readFrame = 0;
}

bool SoundAligner::readFrame(float &left, float &right)
{
    const float *at = m_buffer.data() + m_readFrame * 2;
    if (m_span == 0) {
        if (buffered() < 1)
            return false;
        left = at[0];
        right = at[1];
        ++m_readFrame;
        return true;
    }
    // Between two frames by the phase; a step may pass over one.
    if (buffered() < 3)
        return false;
    const float share = float(double(m_phase) / double(m_span));
    left = at[0] + (at[2] - at[0]) * share;
    right = at[1] + (at[3] - at[1]) * share;
    m_phase += m_span - m_correction;
    m_readFrame += m_phase / m_span;
    m_phase %= m_span;
    if (++m_spanDone == m_span) {
        m_span = 0;
        m_correction = 0;
        m_phase = 0;
    }
    return true;
}

void SoundAligner::mixInto(float *mix, qint64 from, int count)
{
    for (int i = 0; i < count; ++i) {
        const qint64 position = from + i;
        if (position < m_head)
            continue;
        float left = 0;
        float right = 0;
        m_head = position + 1;
        if (!readFrame(left, right)) {
            m_starved = true;
            continue;
        }
        mix[2 * i] += left;
        mix[2 * i + 1] += right;
    }
    compact();
}
