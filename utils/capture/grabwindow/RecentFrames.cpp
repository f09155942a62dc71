/*
 * Numbers pictures consecutively from 1 and keeps the latest few under a mutex, while each reader
 * holds its own place outside.
 */
#include "RecentFrames.h"

#include <QMutexLocker>

#include <algorithm>

void RecentFrames::put(const QImage &picture)
{
    QMutexLocker locker(&m_mutex);
    m_frames.push_back({++m_last, picture});
    if (m_frames.size() > size_t(kKept))
        m_frames.pop_front();
}

QImage RecentFrames::newest() const
{
    QMutexLocker locker(&m_mutex);
    return m_frames.empty() ? QImage() : m_frames.back().picture;
}

bool RecentFrames::takeAfter(quint64 &place, QImage &out) const
{
    QMutexLocker locker(&m_mutex);
    if (m_frames.empty()) {
        out = QImage();
        return false;
    }
    if (place >= m_last) {
        out = m_frames.back().picture;
        return false;
    }
    // The picture before the newest at the earliest.
    const quint64 earliest = place == 0 || m_frames.size() == 1 ? m_last : m_last - 1;
    // With pictures 7 and 8 kept, a reader at 3 gets 7 and then 8, while a new reader at 0 gets 8
    // at once. The wanted number is always one of those kept, so the search below succeeds.
    const quint64 wanted = std::max(place + 1, earliest);
    const auto found = std::find_if(m_frames.begin(), m_frames.end(),
                                    [wanted](const Numbered &frame) { return frame.number == wanted; });
    out = found->picture;
    place = wanted;
    return true;
}
