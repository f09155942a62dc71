#include "VyoGraphicsScenePrivate.h"

#include "SettingsDataManager.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/RecordingFormat.h"
#include "studiodesk/sceneshow/graphicspart/CanvasEngine.h"
#include "studiodesk/sceneshow/graphicspart/CanvasItemLayout.h"
#include "studiodesk/sceneshow/graphicspart/CanvasItemLookup.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickSnapshot.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickWorker.h"
#include "studiodesk/sceneshow/graphicspart/CanvasWatermark.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsSubtitleItem.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamWorker.h"
#include "vyoimage/OpenglImageManager.h"

#include <QDebug>
#include <QThread>

namespace OcuviGraphics {

VyoGraphicsScenePrivate::VyoGraphicsScenePrivate(VyoGraphicsScene *owner, std::shared_ptr<const CanvasEngine> engine)
    : q(owner)
    , m_engine(std::move(engine))
    , m_stickers(owner)
{
    const RecordingFormat stored = RecordingFormat::fromSettings(*SettingsDataManager::Instance());
    m_bViewPortrait = stored.isPortrait();
    const RecordingFormat format = stored.landscape();
    m_iFps = format.fps();
    m_iWidth = format.size().width();
    m_iHeight = format.size().height();
}

VyoGraphicsScenePrivate::~VyoGraphicsScenePrivate() = default;

CanvasTickWorker *VyoGraphicsScenePrivate::makeTickWorker()
{
    auto *ticks = new CanvasTickWorker(&m_tickExchange, m_engine);
    QObject::connect(ticks, &CanvasTickWorker::sig_sendPainterImage, q, &VyoGraphicsScene::sig_sendPainterImage,
            Qt::DirectConnection);
    QObject::connect(ticks, &CanvasTickWorker::sig_getPainterImage, q, &VyoGraphicsScene::sig_getPainterImage,
            Qt::DirectConnection);
    QObject::connect(ticks, &CanvasTickWorker::sig_toShowMergeImage, q, &VyoGraphicsScene::sig_toShowMergeImage,
            Qt::DirectConnection);
    QObject::connect(ticks, &CanvasTickWorker::sig_virtualCamFrame, q,
            [this](const QImage &picture, const CanvasOutput &output) { q->sendToVirtualCam(picture, output); },
            Qt::DirectConnection);
    QObject::connect(ticks, &CanvasTickWorker::sig_tickStateUsed, q, &VyoGraphicsScene::onTickStateUsed,
            Qt::QueuedConnection);
    return ticks;
}

CanvasOutput VyoGraphicsScenePrivate::output() const
{
    CanvasOutput output;
    output.sceneFilterId = m_iSceneFilterID;
    output.fps = m_iFps;
    output.width = m_iWidth;
    output.height = m_iHeight;
    output.portrait = m_bViewPortrait;
    output.background = m_backgroundColor;
    return output;
}

QSize VyoGraphicsScenePrivate::orientedOutput() const
{
    return m_bViewPortrait ? QSize(m_iHeight, m_iWidth) : QSize(m_iWidth, m_iHeight);
}

void VyoGraphicsScenePrivate::publish()
{
    m_bTickStateDirty = false;
    CanvasTickState state =
        CanvasTickSnapshot::build(output(), q->views().size(), q->channelItems(), m_roster.created());
    const QSize oriented = orientedOutput();
    state.stickers = m_stickers.overlay(oriented);
    if (m_pWatermark && SettingsDataManager::Instance()->isAddWatermark())
        state.watermark = m_pWatermark->layer(oriented);
    if (m_pSubtitleItem && m_pSubtitleItem->hasSubtitle())
        state.subtitle = {m_pSubtitleItem->getChannelId(), m_pSubtitleItem->captionRect(),
                          m_pSubtitleItem->captionPicture()};
    m_tickState = m_tickExchange.publish(std::move(state));
}

void VyoGraphicsScenePrivate::resizeSubtitle()
{
    if (!m_pSubtitleItem)
        return;
    if (m_bViewPortrait)
        m_pSubtitleItem->setOutputSize(m_iHeight, m_iWidth);
    else
        m_pSubtitleItem->setOutputSize(m_iWidth, m_iHeight);
}

bool VyoGraphicsScenePrivate::takeEngineChannel(int index, int channelType)
{
    if (!CanvasItemRoster::canCreate(m_iSceneFilterID, index, channelType))
        return false;
    m_roster.takeEngineChannel(m_iSceneFilterID);
    return true;
}

void VyoGraphicsScenePrivate::createEmptyChannelItem(int index, int channelType, const QString &channelId,
                                                     bool byId)
{
    if (!takeEngineChannel(index, channelType))
        return;
    unselectCurrentItem();
    q->shiftChannelOrders(index, true);
    vyoGraphicsRectItem *item = m_roster.build(
        CanvasItemLayout::defaultItemRect(q->visibleArea(), CanvasItemRoster::kDefaultItemWidth), index, channelType,
        output());
    if (byId) {
        item->setSceneID(m_strSceneID);
        item->setChannelID(channelId);
    }
    item->setItemSelected(true);
    item->setSourceLoaded(false);
    if (byId) {
        item->setItemHovered(true);
        item->setItemActive(true);
    }
    connectChannelItem(item, byId ? Tracking::On : Tracking::Off);
    addToCanvas(item, index);
}

void VyoGraphicsScenePrivate::restoreStoredChannel(int index, QRect rect, double animationSpan, int animationType,
                                                   int channelType, bool insert)
{
    if (!takeEngineChannel(index, channelType))
        return;
    q->clearSelection();
    if (insert) {
        unselectCurrentItem();
        q->shiftChannelOrders(index, true);
    }
    const QRect itemRect = CanvasItemRoster::storedRect(rect, index, channelType, q->visibleArea(), m_bViewPortrait,
                                                        QSize(m_iWidth, m_iHeight));
    vyoGraphicsRectItem *item = m_roster.build(itemRect, index, channelType, output());
    item->setAnimationSpan(CanvasItemRoster::sanitisedSpan(animationSpan));
    item->setAnimationType(animationType);
    if (insert)
        item->setItemSelected(true);
    connectChannelItem(item, Tracking::Off);
    addToCanvas(item, index);
}

void VyoGraphicsScenePrivate::restoreScenarioChannel(int index, const QRectF &rect, double animationSpan,
                                                     int animationType, int channelType, const QString &channelId,
                                                     const QRectF &turned)
{
    if (!takeEngineChannel(index, channelType))
        return;
    q->clearSelection();
    const QRectF itemRect = CanvasItemRoster::scenarioRect(rect, turned, channelId, channelType, q->visibleArea(),
                                                           m_bViewPortrait);
    vyoGraphicsRectItem *item = m_roster.build(itemRect, index, channelType, output());
    item->setChannelID(channelId);
    item->setSceneID(m_strSceneID);
    item->setAnimationSpan(CanvasItemRoster::sanitisedSpan(animationSpan));
    item->setAnimationType(animationType);
    connectChannelItem(item, Tracking::On);
    if (channelType == CanvasItemLookup::kMainCameraChannel)
        m_roster.setMainCamera(item, index);
    addToCanvas(item, index);
}

void VyoGraphicsScenePrivate::unselectCurrentItem()
{
    if (vyoGraphicsRectItem *current = m_roster.current())
        current->setItemSelected(false);
    q->clearSelection();
}

void VyoGraphicsScenePrivate::connectChannelItem(vyoGraphicsRectItem *item, Tracking tracking)
{
    using Item = vyoGraphicsRectItem;
    QObject::connect(item, &Item::selectItemChanged, q, &VyoGraphicsScene::slot_selectedChannelItemChangedByClickItem);
    QObject::connect(item, &Item::sig_ItemRectChanged, q, &VyoGraphicsScene::sig_updateChannelItemRect);
    if (tracking == Tracking::On) {
        QObject::connect(item, &Item::sig_trackChannelOperation, q, &VyoGraphicsScene::sig_trackChannelOperation);
        QObject::connect(item, &Item::sig_trackChannelSourceOperate, q, &VyoGraphicsScene::sig_trackChannelSourceOperate);
    }
    QObject::connect(item, &Item::sig_updatePptSourceThumbnail, q, &VyoGraphicsScene::sig_updatePptSourceThumbnail);
    QObject::connect(item, &Item::sig_updateMediaPlaySliderValue, q, &VyoGraphicsScene::sig_updateMediaPlaySliderValue);
    QObject::connect(item, &Item::sig_updateMediaSourceDuration, q, &VyoGraphicsScene::sig_updateMediaSourceDuration);
    QObject::connect(item, &Item::sig_updateSourceItemThumbnail, q, &VyoGraphicsScene::sig_updateSourceItemThumbnail);
    QObject::connect(item, &Item::sig_notifyMedieSourceStopped, q, &VyoGraphicsScene::sig_notifyMediaSourceStopped);
    QObject::connect(item, &Item::sig_pptPageChangedByClick, q, &VyoGraphicsScene::sig_pptPageChangedByClick);
    QObject::connect(item, &Item::sig_needUpdateSceneThumb, q, &VyoGraphicsScene::slot_updateSceneThumbnailFlagChanged);
    QObject::connect(item, &Item::sig_notifyPauseOrPlayByChannel, q, &VyoGraphicsScene::sig_notifyPauseOrPlayByChannel);
    QObject::connect(item, &Item::sig_notifyPageChangedByHandle, q, &VyoGraphicsScene::sig_notifyPageChangedByHandle);
    QObject::connect(item, &Item::sig_currentMouseHoverChannelIndex, q, &VyoGraphicsScene::slot_currentMouseHoverChannelIndex);
}

void VyoGraphicsScenePrivate::addToCanvas(vyoGraphicsRectItem *item, int index)
{
    m_roster.setCurrent(item, index);
    q->addItem(item);
    q->appendChannelItem(item);
    q->update();
}

void VyoGraphicsScenePrivate::deleteItem(vyoGraphicsRectItem *item)
{
    m_roster.forget(item);
    // Off the published list first: no tick reaches the item from here on.
    q->removeChannelItem(item);
    const int order = item->getChannelOrder();
    item->clearItemActive();
    item->clearChannelSources();
    OpenglImageManager::instance()->releaseAllChannelFilters(m_iSceneFilterID, item->getChannelFilterID());
    q->removeItem(item);
    item->deleteLater();
    q->shiftChannelOrders(order, false);
    q->slot_updateSceneThumbnailFlagChanged();
}

// The engine keeps showing a channel's last picture, so an emptied channel
// gets a transparent frame of its size in its place.
void VyoGraphicsScenePrivate::clearItemSource(vyoGraphicsRectItem *item)
{
    item->clearChannelSources();
    const QSize size = item->getViewRect().size();
    if (size.isEmpty()) {
        qWarning() << "channel" << item->getChannelID() << "emptied; no frame for its output size" << size;
    } else {
        QImage frame(size, QImage::Format_RGBA8888);
        QColor transparent = m_backgroundColor;
        transparent.setAlpha(0);
        frame.fill(transparent);
        OpenglImageManager::instance()->sendChannelFrame(m_iSceneFilterID, item->getChannelFilterID(), frame, false,
                                                         true, false);
    }
    q->slot_updateSceneThumbnailFlagChanged();
}

void VyoGraphicsScenePrivate::handOnMerged(const QImage &picture)
{
    if (QThread::currentThread() == q->thread()) {
        q->slot_toShowMergeImg(picture);
        return;
    }
    if (m_mergedOnItsWay.put(picture))
        QMetaObject::invokeMethod(q, [this] { q->slot_toShowMergeImg(m_mergedOnItsWay.take()); }, Qt::QueuedConnection);
}

void VyoGraphicsScenePrivate::connectParts()
{
    QObject::connect(q, &VyoGraphicsScene::sig_currentFPSorResolutionChanged, q,
                     &VyoGraphicsScene::slot_currentFPSorResolutionChanged);
    QObject::connect(q, &VyoGraphicsScene::sig_startRefreshTimer, &m_threads, &CanvasRefreshThread::startTicks);
    QObject::connect(q, &VyoGraphicsScene::sig_stopRefreshTimer, &m_threads, &CanvasRefreshThread::stopTicks);
    QObject::connect(
        q, &VyoGraphicsScene::sig_toShowMergeImage, q, [this](const QImage &picture) { handOnMerged(picture); },
        Qt::DirectConnection);
    QObject::connect(&m_stickers, &CanvasStickers::stickerStateChanged, q,
                     &VyoGraphicsScene::slot_updateSceneThumbnailFlagChanged);
    QObject::connect(&m_stickers, &CanvasStickers::stickerRemoved, q, &VyoGraphicsScene::sig_removeOneStaticStickerItem);
    QObject::connect(&m_stickers, &CanvasStickers::stickerStateChanged, q, &VyoGraphicsScene::sig_staticStickersChanged);
    QObject::connect(&m_stickers, &CanvasStickers::layerChanged, q, &VyoGraphicsScene::markTickStateDirty);
    QObject::connect(q, &VyoGraphicsScene::sig_virtualCamOutput, m_threads.virtualCam(),
                     &VirtualCamWorker::slot_virtualCamOutPut);
    QObject::connect(m_threads.virtualCam(), &VirtualCamWorker::sig_toTipTheAutorityForVirtualCam, q,
                     &VyoGraphicsScene::slot_toTipAutorityForVirtualCam);
}

void VyoGraphicsScenePrivate::connectHub(BridgeConnector *hub)
{
    using Canvas = VyoGraphicsScene;
    QObject::connect(hub, &BridgeConnector::signalResetCameraSettings, q, &Canvas::slot_resetCameraSettings);
    QObject::connect(hub, &BridgeConnector::signalResetMainCameraFilterSettings, q,
                     &Canvas::slot_resetMainCameraSettings);
    QObject::connect(hub, &BridgeConnector::signalPauseCameraV3DSet, q, &Canvas::slot_pauseCameraV3DSet);
    QObject::connect(hub, &BridgeConnector::signalRestoreCameraV3DSet, q, &Canvas::slot_restoreCameraV3DSet);
    QObject::connect(hub, &BridgeConnector::signalRemoveCameraSettingsV3D, q, &Canvas::slot_removeCameraSettingsV3D);
    QObject::connect(hub, &BridgeConnector::signalStopVirtualCamThread, q, [this] { stopVirtualCamOutput(); });
    QObject::connect(hub, &BridgeConnector::signalHighlightChannel, q, &Canvas::slot_HighlightChannel);
    QObject::connect(hub, &BridgeConnector::signalNotifyPageReset, q, &Canvas::slot_notifyPageReset);
}

void VyoGraphicsScenePrivate::resetCameraLook(const QString &sceneId, const QString &channelId, const QString &sourceId)
{
    SourceData source;
    if (channelId.isEmpty() || !EpisodeInfoManager::getInstance()->getSourceData(sceneId, channelId, sourceId, source))
        return;
    const bool camera = source.type == SourceType::LocalCamera || source.type == SourceType::NetworkCamera;
    const bool mirror = source.type == SourceType::AirPlayMirror || source.type == SourceType::AndroidMirror;
    if (!camera && !(mirror && SettingsDataManager::Instance()->isEnableAirSettings()))
        return;
    if (vyoGraphicsRectItem *item = q->findChannelItemById(channelId))
        item->setCameraSettings(sourceId, source.camerasettings);
}

void VyoGraphicsScenePrivate::resetMainCameraLook(const QString &sceneID, const QString &strCurCMR)
{
    qInfo() << "AAAAAA--slot_resetMainCameraSettings:" << sceneID;
    ChannelData channel;
    vyoGraphicsRectItem *mainCamera = m_roster.mainCamera();
    if (!mainCamera || sceneID != m_strSceneID
        || !EpisodeInfoManager::getInstance()->getMainCameraChannel(sceneID, channel) || channel.sources.isEmpty())
        return;
    const SourceData &source = channel.sources.first();
    mainCamera->switchMainCameraState(source.sourceId, strCurCMR);
    mainCamera->setCameraSettings(source.sourceId, source.camerasettings);
    mainCamera->setItemFilterProperty(ChannelImageParams::Rotate, channel.settings.rotate.toInt());
}

bool VyoGraphicsScenePrivate::takesAvatarSignal(const QString &sceneId, AvatarBindInfo &binding) const
{
    return SettingsDataManager::Instance()->getV3DSupportState() && sceneId == m_strSceneID
        && m_channelLook.sceneAvatarBinding(binding);
}

void VyoGraphicsScenePrivate::pauseAvatar(const QString &sceneId, const QString &channelId)
{
    AvatarBindInfo binding;
    if (!channelId.isEmpty() && takesAvatarSignal(sceneId, binding))
        m_channelLook.pauseAvatar(binding);
}

void VyoGraphicsScenePrivate::restoreAvatar(const QString &sceneId, const QString &sourceId)
{
    AvatarBindInfo binding;
    if (!takesAvatarSignal(sceneId, binding))
        return;
    vyoGraphicsRectItem *item = binding.mainCamera ? m_roster.mainCamera() : q->findChannelItemByFilterId(binding.channelFilterId);
    m_channelLook.restoreAvatar(binding, sourceId, item);
}

void VyoGraphicsScenePrivate::removeAvatar(const QString &sceneId, const QString &channelId, const QString &sourceId)
{
    AvatarBindInfo binding;
    if (!channelId.isEmpty() && takesAvatarSignal(sceneId, binding))
        m_channelLook.removeAvatar(binding, sourceId, q->findChannelItemByFilterId(binding.channelFilterId));
}

void VyoGraphicsScenePrivate::stopVirtualCamOutput()
{
    if (m_threads.virtualCamThread() && m_threads.virtualCamThread()->isRunning())
        m_bVirtualCamOutput = false;
}

void VyoGraphicsScenePrivate::highlightChannel(const QString &channelId, bool bHighlight)
{
    qInfo() << "AAAAA--slot_HighlightChannel:channelId--" << channelId << "--bHighlight:" << bHighlight;
    if (channelId.isEmpty())
        return;
    vyoGraphicsRectItem *item = q->findChannelItemById(channelId);
    if (!item)
        return;
    item->setItemHovered(bHighlight);
    item->setItemActive(bHighlight);
    if (!bHighlight || item == m_roster.current())
        return;
    if (m_roster.current())
        m_roster.current()->clearItemActive();
    m_roster.setCurrentItem(item);
    m_roster.refreshIds();
}

void VyoGraphicsScenePrivate::resetDocumentPage(const QString &sceneId, const QString &channelId, const QString &sourceId,
                                                int iPageIndex)
{
    qInfo() << "AAAAA--slot_notifyPageReset--sceneId:" << sceneId << "--channelId:" << channelId
            << "--sourceId:" << sourceId << "--iPageIndex:" << iPageIndex;
    if (vyoGraphicsRectItem *item = q->itemById(channelId))
        item->resetDocumentPage(sourceId);
}

} // namespace OcuviGraphics
