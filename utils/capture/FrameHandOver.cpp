#include "FrameHandOver.h"

#include <QMutexLocker>

#include <algorithm>
#include <chrono>

namespace {

constexpr qint64 kStaleUs = 250000;

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

FrameHandOver::FrameHandOver(int kept)
    : m_kept(size_t(qMax(1, kept)))
{
}

void FrameHandOver::put(const QImage &frame, qint64 dueUs)
{
    QMutexLocker lock(&m_mutex);
    m_waiting.push_back({frame, dueUs});
    if (m_waiting.size() > m_kept)
        m_waiting.pop_front();
}

void FrameHandOver::replace(const QImage &picture)
{
    QMutexLocker lock(&m_mutex);
    m_waiting.assign(1, {picture, kAnyTime});
}

bool FrameHandOver::take(QImage &out, qint64 clockUs, qint64 *dueUs)
{
    QMutexLocker lock(&m_mutex);
    m_askedAtNs = steadyNs();
    // A newer frame due before the oldest came after a jump back (a wrap, a
    // seek): the oldest would wait for a clock that went back past it.
    while (m_waiting.size() > 1 && m_waiting.back().dueUs < m_waiting.front().dueUs)
        m_waiting.pop_front();
    // Far behind the clock, a frame is from before a jump forward: a late
    // tick is never this late.
    while (!m_waiting.empty() && m_waiting.front().dueUs != kAnyTime && clockUs != kNoClock
           && m_waiting.front().dueUs < clockUs - kStaleUs)
        m_waiting.pop_front();
    if (m_waiting.empty() || m_waiting.front().dueUs > clockUs) {
        out = m_taken;
        return false;
    }
    m_taken = m_waiting.front().frame;
    if (dueUs)
        *dueUs = m_waiting.front().dueUs;
    m_waiting.pop_front();
    out = m_taken;
    return true;
}

bool FrameHandOver::awaitsReader(qint64 dueUs)
{
    QMutexLocker lock(&m_mutex);
    if (m_askedAtNs == 0 || steadyNs() - m_askedAtNs > kReaderGoneMs * 1000000)
        return false;
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [dueUs](const Waiting &waiting) { return waiting.dueUs == dueUs; });
}

void FrameHandOver::clear()
{
    QMutexLocker lock(&m_mutex);
    m_waiting.clear();
    m_taken = QImage();
}
