#pragma once

#include "studiodesk/CameraSettings.h"
#include "vyoimage/VyoFilterTypes.h"
#include "studiodesk/AvatarBindInfo.h"

#include <QSize>
#include <QString>

class ChannelFilterGateway;
class ChannelImageParams;

// A channel's stored camera look and the effects it puts into the engine:
// virtual background, sticker, beauty, lipstick and 3D avatar. The avatar's
// binding names the channel it is applied to (scene, channel and source ids,
// engine ids, main-camera flag); the look's avatar id completes it.
class ChannelCameraLook
{
public:
    // The channel a look is applied to.
    struct Target
    {
        int sourceKind = 0;
        bool mirrorCamera = false;   // a phone mirror with its camera look on
        bool transition = false;
        bool longPageScrolling = false;
        bool separateBeautyLevels = false;   // the Chinese interface's three levels
        QSize channelSize;   // the item's area in output pixels
        QSize outputSize;
        AvatarBindInfo channel;
    };

    // apply puts the look into effect; false, with a default look, takes the
    // camera effects away. Local and network cameras and phone mirrors with
    // their look take every effect; other sources only the background and
    // the sticker, and lose the face effects.
    static void apply(const CameraSettings &look, bool apply, const Target &target, ChannelImageParams &params,
                      const ChannelFilterGateway &filters);
    const CameraSettings &settings() const { return m_settings; }
    void setSettings(const CameraSettings &settings) { m_settings = settings; }
    void clearAvatarId() { m_settings.virtual3dID.clear(); }
    void setCircle(bool circle) { m_settings.isCircle = circle; }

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
    // The stored look's background decides the avatar's, without sending
    // the background itself; no avatar id takes the avatar away.
    static void restoreAvatar(const CameraSettings &look, const AvatarBindInfo &channel,
                              const ChannelFilterGateway &filters);
    // Every camera effect and the basic image filter leave the channel.
    static void removeAll(const AvatarBindInfo &channel, const ChannelFilterGateway &filters);
    // Empties the scene's avatar binding when it names the channel's engine ids.
    static void clearAvatarBinding(const AvatarBindInfo &channel);

private:
    static void sendStrength(ImageFilterType kind, FilterParaType code, int level,
                             const ChannelFilterGateway &filters);

    CameraSettings m_settings;
};
