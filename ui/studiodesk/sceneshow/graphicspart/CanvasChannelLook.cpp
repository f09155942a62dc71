/*
 * Turns the look settings of a scene's channels into filter calls on the image engine and property
 * calls on the channel item. The scene set by setScene is shared by the instance methods: its text
 * id addresses the stored episode and avatar data, its number addresses the engine. A single
 * setting goes straight to the setFilter or removeFilter gateway, while a stored camera look is
 * replayed through those same setters and ends with the avatar and its binding. The avatar calls
 * work from such a binding, so sceneAvatarBinding has to accept it before it is paused, restored
 * or removed.
 */
#include "CanvasChannelLook.h"

#include "SettingsDataManager.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelImageParams.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPictureLook.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/SourceType.h"
#include "vyoimage/OpenglImageManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

namespace {

// The leading slash belongs to the marker: resolveBackground joins the text from here on directly
// to the application folder, without adding a separator.
const char kBackgroundMarker[] = "/defaultimages/virtualbackground";
const char kTransparent[] = "transparent";

// The strength records are distinct types with the same strength field, so the caller picks the
// type and this fills it. The record lives on the stack and its address is valid only during the
// call.
template <typename Record>
void sendLevel(int sceneId, int channelId, ImageFilterType kind, FilterParaType code, int level)
{
    Record record;
    record.strength = level;
    CanvasChannelLook::setFilter(sceneId, channelId, kind, code, &record);
}

// Stored numbers are decimal texts; an empty one is not set.
int propertyValue(const QString &text)
{
    // Text that is no whole number gives 0, so "12" is 12 but "12.5" is 0. Callers that must tell
    // unset from 0 test for empty text first.
    return text.toInt();
}

// Decides whether a bound source may still carry an avatar. A local camera passes whatever the
// settings say; a phone mirror passes only while the air settings are enabled, so switching them
// off makes boundCameraLook fail for it.
bool isAcceptedCamera(int kind)
{
    return kind == SourceType::LocalCamera
        || ((kind == SourceType::AirPlayMirror || kind == SourceType::AndroidMirror)
            && SettingsDataManager::Instance()->isEnableAirSettings());
}

} // namespace

// The keyword itself also goes into the path field, so for "blur" the record holds that word as
// path together with the blur flag. The comparison is exact and case-sensitive; other text counts
// as a picture path.
_virtual_background_param CanvasChannelLook::backgroundRecord(const QString &background, bool greenScreen)
{
    _virtual_background_param picture;
    picture.bgImgPath = background.toUtf8().toStdString();
    picture.isBgBlured = background == QLatin1String("blur");
    picture.isBgTransparent = background == QLatin1String(kTransparent);
    picture.isGreenScreen = greenScreen;
    return picture;
}

// Has to run before the instance methods that reach the engine, since the engine scene is -1 until
// then. It only changes where later calls go; effects already set on the former scene stay there.
void CanvasChannelLook::setScene(const QString &sceneId, int sceneFilterId)
{
    m_strSceneId = sceneId;
    m_iSceneFilterId = sceneFilterId;
}

// Both numbers are engine ids, not the text ids of the stored episode. Being static, it can also
// take a filter off the scene named by a binding instead of the current one.
void CanvasChannelLook::removeFilter(int sceneId, int channelId, ImageFilterType kind)
{
    qInfo().nospace() << "FILTERS--remove--sceneId:" << sceneId << "--channelId:" << channelId
                      << "--ImageFilterType:" << int(kind);
    OpenglImageManager::instance()->removeChannelImageFilter(sceneId, channelId, kind);
}

// The value is untyped, so nothing checks that it points to the record that kind and code call
// for. A new caller must match the three by hand, as setBeautyLevel does.
void CanvasChannelLook::setFilter(int sceneId, int channelId, ImageFilterType kind, FilterParaType code, void *value)
{
    qInfo().nospace() << "FILTERS--set-sceneId:" << sceneId << "--channelId:" << channelId
                      << "--ImageFilterType:" << int(kind) << "--FilterParaType:" << int(code);
    OpenglImageManager::instance()->setChannelFilterParas(sceneId, channelId, kind, code, value);
}

