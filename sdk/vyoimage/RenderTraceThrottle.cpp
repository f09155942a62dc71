/*
 * One map of last admission times decides whether a trace record passes.
 */
#include "RenderTraceThrottle.h"

bool RenderTraceThrottle::admit(const void *owner, const char *stage, int scene, int channel, qint64 nowMs)
{
    if (m_lastAdmitted.size() > size_t(kMaxEntries))
        m_lastAdmitted.clear();
    const Key key(reinterpret_cast<quintptr>(owner), reinterpret_cast<quintptr>(stage), scene, channel);
    const auto inserted = m_lastAdmitted.emplace(key, nowMs);
    if (inserted.second)
        return true;
    qint64 &last = inserted.first->second;
    // A refusal leaves the stored time unchanged: admitted at 0, refused at 1999, admitted at
    // 2000.
    if (nowMs - last < kIntervalMs)
        return false;
    last = nowMs;
    return true;
}
