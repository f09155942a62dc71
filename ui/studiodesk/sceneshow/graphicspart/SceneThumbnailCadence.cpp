#include "SceneThumbnailCadence.h"

namespace OcuviGraphics {

void SceneThumbnailCadence::markDue()
{
    m_bSceneThumbDirty = true;
    m_iSceneThumbCountdown = kFrames;
}

bool SceneThumbnailCadence::takesPicture(const QImage &picture)
{
    if (!m_bSceneThumbDirty)
        return false;
    if (m_iSceneThumbCountdown > 0) {
        --m_iSceneThumbCountdown;
        return false;
    }
    // Stays due: the next real picture becomes the thumbnail.
    if (picture.isNull())
        return false;
    m_bSceneThumbDirty = false;
    return true;
}

} // namespace OcuviGraphics