void CanvasChannelLook::setAnimationSpan(vyoGraphicsRectItem *item, const QString &seconds)
{
    if (item)
        item->setAnimationSpan(seconds.toDouble());
}

// The type is read back from the item instead of being computed here, so the caller gets what the
// item really kept. Without an item the result is -1.
int CanvasChannelLook::setAnimationType(vyoGraphicsRectItem *item, int type)
{
    if (!item)
        return -1;
    item->setAnimationType(type);
    return item->getAnimationType();
}

// Maps the filter kind to the record type and parameter code that belong to it. The engine only
// receives a void pointer, so a wrong pairing would compile and then be read as the wrong record.
void CanvasChannelLook::setBeautyLevel(const Channel &channel, ImageFilterType kind, int level) const
{
    if (!channel.item)
        return;
    // Zero is handled before the kind is looked at, so even a kind without a case below can be
    // removed here, with no warning.
    if (level == 0) {
        removeFilter(m_iSceneFilterId, channel.filterId, kind);
        return;
    }
    switch (kind) {
    case SLIM_FACE_FILTER:
        sendLevel<_filter1_param>(m_iSceneFilterId, channel.filterId, kind, SLIM_FACE_STRENGTH_PARAS, level);
        return;
    case SKIN_SMOOTHING_FILTER:
        sendLevel<_filter2_param>(m_iSceneFilterId, channel.filterId, kind, SMOOTH_STRENGTH_PARAS, level);
        return;
    case RED_LIPS_FILTER:
        sendLevel<_filter3_param>(m_iSceneFilterId, channel.filterId, kind, RED_LIPS_STRENGTH_PARAS, level);
        return;
    case WHITENING_FILTER:
        sendLevel<_filter4_param>(m_iSceneFilterId, channel.filterId, kind, WHITENING_STRENGTH_PARAS, level);
        return;
    default:
        qWarning() << "canvas: no beauty level of filter kind" << int(kind);
    }
}

// The text ids serve only to reach the stored source; the engine is addressed by the channel's
// filter id. The path must already be complete, since it is tested on disk as given.
void CanvasChannelLook::setDynamicSticker(const Channel &channel, const QString &channelId, const QString &sourceId,
                                          const QString &path) const
{
    if (!channel.item)
        return;
    // An empty path takes the sticker off the picture but leaves the stored setting alone, unlike
    // a path whose file is missing.
    if (path.isEmpty()) {
        removeFilter(m_iSceneFilterId, channel.filterId, STICKER_FILTER);
        return;
    }
    if (!QFile::exists(path)) {
        qInfo() << "canvas: sticker file missing, the sticker is taken off:" << path;
        removeFilter(m_iSceneFilterId, channel.filterId, STICKER_FILTER);
        EpisodeInfoManager::getInstance()->setSourceDynamicSticker(m_strSceneId, channelId, sourceId, QString());
        return;
    }
    _filter5_param sticker;
    sticker.path = path.toUtf8().toStdString();
    setFilter(m_iSceneFilterId, channel.filterId, STICKER_FILTER, STICKER_PATH_PARAS, &sticker);
}

// Sends the picture record only, so this call passes no key values of its own. Use
// adjustVirtualBackground when similarity, smoothness and colour reduction have to go along.
void CanvasChannelLook::setVirtualBackground(const Channel &channel, const QString &background, bool greenScreen) const
{
    if (!channel.item)
        return;
    if (background.isEmpty()) {
        removeFilter(m_iSceneFilterId, channel.filterId, VIRTUAL_BACKGROUND_FILTER);
        return;
    }
    _virtual_background_param picture = backgroundRecord(background, greenScreen);
    setFilter(m_iSceneFilterId, channel.filterId, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS,
              &picture);
}

