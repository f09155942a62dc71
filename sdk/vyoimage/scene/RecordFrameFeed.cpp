#include "scene/RecordFrameFeed.h"

#include <algorithm>

namespace {

// Longer than any pause between two merges of a scene that runs.
constexpr qint64 kSceneSilenceMs = 500;

} // namespace

void RecordFrameFeed::setSink(Sink sink)
{
    QMutexLocker lock(&m_mutex);
    m_sink = std::move(sink);
    m_scene = -1;
}

// The sink is called under the lock, so a sink being replaced is never
// called any more once setSink returns.
void RecordFrameFeed::offer(int sceneId, const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12,
                            qint64 composedMs, qint64 nowMs)
{
    QMutexLocker lock(&m_mutex);
    if (!m_sink || picture.isNull())
        return;
    const bool silent = nowMs - m_sceneOfferMs > kSceneSilenceMs;
    if (m_scene >= 0 && sceneId > m_scene && !silent)
        return;
    m_scene = sceneId;
    m_sceneOfferMs = nowMs;
    m_sink(picture, nv12, std::max<qint64>(0, nowMs - composedMs));
}
