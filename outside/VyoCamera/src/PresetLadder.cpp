#include "PresetLadder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Costs measured on two cores at 1080p30 (libx264, zerolatency, frame
// threads): superfast takes two thirds of veryfast's time, the last step
// about half. The last step is ultrafast with the headers' features kept
// on, so the file stays High profile, and with the deblocking and adaptive
// quantisation ultrafast leaves out, without which no bit rate brings back
// the likeness. A faster step spends more bits for the detail its search
// misses: at these rates the picture keeps 0.995 of veryfast's SSIM at
// 720p and 1080p, where at the profile's rate superfast kept 0.988 and
// plain ultrafast 0.97.
constexpr PresetStep kSteps[] = {
    {"veryfast", "", 1.0, 1.0},
    {"superfast", "", 0.67, 1.1},
    {"ultrafast", "cabac=1:8x8dct=1:weightp=1:deblock=1:aq-mode=1", 0.5, 1.15},
};

} // namespace

PresetLadder::PresetLadder(int fps)
    : m_intervalUs(1000000 / std::max(fps, 1))
    , m_minimumFrames(std::max(fps / 2, 1))
    , m_behindSlots(std::max<qint64>(qint64(std::ceil(std::max(fps, 1) * kBehindSeconds)), 1))
{
}

const PresetStep &PresetLadder::at(int step)
{
    return kSteps[std::clamp(step, 0, stepCount() - 1)];
}

int PresetLadder::stepCount()
{
    return int(std::size(kSteps));
}

const PresetStep &PresetLadder::current() const
{
    return at(m_step);
}

void PresetLadder::addFrame(qint64 costUs)
{
    m_costUs += std::max<qint64>(costUs, 0);
    ++m_frames;
}

bool PresetLadder::dwelt(qint64 nowUs) const
{
    return !m_changed || nowUs - m_changedUs >= qint64(kDwellSeconds) * 1000000;
}

bool PresetLadder::stillBehind(qint64 behindSlots, qint64 nowUs)
{
    if (behindSlots <= m_behindSlots) {
        m_behindFrames = 0;
        m_behindSinceUs = -1;
        return false;
    }
    if (m_behindSinceUs < 0)
        m_behindSinceUs = nowUs;
    return ++m_behindFrames >= m_minimumFrames || nowUs - m_behindSinceUs >= m_minimumFrames * m_intervalUs;
}

void PresetLadder::leaveForFaster()
{
    m_calmSeconds = 0;
    m_lastBusy = false;
    if (m_trying)
        m_waitSeconds = std::min(m_waitSeconds * 2, kLongestWaitSeconds);
    m_trying = false;
}

int PresetLadder::faster(double load)
{
    leaveForFaster();
    int step = m_step + 1;
    while (step < stepCount() - 1 && load * at(step).cost / current().cost > kBusy)
        ++step;
    return std::min(step, stepCount() - 1);
}

int PresetLadder::judgeBacklog(qint64 behindSlots, qint64 nowUs)
{
    if (!stillBehind(behindSlots, nowUs) || m_step == stepCount() - 1 || !dwelt(nowUs))
        return m_step;
    return fastest();
}

int PresetLadder::fastest()
{
    leaveForFaster();
    return stepCount() - 1;
}

int PresetLadder::judge(qint64 behindSlots, qint64 nowUs)
{
    const bool behind = stillBehind(behindSlots, nowUs);
    // The first frames after a start or a change carry the encoder's opening.
    if (m_frames < m_minimumFrames)
        return m_step;
    m_lastLoad = double(m_costUs) / (double(m_frames) * double(m_intervalUs));
    m_costUs = 0;
    m_frames = 0;
    const bool busy = m_lastLoad > kBusy;
    const bool fallingBehind = m_lastLoad > kOverloaded || (busy && m_lastBusy) || behind;
    m_lastBusy = busy;
    if (fallingBehind) {
        m_calmSeconds = 0;
        if (m_step == stepCount() - 1 || !dwelt(nowUs))
            return m_step;
        return behind ? fastest() : faster(m_lastLoad);
    }
    if (busy || behindSlots > m_behindSlots) {
        // Busy, or still catching up: no second is calm before the frames
        // waiting are in.
        m_calmSeconds = 0;
        return m_step;
    }
    if (m_trying && dwelt(nowUs)) {
        // The try held for a whole dwell.
        m_trying = false;
        m_waitSeconds = kCalmSeconds;
    }
    return afterCalm(nowUs);
}

int PresetLadder::afterCalm(qint64 nowUs)
{
    if (m_step == 0)
        return m_step;
    const double better = m_lastLoad * at(m_step - 1).cost / current().cost;
    m_calmSeconds = better < kCalm ? m_calmSeconds + 1 : 0;
    if (m_calmSeconds < m_waitSeconds || !dwelt(nowUs))
        return m_step;
    m_calmSeconds = 0;
    return m_step - 1;
}

void PresetLadder::moveTo(int step, qint64 nowUs)
{
    step = std::clamp(step, 0, stepCount() - 1);
    if (step == m_step)
        return;
    m_trying = step < m_step;
    m_step = step;
    m_lastBusy = false;
    m_costUs = 0;
    m_frames = 0;
    m_behindFrames = 0;
    m_behindSinceUs = -1;
    m_calmSeconds = 0;
    m_changed = true;
    m_changedUs = nowUs;
}