void CanvasChannelLook::adjustVirtualBackground(const Channel &channel, const QString &background, bool greenScreen,
                                                int similarity, int smoothness, int colorReduce) const
{
    if (!channel.item)
        return;
    if (background.isEmpty()) {
        removeFilter(m_iSceneFilterId, channel.filterId, VIRTUAL_BACKGROUND_FILTER);
        return;
    }
    qInfo().nospace() << "AAAAA---setChannelFilterParas:Image_Bg_AI_Dnn--value.bgImagePath:" << background
                      << "--value.isGreenScreen:" << greenScreen << "--similarity:" << similarity
                      << "--smoothness:" << smoothness << "--colorreduce:" << colorReduce;
    // The look takes two calls with the same record type: the first fills the picture fields, the
    // second the key fields. The parameter code tells the engine which half is meant, and the
    // other half of each record holds defaults.
    _virtual_background_param picture = backgroundRecord(background, greenScreen);
    setFilter(m_iSceneFilterId, channel.filterId, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS,
              &picture);
    _virtual_background_param key;
    key.similarity = similarity;
    key.smoothness = smoothness;
    key.spill = colorReduce;
    setFilter(m_iSceneFilterId, channel.filterId, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_KEY_PARAS, &key);
}

// For example, with the application in C:/app, the stored
// D:/old/defaultimages/virtualbackground/a.png becomes
// C:/app/defaultimages/virtualbackground/a.png. Text without the marker, such as "blur",
// "transparent" or a user's own picture, comes back unchanged, and mustExist is not applied to it.
QString CanvasChannelLook::resolveBackground(const QString &stored, bool mustExist, const QString &missing)
{
    const int at = stored.indexOf(QLatin1String(kBackgroundMarker));
    if (stored.isEmpty() || at < 0)
        return stored;
    const QString rebased = QCoreApplication::applicationDirPath() + stored.mid(at);
    if (!mustExist || QFile::exists(rebased))
        return rebased;
    qInfo() << "canvas: stored background missing:" << rebased;
    return missing;
}

