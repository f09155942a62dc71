/*
 * Lays the stamps of a looping video on one unwrapped line, so that distinct, ordered and played
 * frames count across wraps.
 */
#include "StampCount.h"

void StampCount::add(int stamp)
{
    if (stamp < 0 || stamp >= kLoopFrames)
        return;
    if (m_last < 0) {
        m_unwrapped = stamp;
        m_furthest = stamp;
        m_inOrder = 1;
    } else {
        // 1799 then 2 gives a step of 3; 2 then 1799 gives 1797, which becomes -3.
        int step = (stamp - m_last + kLoopFrames) % kLoopFrames;
        if (step >= kLoopFrames / 2)
            step -= kLoopFrames;
        m_backwards += step < 0 ? 1 : 0;
        m_unwrapped += step;
        if (m_unwrapped > m_furthest) {
            m_furthest = m_unwrapped;
            ++m_inOrder;
        }
    }
    m_last = stamp;
    m_seen.insert(m_unwrapped);
}

void StampCount::clear()
{
    *this = StampCount();
}

int StampCount::played() const
{
    return m_seen.empty() ? 0 : int(*m_seen.rbegin() - *m_seen.begin() + 1);
}
