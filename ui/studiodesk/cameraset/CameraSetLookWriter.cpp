/*
 * Carries an edited look into the scenario by two routes. A source is written field by field
 * through EpisodeInfoManager's setters, while the main camera's look is stored whole in the
 * caller's channel, which is then handed to the manager in one call.
 */
#include "CameraSetLookWriter.h"

#include "studiodesk/EpisodeInfoManager.h"

// The ids in source address every setter call. A sticker that was not chosen, and the beauty
// values of the mode not in use, are skipped, so this function leaves them alone in the model.
void CameraSetLookWriter::writeSource(const Source &source, const CameraSettings &look, bool separateLevels,
                                      bool stickerChanged)
{
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    const QString &scene = source.sceneId;
    const QString &channel = source.channelId;
    const QString &id = source.sourceId;
    model->setSourceBackgroundPic(scene, channel, id, look.backgroundPic);
    model->setSourceGreenScreen(scene, channel, id, look.bOpenGreenScreen);
    model->setSourceSimilarity(scene, channel, id, look.similarity);
    model->setSourceSmoothness(scene, channel, id, look.smoothness);
    model->setSourceColorReduce(scene, channel, id, look.colorreduce);
    if (stickerChanged)
        model->setSourceDynamicSticker(scene, channel, id, look.dynamicStickerSel);
    model->setSourceVirtual3dID(scene, channel, id, look.virtual3dID);
    if (separateLevels) {
        model->setSourceGrinding(scene, channel, id, look.grinding);
        model->setSourceWhiten(scene, channel, id, look.whiten);
        model->setSourceThinFace(scene, channel, id, look.thinface);
    } else {
        model->setSourceBeauty(scene, channel, id, look.beauty);
    }
    model->setSourceLipstick(scene, channel, id, look.lipstick);
    // The look holds these five as text. QString::toInt gives 0 for text that is not a whole
    // number, so an empty or malformed value is written as 0.
    model->setSourceAlpha(scene, channel, id, look.alpha.toInt());
    model->setSourceZoom(scene, channel, id, look.zoom.toInt());
    model->setSourceBrightness(scene, channel, id, look.brightness.toInt());
    model->setSourceContrast(scene, channel, id, look.contrast.toInt());
    model->setSourceSaturation(scene, channel, id, look.saturation.toInt());
    model->setSourceMirror(scene, channel, id, look.isMirror);
    model->setSourceCircle(scene, channel, id, look.isCircle);
}

bool CameraSetLookWriter::writeMainCamera(const QString &sceneId, ChannelData &channel, const CameraSettings &look,
                                          const QString &cameraId, double rotation)
{
    if (channel.sources.isEmpty())
        return false;
    // A reference into the caller's channel, so the changes below are already part of the channel
    // when it is passed on.
    SourceData &source = channel.sources.first();
    source.camerasettings = look;
    source.description = cameraId;
    channel.visible = !cameraId.isEmpty();
    // Six significant digits without trailing zeros: 90.0 becomes "90".
    channel.settings.rotate = QString::number(rotation, 'g', 6);
    EpisodeInfoManager::getInstance()->setMainCameraChannel(sceneId, channel);
    return true;
}