// The item keeps the look; zero levels and empty texts leave their effect
// as it is.
void CanvasChannelLook::restoreCameraSettings(const Channel &channel, const CameraSettings &settings,
                                              bool mainCamera) const
{
    // The ids, the item properties and the avatar binding all hang on the item, so without one
    // nothing is restored, not even the engine filters.
    vyoGraphicsRectItem *item = channel.item;
    if (!item)
        return;
    item->replaceCameraSettings(settings);
    if (settings.isMirror)
        item->setItemFilterProperty(ChannelImageParams::Mirror, 1);
    if (!settings.alpha.isEmpty())
        item->setItemFilterProperty(ChannelImageParams::Alpha, propertyValue(settings.alpha));
    item->setItemFilterProperty(ChannelImageParams::Zoom, propertyValue(settings.zoom));
    if (!settings.saturation.isEmpty())
        item->setItemFilterProperty(ChannelImageParams::Saturation, propertyValue(settings.saturation));
    if (!settings.contrast.isEmpty())
        item->setItemFilterProperty(ChannelImageParams::Contrast, propertyValue(settings.contrast));
    if (!settings.brightness.isEmpty())
        item->setItemFilterProperty(ChannelImageParams::Brightness, propertyValue(settings.brightness));
    // One of the two shapes is set on every restore, so a look that is not a circle explicitly
    // asks for the clip shape instead of keeping the item's former one.
    if (settings.isCircle)
        item->setItemFilterProperty(ChannelImageParams::Circle, 1);
    else
        item->setItemFilterProperty(ChannelImageParams::Clip, 1);

    const QString channelId = item->getChannelID();
    const QString sourceId = item->getSourceID();
    // The stored sticker is relative to the application folder and is appended without a
    // separator, so it has to begin with a slash. If the file is gone, setDynamicSticker also
    // clears the stored entry.
    if (!settings.dynamicStickerSel.isEmpty())
        setDynamicSticker(channel, channelId, sourceId,
                          QCoreApplication::applicationDirPath() + settings.dynamicStickerSel);
    // setBeautyLevel takes 0 as an order to remove the filter, so zeros are held back here to
    // leave the effect untouched.
    const auto level = [&](ImageFilterType kind, int value) {
        if (value != 0)
            setBeautyLevel(channel, kind, value);
    };
    // With the Chinese interface smoothing, whitening and face slimming have their own stored
    // levels. In other languages one beauty level drives all three: a beauty of 40 sends 40 to
    // each. Lipstick has its own level in both cases.
    const bool separate = SettingsDataManager::Instance()->getLanguage() == QLatin1String("zh");
    level(SKIN_SMOOTHING_FILTER, separate ? settings.grinding : settings.beauty);
    level(WHITENING_FILTER, separate ? settings.whiten : settings.beauty);
    level(SLIM_FACE_FILTER, separate ? settings.thinface : settings.beauty);
    level(RED_LIPS_FILTER, settings.lipstick);

    // The avatar gets a transparent background unless the look stores one, and then both the
    // camera filter and the avatar use the same resolved text.
    QString avatarBackground = QLatin1String(kTransparent);
    if (!settings.backgroundPic.isEmpty()) {
        avatarBackground = resolveBackground(settings.backgroundPic, true, QString());
        // A stored picture that no longer exists was resolved to empty text, which makes this call
        // remove the background filter instead of setting it.
        if (!channelId.isEmpty() && !sourceId.isEmpty())
            adjustVirtualBackground(channel, avatarBackground, settings.bOpenGreenScreen, settings.similarity,
                                    settings.smoothness, settings.colorreduce);
    }
    // The avatar comes last and is optional: it needs 3D support, a stored avatar id and a model
    // path. If one of them is lacking the method ends here, with the rest of the look already
    // applied and the scene's binding untouched.
    if (!SettingsDataManager::Instance()->getV3DSupportState() || settings.virtual3dID.isEmpty())
        return;
    V3DInfoManager *avatars = V3DInfoManager::getInstance();
    const QString model = avatars->getModelFilePath(settings.virtual3dID);
    if (model.isEmpty())
        return;
    sendAvatar(model, avatarBackground, avatars->getLoadingImagePath(settings.isCircle), channel.filterId, false);
    // The binding keeps both kinds of ids, text ones to find the source in the store and numbers
    // to find the engine channel. With these, pauseAvatar, restoreAvatar and removeAvatar can work
    // later without this channel's item.
    AvatarBindInfo binding;
    binding.sceneId = m_strSceneId;
    binding.channelId = channelId;
    binding.sourceId = sourceId;
    binding.sceneFilterId = m_iSceneFilterId;
    binding.channelFilterId = channel.filterId;
    binding.mainCamera = mainCamera;
    binding.virtual3dID = settings.virtual3dID;
    avatars->setAvatarBindInfo(m_strSceneId, binding);
}

// Each text is tested for emptiness because propertyValue would turn an unset one into 0 and so
// reset the angle or perspective. A stored "0" is still sent.
void CanvasChannelLook::restoreRotation(vyoGraphicsRectItem *item, const QString &rotate, const QString &lateral,
                                        const QString &vertical)
{
    if (!item)
        return;
    if (!rotate.isEmpty())
        item->setItemFilterProperty(ChannelImageParams::Rotate, propertyValue(rotate));
    if (!lateral.isEmpty())
        item->setItemFilterProperty(ChannelImageParams::LateralPerspective, propertyValue(lateral));
    if (!vertical.isEmpty())
        item->setItemFilterProperty(ChannelImageParams::VerticalPerspective, propertyValue(vertical));
}

// The model path goes in the file system's encoding, as every other path.
void CanvasChannelLook::sendAvatar(const QString &model, const QString &background, const QString &loadingPicture,
                                   int channelFilterId, bool paused) const
{
    // Blur is replaced by transparent for an avatar, so the flags and the path below must be taken
    // from this text and not from the argument.
    const QString shown = background == QLatin1String("blur") ? QLatin1String(kTransparent) : background;
    _virtual_avatar_param avatar;
    avatar.modelPath = QFile::encodeName(model).toStdString();
    avatar.bgImgPath = shown.toUtf8().toStdString();
    avatar.loadingImgPath = loadingPicture.toUtf8().toStdString();
    avatar.isBgBlured = shown == QLatin1String("blur");
    avatar.isBgTransparent = shown == QLatin1String(kTransparent);
    avatar.isPaused = paused;
    setFilter(m_iSceneFilterId, channelFilterId, AVATAR_3D_FILTER, AVATAR_3D_PARAS, &avatar);
    // Records the engine scene that received an avatar last, on pausing as well as on restoring.
    SettingsDataManager::Instance()->setV3DCurSceneID(m_iSceneFilterId);
}

