/*
 * Turns a camera's stored look into filter calls for one channel: picture parameters, background,
 * sticker, beauty levels, lipstick and the 3D avatar. The main path sets background and sticker
 * for every kind of source, then splits: cameras get the face filters and perhaps an avatar, while
 * other sources have those removed. The background step comes first because its resolved value is
 * handed on to the avatar. Nothing is kept here between calls; the picture parameters live in the
 * ChannelImageParams passed in, and V3DInfoManager holds which channel of a scene has the avatar.
 */
#include "ChannelCameraLook.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelFilterGateway.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelImageParams.h"
#include "SettingsDataManager.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/SourceType.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QTextCodec>

namespace {

// The strength records differ by kind; the engine reads the one it expects.
template <typename Record>
void sendRecord(ImageFilterType kind, FilterParaType code, int level, const ChannelFilterGateway &filters)
{
    // The record is a local, so the pointer given to the gateway is valid only during the set
    // call.
    Record record;
    record.strength = level;
    filters.set(kind, code, &record);
}

} // namespace

void ChannelCameraLook::apply(const CameraSettings &look, bool apply, const Target &target,
                              ChannelImageParams &params, const ChannelFilterGateway &filters)
{
    const bool networkCamera = target.sourceKind == SourceType::NetworkCamera;
    // The look and the sizes must be in params before the send or refresh further down, which is
    // what passes them to the engine.
    params.takeCameraLook(look, apply, target.mirrorCamera, networkCamera);
    params.setChannelSize(target.channelSize, target.outputSize);
    const QString background = applyBackground(look, true, filters);
    applySticker(look, filters);
    const bool avatars = SettingsDataManager::Instance()->getV3DSupportState();
    if (target.sourceKind == SourceType::LocalCamera || networkCamera || target.mirrorCamera) {
        // For a camera, apply decides between sending and merely refreshing the parameters, and
        // whether an avatar may stay. Beauty and lipstick follow the look either way, and a
        // transition holds back only the refresh.
        if (apply)
            params.send(filters);
        else if (!target.transition)
            params.refresh(filters);
        applyBeauty(look, target.separateBeautyLevels, filters);
        applyLipstick(look, filters);
        if (!avatars)
            return;
        if (!apply || look.virtual3dID.isEmpty())
            removeAvatar(target.channel, filters);
        else
            applyAvatar(look, background, target.channel, filters);
        return;
    }
    // A source that is no camera has three cases: in a transition the parameters are neither
    // refreshed nor marked, during a long page scroll they are only marked pending, and otherwise
    // they are refreshed at once and, with apply false, marked as well.
    if (!target.transition) {
        // A scrolling long page sends its parameters with the scroll.
        if (target.longPageScrolling) {
            params.setRefreshPending();
        } else {
            params.refresh(filters);
            if (!apply)
                params.setRefreshPending();
        }
    }
    removeFaceFilters(filters);
    if (avatars)
        removeAvatar(target.channel, filters);
}

// Returns the background the avatar should use: the resolved value, or "transparent" when none is
// stored or a bundled picture is missing. With sendFilter false the engine's filter is left alone
// and only the value is worked out.
QString ChannelCameraLook::applyBackground(const CameraSettings &look, bool sendFilter,
                                           const ChannelFilterGateway &filters)
{
    static const QString marker = QStringLiteral("/defaultimages/virtualbackground");
    const QString transparent = QStringLiteral("transparent");
    const QString &stored = look.backgroundPic;
    if (stored.isEmpty()) {
        if (sendFilter)
            filters.remove(VIRTUAL_BACKGROUND_FILTER);
        return transparent;
    }
    QString resolved = stored;
    bool found = true;
    // A bundled picture is found again under the current program folder, whatever folder was
    // stored: "D:/old/defaultimages/virtualbackground/1.png" becomes the program folder plus
    // "/defaultimages/virtualbackground/1.png". Values without the marker, such as "blur" or a
    // user's own path, pass through without an existence check.
    const int at = stored.indexOf(marker);
    if (at >= 0) {
        resolved = QCoreApplication::applicationDirPath() + stored.mid(at);
        found = QFile::exists(resolved);
    }
    if (!found) {
        qInfo() << "channel item: background picture missing:" << resolved;
        if (sendFilter)
            filters.remove(VIRTUAL_BACKGROUND_FILTER);
        return transparent;
    }
    if (!sendFilter)
        return resolved;
    _virtual_background_param picture;
    picture.bgImgPath = resolved.toUtf8().toStdString();
    picture.isBgBlured = stored == QLatin1String("blur");
    picture.isBgTransparent = stored == transparent;
    picture.isGreenScreen = look.bOpenGreenScreen;
    filters.set(VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, &picture);
    // The second record starts as a copy of the first, so the key parameters arrive with the same
    // picture and flags.
    _virtual_background_param key = picture;
    key.similarity = look.similarity;
    key.smoothness = look.smoothness;
    key.spill = look.colorreduce;
    filters.set(VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_KEY_PARAS, &key);
    return resolved;
}

