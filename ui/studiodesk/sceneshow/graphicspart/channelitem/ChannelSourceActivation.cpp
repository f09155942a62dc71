#include "ChannelSourceActivation.h"

#include "capture/CAnimationPic.h"
#include "capture/CCameraType.h"
#include "capture/CMediaType.h"
#include "capture/CPicType.h"
#include "capture/CSSCaptureType.h"
#include "ChannelControlPictures.h"
#include "EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "SourceType.h"
#include "VideoSourceManager.h"
#include "sceneshow/graphicspart/ChannelSourceFactory.h"
#include "share/WebCamSourceManager.h"
#include "share/shareSourceDataManager.h"

#include <QDebug>

ChannelSourceActivation::ChannelSourceActivation(Host &host)
    : m_host(host)
{
}

void ChannelSourceActivation::activate(int group, Path path)
{
    switch (group) {
    case ChannelSourceFactory::Camera:
        activateCamera(path);
        break;
    case ChannelSourceFactory::Media:
        activateMedia(path);
        break;
    case ChannelSourceFactory::PictureOrDocument:
        activatePicture(path);
        break;
    case ChannelSourceFactory::WindowShare:
    case ChannelSourceFactory::DesktopShare:
        activateShare(path);
        break;
    case ChannelSourceFactory::AirPlay:
    case ChannelSourceFactory::CompanionMirror:
        activateMirror(path);
        break;
    case ChannelSourceFactory::AnimatedPicture:
        activateAnimatedPicture(path);
        break;
    default: {
        const Channel channel = m_host.activationChannel();
        qInfo() << "channel item: no source for source type" << channel.sourceKind << "channel"
                << channel.request.channelIndex;
        break;
    }
    }
}

// A missing local camera is not started; its thumbnail is off until it returns.
void ChannelSourceActivation::activateCamera(Path path)
{
    const Channel channel = m_host.activationChannel();
    const bool local = channel.sourceKind == SourceType::LocalCamera;
    if (local && !VideoSourceManager::getInstance()->isCameraExist(channel.request.location)) {
        m_bCameraMissing = true;
        m_host.enableThumbnails(false);
    } else if (!local) {
        m_host.enableThumbnails(false);
    }
    ChannelSourceSlot::Request request = channel.request;
    if (!local)
        request.location = networkCameraAddress(channel);
    CCameraType *camera = ChannelSourceSlot::buildCamera(request);
    m_host.installSource(QSharedPointer<CFileBase>(camera), path == Path::Restore);
    const bool firstSource = path == Path::FirstSource;
    m_host.takeSourceSize(firstSource ? QSize(640, 360) : QSize(), false);
    m_host.markSourceLoaded(true);
    camera->open();
    m_host.watchCamera(camera);
    if (!firstSource) {
        if (m_bCameraMissing && channel.mainCamera)
            m_host.watchForMissingCamera();
        return;
    }
    if (local)
        m_host.clipPicture();
    if (!m_bCameraMissing)
        m_host.resumeCapture();
    m_host.applyCameraLook();
    if (!channel.visible)
        m_host.pauseCapture();
}

// The scenario keeps the address without user and password; the camera
// store has the full one under the source's key. An address stored with
// credentials by an older version opens as it is.
QString ChannelSourceActivation::networkCameraAddress(const Channel &channel)
{
    SourceData source;
    if (!EpisodeInfoManager::getInstance()->getSourceData(channel.sceneId, channel.channelId, channel.sourceId, source))
        return channel.request.location;
    return WebCamSourceManager::getInstance()->openingAddress(source.md5, channel.request.location);
}

void ChannelSourceActivation::activateMedia(Path path)
{
    const Channel channel = m_host.activationChannel();
    const QString audioPicture =
        channel.sourceKind == SourceType::Audio ? ChannelControlPictures::audioPicture() : QString();
    CMediaType *media = ChannelSourceSlot::buildMedia(channel.request, audioPicture);
    m_host.watchMedia(media);
    m_host.installSource(QSharedPointer<CFileBase>(media), false);
    if (channel.request.location.isEmpty()) {
        m_host.markSourceLoaded(false);
    } else {
        media->open();
        m_host.startMedia(media);
        m_host.markSourceLoaded(true);
        m_host.reportMediaDuration(media->getDuration());
    }
    if (path == Path::Restore)
        return;
    m_host.takeSourceSize(QSize(), true);
    m_host.refreshPicture();
}