// True only if the binding names an engine channel and belongs to the engine scene now set. A
// binding made under another engine scene number is refused, though the argument has been handed
// over for filling by then.
bool CanvasChannelLook::sceneAvatarBinding(AvatarBindInfo &binding) const
{
    V3DInfoManager::getInstance()->getAvatarBindInfo(m_strSceneId, binding);
    return binding.channelFilterId != -1 && binding.sceneFilterId == m_iSceneFilterId;
}

// On false the look is left as the caller passed it, so callers must test the result before using
// it.
bool CanvasChannelLook::boundCameraLook(const AvatarBindInfo &binding, CameraSettings &look)
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    SourceData source;
    // A main-camera binding is followed to the first source the main camera channel has now, not
    // to the source id it was made with. Other bindings are looked up by their three ids.
    if (binding.mainCamera) {
        ChannelData channel;
        if (!store->getMainCameraChannel(binding.sceneId, channel) || channel.sources.isEmpty())
            return false;
        source = channel.sources.first();
    } else if (!store->getSourceData(binding.sceneId, binding.channelId, binding.sourceId, source)) {
        return false;
    }
    if (!isAcceptedCamera(source.type))
        return false;
    look = source.camerasettings;
    return true;
}

// Pausing sends the whole avatar record again with the paused flag, rebuilt from the stored look.
// The record goes to the current scene but the removal to the binding's scene; the two agree once
// sceneAvatarBinding has returned true.
void CanvasChannelLook::pauseAvatar(const AvatarBindInfo &binding) const
{
    CameraSettings look;
    if (!boundCameraLook(binding, look))
        return;
    // The source may have lost its avatar since the binding was made; then there is nothing to
    // pause and the filter is taken off.
    if (look.virtual3dID.isEmpty()) {
        removeFilter(binding.sceneFilterId, binding.channelFilterId, AVATAR_3D_FILTER);
        return;
    }
    const QString background = look.backgroundPic.isEmpty()
        ? QLatin1String(kTransparent)
        : resolveBackground(look.backgroundPic, true, QLatin1String(kTransparent));
    V3DInfoManager *avatars = V3DInfoManager::getInstance();
    sendAvatar(avatars->getModelFilePath(look.virtual3dID), background, avatars->getLoadingImagePath(look.isCircle),
               binding.channelFilterId, true);
}

void CanvasChannelLook::restoreAvatar(const AvatarBindInfo &binding, const QString &sourceId,
                                      vyoGraphicsRectItem *item) const
{
    // If the bound source is not the one passed in, its avatar id is written back to the store.
    // This comes before boundCameraLook, which reads the look from that store.
    if (binding.sourceId != sourceId)
        EpisodeInfoManager::getInstance()->setSourceVirtual3dID(binding.sceneId, binding.channelId, binding.sourceId,
                                                                binding.virtual3dID);
    CameraSettings look;
    if (!boundCameraLook(binding, look))
        return;
    if (item)
        item->restoreCameraV3DSet(binding.sourceId, look);
}

void CanvasChannelLook::removeAvatar(const AvatarBindInfo &binding, const QString &sourceId,
                                     vyoGraphicsRectItem *bound) const
{
    // The engine filter and the stored id are addressed through the caller's binding, so that must
    // be a copy that stays intact while the scene's binding is replaced by a default one.
    removeFilter(binding.sceneFilterId, binding.channelFilterId, AVATAR_3D_FILTER);
    V3DInfoManager::getInstance()->setAvatarBindInfo(m_strSceneId, AvatarBindInfo());
    if (binding.sourceId != sourceId)
        EpisodeInfoManager::getInstance()->setSourceVirtual3dID(binding.sceneId, binding.channelId, binding.sourceId,
                                                                QString());
    if (bound)
        bound->clearStoredAvatarId();
}
