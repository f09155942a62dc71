#pragma once

#include <QImage>

namespace OcuviGraphics {

// The scene thumbnail follows a change some frames later, from the first real
// picture after them.
class SceneThumbnailCadence
{
public:
    // Frames a due thumbnail waits for.
    static const int kFrames = 30;

    void markDue();
    // True when this picture becomes the thumbnail; the cadence is then idle.
    bool takesPicture(const QImage &picture);

private:
    bool m_bSceneThumbDirty = false;
    int m_iSceneThumbCountdown = kFrames;
};

} // namespace OcuviGraphics