void ChannelCameraLook::applySticker(const CameraSettings &look, const ChannelFilterGateway &filters)
{
    if (look.dynamicStickerSel.isEmpty()) {
        filters.remove(STICKER_FILTER);
        return;
    }
    _filter5_param sticker;
    // The two parts are joined without a separator, so the stored sticker path must begin with its
    // own slash.
    sticker.path = (QCoreApplication::applicationDirPath() + look.dynamicStickerSel).toUtf8().toStdString();
    sticker.count = 1;
    filters.set(STICKER_FILTER, STICKER_PATH_PARAS, &sticker);
}

// Without separate levels the one beauty value drives all three filters: beauty 40 sends 40 to
// smoothing, whitening and face slimming. With them each has its own, so thinface 0 removes just
// the slimming filter.
void ChannelCameraLook::applyBeauty(const CameraSettings &look, bool separateLevels,
                                    const ChannelFilterGateway &filters)
{
    sendStrength(SKIN_SMOOTHING_FILTER, SMOOTH_STRENGTH_PARAS, separateLevels ? look.grinding : look.beauty, filters);
    sendStrength(WHITENING_FILTER, WHITENING_STRENGTH_PARAS, separateLevels ? look.whiten : look.beauty, filters);
    sendStrength(SLIM_FACE_FILTER, SLIM_FACE_STRENGTH_PARAS, separateLevels ? look.thinface : look.beauty, filters);
}

void ChannelCameraLook::applyLipstick(const CameraSettings &look, const ChannelFilterGateway &filters)
{
    sendStrength(RED_LIPS_FILTER, RED_LIPS_STRENGTH_PARAS, look.lipstick, filters);
}

void ChannelCameraLook::removeFaceFilters(const ChannelFilterGateway &filters)
{
    // These are the four kinds that applyBeauty and applyLipstick set. A face filter added there
    // has to be listed here and in removeAll too, or it would stay on the channel.
    for (ImageFilterType kind : {SKIN_SMOOTHING_FILTER, WHITENING_FILTER, SLIM_FACE_FILTER, RED_LIPS_FILTER})
        filters.remove(kind);
}

void ChannelCameraLook::sendStrength(ImageFilterType kind, FilterParaType code, int level,
                                     const ChannelFilterGateway &filters)
{
    // Level 0 means off: the filter is taken away instead of being sent with no strength.
    if (level == 0) {
        filters.remove(kind);
        return;
    }
    switch (kind) {
    case SLIM_FACE_FILTER:
        sendRecord<_filter1_param>(kind, code, level, filters);
        return;
    case RED_LIPS_FILTER:
        sendRecord<_filter3_param>(kind, code, level, filters);
        return;
    case WHITENING_FILTER:
        sendRecord<_filter4_param>(kind, code, level, filters);
        return;
    // Skin smoothing arrives here. A new kind whose record differs from _filter2_param needs its
    // own case, or it would be sent in the wrong layout.
    default:
        sendRecord<_filter2_param>(kind, code, level, filters);
    }
}

