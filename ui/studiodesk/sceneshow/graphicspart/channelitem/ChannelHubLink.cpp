#include "ChannelHubLink.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelCameraDevice.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaFace.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPageTurn.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelShareWatch.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelThumbnailFeed.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/VideoSourceManager.h"

#include <QDebug>

ChannelHubLink::ChannelHubLink(const ChannelItemState &state, const Helpers &helpers)
    : m_state(state)
    , m_helpers(helpers)
{
    connectMedia();
    connectKeys();
    connectDevices();
}

void ChannelHubLink::connectMedia()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    ChannelMediaFace *media = &m_helpers.media;
    ChannelPageTurn *pages = &m_helpers.pages;
    connect(hub, &BridgeConnector::signalPauseOrPlay, media, &ChannelMediaFace::playPauseAsked);
    connect(hub, &BridgeConnector::signalMediaSliderMoved, media, &ChannelMediaFace::seekAsked);
    connect(hub, &BridgeConnector::signalPptPreviousStep, pages,
            [pages](QString, QString, QString sourceId) { pages->stepSlideShow(sourceId, false); });
    connect(hub, &BridgeConnector::signalPptNextStep, pages,
            [pages](QString, QString, QString sourceId) { pages->stepSlideShow(sourceId, true); });
    connect(hub, &BridgeConnector::signalRequestSourceThumb, this, &ChannelHubLink::thumbnailAsked);
    connect(hub, &BridgeConnector::siganlSetCurrentViewTypeChangedForV3Dset, this, &ChannelHubLink::settingsViewShown);
}

void ChannelHubLink::connectKeys()
{
    using Key = DocumentPaging::PageKey;
    BridgeConnector *hub = BridgeConnector::getInstance();
    const auto byChannel = [this](Key key) { return [this, key](QString channelId) { channelKey(channelId, key); }; };
    const auto bySource = [this](Key key) { return [this, key](QString sourceId) { sourceKey(sourceId, key); }; };
    connect(hub, &BridgeConnector::signalResponseUpKey, this, byChannel(Key::Up));
    connect(hub, &BridgeConnector::signalResponseDownKey, this, byChannel(Key::Down));
    connect(hub, &BridgeConnector::signalResponseLeftKey, this, byChannel(Key::Left));
    connect(hub, &BridgeConnector::signalResponseRightKey, this, byChannel(Key::Right));
    connect(hub, &BridgeConnector::signalResponseSpaceKey, this, &ChannelHubLink::channelStep);
    connect(hub, &BridgeConnector::signalResponseEnterKey, this, &ChannelHubLink::channelStep);
    connect(hub, &BridgeConnector::signalResponseToUpKey, this, bySource(Key::Up));
    connect(hub, &BridgeConnector::signalResponseToDownKey, this, bySource(Key::Down));
}

void ChannelHubLink::connectDevices()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    ChannelCameraDevice *camera = &m_helpers.camera;
    ChannelShareWatch *share = &m_helpers.share;
    connect(VideoSourceManager::getInstance(), &VideoSourceManager::signalCameraChanged, camera,
            &ChannelCameraDevice::cameraListChanged);
    connect(hub, &BridgeConnector::signalWebCameraNeedRestart, camera, &ChannelCameraDevice::restartRequested);
    connect(hub, &BridgeConnector::signalMsgWebSocketReconnected, camera, &ChannelCameraDevice::messageLinkBack);
    connect(hub, &BridgeConnector::signalUpdateShareWindowSourceThumbnail, share, &ChannelShareWatch::windowClosed);
    connect(hub, &BridgeConnector::signalShareWindowSourceHide, share, &ChannelShareWatch::windowHidden);
    connect(hub, &BridgeConnector::signalAddScreen, share, &ChannelShareWatch::screensChanged);
    connect(hub, &BridgeConnector::signalRemoveScreen, share, &ChannelShareWatch::screensChanged);
}

void ChannelHubLink::channelKey(const QString &channelId, DocumentPaging::PageKey key)
{
    if (channelId != m_state.channelId)
        return;
    const bool vertical = key == DocumentPaging::PageKey::Up || key == DocumentPaging::PageKey::Down;
    m_helpers.pages.key(key, vertical ? m_state.sourceId : QString(), vertical);
}

void ChannelHubLink::sourceKey(const QString &sourceId, DocumentPaging::PageKey key)
{
    if (m_state.ownsSource(sourceId))
        m_helpers.pages.key(key, sourceId, false);
}

void ChannelHubLink::channelStep(const QString &channelId)
{
    if (channelId == m_state.channelId)
        emit stepAsked();
}

void ChannelHubLink::thumbnailAsked(const QString &channelId, const QString &sourceId)
{
    if (channelId != m_state.channelId || !m_state.ownsSource(sourceId))
        return;
    m_helpers.thumbnails.requestNow(m_state.sourceKind);
    qInfo("SSSSS---slot_RequestSourceThumb---m_bNeedSendSceneThumbnail=false");
    if (m_state.sourceKind == SourceType::NetworkCamera && !m_helpers.camera.hasWebCameraStarted())
        m_helpers.thumbnails.cancel();
}