// The background item shows a picture over the whole visible canvas; a
// document goes through the document filter instead of the geometry filter.
void ChannelSourceActivation::activatePicture(Path path)
{
    const Channel channel = m_host.activationChannel();
    const bool wholePicture = path == Path::FirstSource && channel.background;
    m_host.installSource(QSharedPointer<CFileBase>(ChannelSourceSlot::buildPicture(channel.request, wholePicture)),
                         false);
    const bool loaded = !channel.request.location.isEmpty();
    const bool fill = loaded && channel.background && !channel.document;
    m_host.markSourceLoaded(loaded);
    if (path == Path::FirstSource && channel.background)
        m_host.fillWholeCanvas(false);
    m_host.takeSourceSize(QSize(), false);
    if (path == Path::Restore || channel.document)
        m_host.showDocumentFromTop();
    else
        m_host.refreshPicture();
    if (fill)
        m_host.fillBackground();
}

void ChannelSourceActivation::activateShare(Path path)
{
    const Channel channel = m_host.activationChannel();
    const int mode = ChannelSourceFactory::shareCaptureMode(channel.request.share.type);
    const bool firstSource = path == Path::FirstSource;
    CSSCaptureType *share = ChannelSourceSlot::buildShare(channel.request, firstSource);
    if (firstSource && mode == SSCapture_Window) {
        const bool runs = shareSourceDataManager::getInstance()->checkAppIsExist(channel.request.share.target.hwnd);
        m_bSharedWindowLost = !runs;
        m_host.enableThumbnails(runs);
    }
    if (mode == SSCapture_Screen)
        m_host.watchDesktopShare(share);
    m_host.installSource(QSharedPointer<CFileBase>(share), true);
    m_host.markSourceLoaded(true);
    if (!firstSource) {
        share->startCapture();
        return;
    }
    if (!m_bSharedWindowLost)
        share->startCapture();
    m_host.refreshPicture();
}

// A record naming neither mirroring class creates nothing; on restore the old
// source is stopped all the same and stays current.
void ChannelSourceActivation::activateMirror(Path path)
{
    const Channel channel = m_host.activationChannel();
    if (path == Path::Restore)
        m_host.stopCurrentSource();
    const QSharedPointer<CFileBase> mirror = ChannelSourceSlot::buildMirror(channel.request, path == Path::Restore);
    if (!mirror) {
        qInfo() << "MIRR--mirroring record names no mirroring class, channel" << channel.request.channelIndex;
    } else {
        m_host.installSource(mirror, false);
        m_host.markSourceLoaded(true);
        ChannelSourceSlot::joinMirror(channel.sceneId, channel.channelId, channel.request.mirror);
        mirror->startCapture();
    }
    if (path == Path::Restore)
        return;
    m_host.refreshPicture();
    if (SettingsDataManager::Instance()->isEnableAirSettings())
        m_host.applyCameraLook();
}

void ChannelSourceActivation::activateAnimatedPicture(Path path)
{
    const Channel channel = m_host.activationChannel();
    CAnimationPic *animation = ChannelSourceSlot::buildAnimation(channel.request);
    m_host.installSource(QSharedPointer<CFileBase>(animation), false);
    const bool hasFile = !channel.request.location.isEmpty();
    m_host.markSourceLoaded(hasFile);
    const bool fill = channel.background && hasFile;
    if (path == Path::Restore) {
        m_host.takeSourceSize(QSize(), false);
        if (fill)
            m_host.fillBackground();
        return;
    }
    if (hasFile)
        animation->startCapture();
    if (channel.background)
        m_host.fillWholeCanvas(true);
    m_host.takeSourceSize(QSize(), false);
    m_host.refreshPicture();
    if (fill)
        m_host.fillBackground();
}
