#include "SceneThumbnailCadence.h"

namespace OcuviGraphics {

void SceneThumbnailCadence::markDue()
{
    m_bDue = true;
    m_iCountdown = kFrames;
}

bool SceneThumbnailCadence::takesPicture(const QImage &picture)
{
    if (!m_bDue)
        return false;
    if (m_iCountdown > 0) {
        --m_iCountdown;
        return false;
    }
    // Stays due: the next real picture becomes the thumbnail.
    if (picture.isNull())
        return false;
    m_bDue = false;
    return true;
}

} // namespace OcuviGraphics
