#pragma once

#include "CameraSettings.h"
#include "VyoFilterTypes.h"
#include "cameraset/AvatarBindInfo.h"

#include <QString>

class ChannelFilterGateway;

// A channel's stored camera look and the effects it puts into the engine:
// virtual background, sticker, beauty, lipstick and 3D avatar. The avatar's
// binding names the channel it is applied to (scene, channel and source ids,
// engine ids, main-camera flag); the look's avatar id completes it.
class ChannelCameraLook
{
public:
    const CameraSettings &settings() const { return m_settings; }
    void setSettings(const CameraSettings &settings) { m_settings = settings; }
    void clearAvatarId() { m_settings.virtual3dID.clear(); }

    // Default backgrounds are stored with the installing machine's folder and
    // are looked up below this installation instead; a missing one leaves the
    // person on a transparent background. Sends the background when asked and
    // returns the avatar's background.
    static QString applyBackground(const CameraSettings &look, bool sendFilter, const ChannelFilterGateway &filters);
    static void applySticker(const CameraSettings &look, const ChannelFilterGateway &filters);
    // separateLevels: three beauty levels of their own, else one for all.
    static void applyBeauty(const CameraSettings &look, bool separateLevels, const ChannelFilterGateway &filters);
    static void applyLipstick(const CameraSettings &look, const ChannelFilterGateway &filters);
    // The face filters: beauty and lipstick.
    static void removeFaceFilters(const ChannelFilterGateway &filters);
    // An avatar that is not downloaded is taken away, and the channel's look
    // loses it.
    static void applyAvatar(const CameraSettings &look, const QString &background, const AvatarBindInfo &channel,
                            const ChannelFilterGateway &filters);
    static void removeAvatar(const AvatarBindInfo &channel, const ChannelFilterGateway &filters);
    // Empties the scene's avatar binding when it names the channel's engine ids.
    static void clearAvatarBinding(const AvatarBindInfo &channel);

private:
    static void sendStrength(ImageFilterType kind, FilterParaType code, int level,
                             const ChannelFilterGateway &filters);

    CameraSettings m_settings;
};
