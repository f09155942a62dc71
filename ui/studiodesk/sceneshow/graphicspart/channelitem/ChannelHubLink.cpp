#include "ChannelHubLink.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelCameraDevice.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPageTurn.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelThumbnailFeed.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/VideoSourceManager.h"

#include <QDebug>

ChannelHubLink::ChannelHubLink(const ChannelItemState &state, const Helpers &helpers)
    : m_state(state)
    , m_helpers(helpers)
{
    connect(VideoSourceManager::getInstance(), &VideoSourceManager::signalCameraChanged, &m_helpers.camera,
            &ChannelCameraDevice::cameraListChanged);
    connect(BridgeConnector::getInstance(), &BridgeConnector::siganlSetCurrentViewTypeChangedForV3Dset, this,
            &ChannelHubLink::settingsViewShown);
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
