/*
 * Reads one channel's stored settings by scene and channel index, flattens them into a property
 * map and hands that to the tracker. Nothing is kept between calls, so the report shows what the
 * store holds at the moment of the call.
 */
#include "ChannelSettingUsage.h"

#include "studiodesk/ChannelType.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "capture/CSaTrack.h"

namespace {

// The returned texts go out as the value of "channel_type", so changing one changes what is
// reported. Types without a case share the default text.
QString channelKind(int type)
{
    switch (type) {
    case ChannelType::Background:
        return QStringLiteral("bgchannel");
    case ChannelType::Camera:
        return QStringLiteral("camerachannel");
    case ChannelType::Document:
        return QStringLiteral("docchannel");
    default:
        return QStringLiteral("unknow");
    }
}

} // namespace

// Texts that are no number count as 0.
bool trackChannelSetting(int sceneIndex, int channelIndex)
{
    ChannelInfo channel;
    // The lookup fills the local channel; when it fails, the function leaves before any property
    // is built.
    if (!ScenarioInfoManager::getInstance()->getChannelInfo(sceneIndex, channelIndex, channel))
        return false;
    const PropertySettings &look = channel.propertySettings;
    EVENTPARAMS properties;
    properties.insert(QStringLiteral("channel_type"), channelKind(channel.type));
    // Beauty values go in as stored, whereas most look values below are converted from text to
    // whole numbers first.
    properties.insert(QStringLiteral("beautify_smooth"), channel.beautySettings.grinding);
    properties.insert(QStringLiteral("beautify_white"), channel.beautySettings.whiten);
    properties.insert(QStringLiteral("beautify_slim"), channel.beautySettings.thinface);
    properties.insert(QStringLiteral("beautify_dy_pic"), channel.beautySettings.dynamicStickerSel);
    properties.insert(QStringLiteral("attr_alpha"), look.alpha.toInt());
    properties.insert(QStringLiteral("attr_zoom"), look.zoom.toInt());
    properties.insert(QStringLiteral("attr_saturation"), look.saturation.toInt());
    properties.insert(QStringLiteral("attr_contrast"), look.contrast.toInt());
    // Only the size of the background picture entry is reported, not its content.
    properties.insert(QStringLiteral("attr_vr_bg"), look.backgroundPic.size());
    properties.insert(QStringLiteral("attr_bright"), look.brightness.toInt());
    properties.insert(QStringLiteral("horiz_perspect"), look.lateralPerspective.toInt());
    properties.insert(QStringLiteral("vert_perspect"), look.verticalPerspective.toInt());
    properties.insert(QStringLiteral("spin"), look.rotate);
    properties.insert(QStringLiteral("mirror"), look.isMirror);
    CSaTrack::CreateInstance()->track(QStringLiteral("ChannelSetting"), properties);
    return true;
}
