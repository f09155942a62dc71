#pragma once

#include "studiodesk/CameraSettings.h"
#include "studiodesk/ChannelData.h"

#include <QString>

// Writes a camera look edited in the camera settings window into the
// scenario: a source's through the scene model's setters, each of which saves
// the scenario, in the model's order.
class CameraSetLookWriter
{
public:
    struct Source
    {
        QString sceneId;
        QString channelId;
        QString sourceId;
    };

    // separateLevels: the three beauty levels of their own (Chinese
    // interface), else the one level; the sticker only when it was chosen.
    static void writeSource(const Source &source, const CameraSettings &look, bool separateLevels,
                            bool stickerChanged);
    // The main camera's first source takes the look and the camera, the
    // channel the turn; without a camera the channel is hidden. The channel
    // keeps what was written. False when it has no source: nothing written.
    static bool writeMainCamera(const QString &sceneId, ChannelData &channel, const CameraSettings &look,
                                const QString &cameraId, double rotation);
};