// The engine reads the model path in the code page the avatar runtime expects.
void ChannelCameraLook::applyAvatar(const CameraSettings &look, const QString &background,
                                    const AvatarBindInfo &channel, const ChannelFilterGateway &filters)
{
    V3DInfoManager *avatars = V3DInfoManager::getInstance();
    const QString model = avatars->getModelFilePath(look.virtual3dID);
    // An empty path means there is no model to show. The filter goes, the hub is told to drop the
    // channel's avatar setting, and the scene's binding is cleared if it is this channel's.
    if (model.isEmpty()) {
        qInfo() << "channel item: avatar not downloaded:" << look.virtual3dID;
        filters.remove(AVATAR_3D_FILTER);
        emit BridgeConnector::getInstance()->signalRemoveCameraV3DConfigSet(channel.channelId, channel.sourceId);
        clearAvatarBinding(channel);
        return;
    }
    // A blurred background is replaced by a transparent one for the avatar; picture paths go
    // through unchanged.
    const QString avatarBackground = background == QLatin1String("blur") ? QStringLiteral("transparent") : background;
    QTextCodec *codec = QTextCodec::codecForName("GB2312");
    _virtual_avatar_param avatar;
    // Only the model path uses this encoding, with the system's local 8-bit one as fallback when
    // the codec is unavailable; the two picture paths are sent as UTF-8.
    avatar.modelPath = (codec ? codec->fromUnicode(model) : model.toLocal8Bit()).toStdString();
    avatar.bgImgPath = avatarBackground.toUtf8().toStdString();
    avatar.loadingImgPath = avatars->getLoadingImagePath(look.isCircle).toUtf8().toStdString();
    avatar.isBgBlured = avatarBackground == QLatin1String("blur");
    avatar.isBgTransparent = avatarBackground == QLatin1String("transparent");
    filters.set(AVATAR_3D_FILTER, AVATAR_3D_PARAS, &avatar);
    SettingsDataManager::Instance()->setV3DCurSceneID(channel.sceneFilterId);
    // The binding is the channel's own ids plus the avatar id, stored under the scene.
    // clearAvatarBinding later compares these ids.
    AvatarBindInfo binding = channel;
    binding.virtual3dID = look.virtual3dID;
    avatars->setAvatarBindInfo(channel.sceneId, binding);
}

void ChannelCameraLook::removeAvatar(const AvatarBindInfo &channel, const ChannelFilterGateway &filters)
{
    filters.remove(AVATAR_3D_FILTER);
    clearAvatarBinding(channel);
}

void ChannelCameraLook::clearAvatarBinding(const AvatarBindInfo &channel)
{
    AvatarBindInfo binding;
    V3DInfoManager::getInstance()->getAvatarBindInfo(channel.sceneId, binding);
    // The binding is looked up by scene, so it may belong to another channel. Both filter ids must
    // match before it is overwritten with an empty one; otherwise removing this channel's avatar
    // would wipe the other's record.
    if (binding.channelFilterId != channel.channelFilterId || binding.sceneFilterId != channel.sceneFilterId)
        return;
    V3DInfoManager::getInstance()->setAvatarBindInfo(channel.sceneId, AvatarBindInfo());
}

void ChannelCameraLook::restoreAvatar(const CameraSettings &look, const AvatarBindInfo &channel,
                                      const ChannelFilterGateway &filters)
{
    // Called only for the resolved background, so the background filter itself is not sent again.
    // Unlike apply, this method does not check the source kind, which is left to the caller.
    const QString background = applyBackground(look, false, filters);
    if (!SettingsDataManager::Instance()->getV3DSupportState())
        return;
    if (look.virtual3dID.isEmpty())
        removeAvatar(channel, filters);
    else
        applyAvatar(look, background, channel, filters);
}

void ChannelCameraLook::removeAll(const AvatarBindInfo &channel, const ChannelFilterGateway &filters)
{
    // The avatar filter is not in this list because removeAvatar must clear the scene's binding
    // along with it, and that runs only where avatars are supported.
    for (ImageFilterType kind : {BASIC_IMAGE_FILTER, VIRTUAL_BACKGROUND_FILTER, STICKER_FILTER, SKIN_SMOOTHING_FILTER,
                                 WHITENING_FILTER, SLIM_FACE_FILTER, RED_LIPS_FILTER})
        filters.remove(kind);
    if (SettingsDataManager::Instance()->getV3DSupportState())
        removeAvatar(channel, filters);
}
