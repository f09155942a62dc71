#include "VyoGraphicsScene.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/sceneshow/graphicspart/CanvasEngine.h"
#include "studiodesk/sceneshow/graphicspart/CanvasItemLayout.h"
#include "studiodesk/sceneshow/graphicspart/CanvasItemLookup.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickSnapshot.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickWorker.h"
#include "studiodesk/sceneshow/graphicspart/CanvasWatermark.h"
#include "studiodesk/SourceType.h"
#include "vyoimage/OpenglImageManager.h"
#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "SettingsDataManager.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"
#include "vyoimage/VyoImageRenderLog.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsBenchmarkLineItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsSubtitleItem.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamWorker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsView>
#include <QThread>
#include <QTimer>


namespace OcuviGraphics {

namespace {

const int kMainCameraSwitchDelayMs = 200;

} // namespace

VyoGraphicsScene::VyoGraphicsScene(QObject *parent)
    : VyoGraphicsScene(std::make_shared<CanvasEngine>(), parent)
{
}

VyoGraphicsScene::VyoGraphicsScene(std::shared_ptr<const CanvasEngine> engine, QObject *parent)
    : QGraphicsScene(parent)
    , m_engine(std::move(engine))
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    m_bViewPortrait = settings->isViewPortrait();
    m_iFps = settings->getUserFpsType() == 1 ? 30 : 15;
    const bool fullHd = settings->getUserResolutionType() == 1;
    m_iWidth = fullHd ? 1920 : 1280;
    m_iHeight = fullHd ? 1080 : 720;
    publishTickState();

    connect(this, &VyoGraphicsScene::sig_currentFPSorResolutionChanged, this,
            &VyoGraphicsScene::slot_currentFPSorResolutionChanged);

    connect(this, &VyoGraphicsScene::sig_startRefreshTimer, &m_threads, &CanvasRefreshThread::startTicks);
    connect(this, &VyoGraphicsScene::sig_stopRefreshTimer, &m_threads, &CanvasRefreshThread::stopTicks);
    connect(this, &VyoGraphicsScene::sig_toShowMergeImage, this, &VyoGraphicsScene::slot_toShowMergeImg);
    connect(&m_stickers, &CanvasStickers::stickerStateChanged, this,
            &VyoGraphicsScene::slot_updateSceneThumbnailFlagChanged);
    connect(&m_stickers, &CanvasStickers::stickerRemoved, this, &VyoGraphicsScene::sig_removeOneStaticStickerItem);
    connect(&m_stickers, &CanvasStickers::layerChanged, this, &VyoGraphicsScene::markTickStateDirty);

    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalSwitchMainCameraState, this, &VyoGraphicsScene::slot_switchMainCameraState);
    connect(hub, &BridgeConnector::signalResetCameraSettings, this, &VyoGraphicsScene::slot_resetCameraSettings);
    connect(hub, &BridgeConnector::signalResetMainCameraFilterSettings, this,
            &VyoGraphicsScene::slot_resetMainCameraSettings);
    connect(hub, &BridgeConnector::signalPauseCameraV3DSet, this, &VyoGraphicsScene::slot_pauseCameraV3DSet);
    connect(hub, &BridgeConnector::signalRestoreCameraV3DSet, this, &VyoGraphicsScene::slot_restoreCameraV3DSet);
    connect(hub, &BridgeConnector::signalRemoveCameraSettingsV3D, this,
            &VyoGraphicsScene::slot_removeCameraSettingsV3D);
    connect(hub, &BridgeConnector::signalStopVirtualCamThread, this, &VyoGraphicsScene::onStopVirtualCamThread);
    connect(hub, &BridgeConnector::signalHighlightChannel, this, &VyoGraphicsScene::slot_HighlightChannel);
    connect(hub, &BridgeConnector::signalNotifyPageReset, this, &VyoGraphicsScene::slot_notifyPageReset);

    connect(this, &VyoGraphicsScene::sig_virtualCamOutput, m_threads.virtualCam(),
            &VirtualCamWorker::slot_virtualCamOutPut);
    connect(m_threads.virtualCam(), &VirtualCamWorker::sig_toTipTheAutorityForVirtualCam, this,
            &VyoGraphicsScene::slot_toTipAutorityForVirtualCam);
}

VyoGraphicsScene::~VyoGraphicsScene()
{
    stopRefreshTimer();
    releaseScene();
    // The base deletes the items after this canvas's members are gone.
    for (vyoGraphicsRectItem *item : channelItemsOf(items()))
        item->disconnect(this);
    m_threads.end();
}

CanvasTickWorker *VyoGraphicsScene::makeTickWorker()
{
    auto *ticks = new CanvasTickWorker(&m_tickExchange, m_engine);
    connect(ticks, &CanvasTickWorker::sig_sendPainterImage, this, &VyoGraphicsScene::sig_sendPainterImage,
            Qt::DirectConnection);
    connect(ticks, &CanvasTickWorker::sig_getPainterImage, this, &VyoGraphicsScene::sig_getPainterImage,
            Qt::DirectConnection);
    connect(ticks, &CanvasTickWorker::sig_toShowMergeImage, this, &VyoGraphicsScene::sig_toShowMergeImage,
            Qt::DirectConnection);
    connect(ticks, &CanvasTickWorker::sig_virtualCamFrame, this,
            [this](const QImage &picture, const CanvasOutput &output) { sendToVirtualCam(picture, output); },
            Qt::DirectConnection);
    connect(ticks, &CanvasTickWorker::sig_tickStateUsed, this, &VyoGraphicsScene::onTickStateUsed,
            Qt::QueuedConnection);
    return ticks;
}

void VyoGraphicsScene::initScene(const QString &sceneId)
{
    qInfo("begin init scene");
    if (m_iSceneFilterID != -1) {
        qWarning() << "initScene: the canvas is already engine scene" << m_iSceneFilterID << "; scene" << sceneId
                   << "ignored";
        return;
    }
    createShowPixmapItem();
    m_strSceneID = sceneId;
    m_iSceneFilterID = OpenglImageManager::instance()->genSceneFilters();
    m_channelLook.setScene(m_strSceneID, m_iSceneFilterID);
    applyEngineParams(SettingsDataManager::Instance()->isDigitalHumanApply());
    publishTickState();
    emit BridgeConnector::getInstance()->signalSetCurSDKSceneID(m_iSceneFilterID);
}

void VyoGraphicsScene::createShowPixmapItem()
{
    if (m_pShowPixmapItem)
        return;
    qDebug("do qtav opengl render");
    m_pShowPixmapItem = new OpenglPixmapItem(sceneRect().toRect(), this);
    m_pShowPixmapItem->setBackgroundColor(m_backgroundColor);
    addItem(m_pShowPixmapItem);
    update();
}

void VyoGraphicsScene::applyEngineParams(bool digitalHuman)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    OpenglImageManager::instance()->initImageParam(m_iSceneFilterID, settings->isChannelTexShare(),
                                                   settings->getGpuModeType(), m_iFps, settings->isYuvTexShare(),
                                                   digitalHuman);
}

void VyoGraphicsScene::pauseScene(bool pause)
{
    m_bScenePaused = pause;
    const bool animated = SettingsDataManager::Instance()->getSceneAni() == 1;
    applyEnginePause(pause, pause && animated ? PAUSE_WITH_LAST_FRAME : NO_MERGE);
    for (vyoGraphicsRectItem *item : channelItems())
        item->setScenePaused(pause);
}

void VyoGraphicsScene::applyEnginePause(bool pause, MergeType kind)
{
    OpenglImageManager::instance()->pauseScene(m_iSceneFilterID, pause, kind);
}

void VyoGraphicsScene::updateFpsAndResolution(int iWidth, int iHeight, int iFps)
{
    if (iWidth <= 0 || iHeight <= 0 || iFps <= 0) {
        qWarning("updateFpsAndResolution: %dx%d at %d fps refused; the output stays as it is", iWidth, iHeight, iFps);
        return;
    }
    if (iWidth == m_iWidth && iHeight == m_iHeight && iFps == m_iFps)
        return;
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    m_iFps = iFps;
    resizeSubtitleItem();
    publishTickState();
    emit sig_currentFPSorResolutionChanged(iFps, iWidth, iHeight);
}

void VyoGraphicsScene::startRefreshTimer()
{
    const int fps = m_iFps;
    if (fps == 0)
        return;
    restartEndedRefreshThread();
    publishTickState();
    m_tickExchange.openGate();
    emit sig_startRefreshTimer(fps);
}

void VyoGraphicsScene::restartEndedRefreshThread()
{
    if (!m_threads.hasEnded())
        return;
    m_threads.restart(makeTickWorker());
    qInfo() << "refresh thread of scene" << m_strSceneID << "started again";
}

void VyoGraphicsScene::stopRefreshTimer()
{
    if (QThread::currentThread() == m_threads.refreshThread()) {
        qWarning("stopRefreshTimer: called on the refresh thread itself; ignored");
        return;
    }
    m_tickExchange.closeGate();
    emit sig_stopRefreshTimer();
}

void VyoGraphicsScene::startAllSourceCaptures()
{
    if (m_pShowPixmapItem)
        m_pShowPixmapItem->setBackgroundColor(m_backgroundColor);
    update();
    for (vyoGraphicsRectItem *item : channelItems())
        item->startSourceCapture();
}

void VyoGraphicsScene::stopAllSourceCaptures()
{
    stopRefreshTimer();
    for (vyoGraphicsRectItem *item : channelItems())
        item->stopSourceCapture(false);
    if (m_pShowPixmapItem)
        m_pShowPixmapItem->setBackgroundColor(m_backgroundColor);
    update();
}

void VyoGraphicsScene::startChannelCapture(int index)
{
    vyoGraphicsRectItem *current = m_roster.current();
    vyoGraphicsRectItem *item = current && index == m_roster.currentIndex() ? current : findChannelItemByIndex(index);
    if (item)
        item->startSourceCapture();
}

void VyoGraphicsScene::resetSceneRect(QRect rect)
{
    setSceneRect(QRectF(rect));
    if (m_pShowPixmapItem)
        m_pShowPixmapItem->setItemRect(rect);
    markTickStateDirty();
}

void VyoGraphicsScene::resizeAllItemRect(const QRect &oldViewRect, const QRect &newSceneRect, bool switchOrientation,
                                         const QHash<QString, QRectF> &turnedRects)
{
    if (oldViewRect.width() == 0 || oldViewRect.height() == 0 || newSceneRect.width() == 0
        || newSceneRect.height() == 0)
        return;
    qInfo() << "AAAAA--VyoGraphicsScene::resizeAllItemRect----oldViewRect" << oldViewRect << "---newSceneRect"
            << newSceneRect;
    const QList<vyoGraphicsRectItem *> channelItems = channelItemsOf(items(Qt::AscendingOrder));
    if (!switchOrientation) {
        CanvasItemLayout::rescaleItems(channelItems, oldViewRect, newSceneRect);
    } else {
        m_bViewPortrait = !m_bViewPortrait;
        const QSize frame = CanvasItemLayout::referenceFrame(m_bViewPortrait);
        CanvasItemLayout::turnItems(channelItems, oldViewRect, newSceneRect, m_bViewPortrait,
                                    [&](const vyoGraphicsRectItem *item) {
                                        const QRectF stored = CanvasItemLayout::clampedStoredRect(
                                            turnedRects.value(item->getChannelID()), frame);
                                        return mapReferenceRectToView(stored, m_bViewPortrait);
                                    });
        resizeSubtitleItem();
        markTickStateDirty();
    }
    if (vyoGraphicsBenchmarkLineItem *guide = m_pointer.guide())
        guide->setBenchmarkRect(QRectF(newSceneRect));
}

int VyoGraphicsScene::overlapRank(vyoGraphicsRectItem *item) const
{
    if (!item || item->scene() != this)
        return 0;
    return CanvasItemLookup::overlapRank(item);
}

QString VyoGraphicsScene::getAppDirPath()
{
    return QCoreApplication::applicationDirPath();
}

void VyoGraphicsScene::refreshCurrentChannelIds()
{
    m_roster.refreshIds();
}

bool VyoGraphicsScene::takeEngineChannel(int index, int channelType)
{
    if (!CanvasItemRoster::canCreate(m_iSceneFilterID, index, channelType))
        return false;
    m_roster.takeEngineChannel(m_iSceneFilterID);
    return true;
}

void VyoGraphicsScene::createEmptyChannelItem(int index, int channelType, const QString &channelId, bool byId)
{
    if (!takeEngineChannel(index, channelType))
        return;
    unselectCurrentItem();
    shiftChannelOrders(index, true);
    vyoGraphicsRectItem *item = m_roster.build(defaultItemRect(CanvasItemRoster::kDefaultItemWidth), index, channelType, currentOutput());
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

void VyoGraphicsScene::restoreOneChannelItem(int index, QRect rect, double animationSpan, int animationType,
                                             int channelType, bool insert)
{
    if (!takeEngineChannel(index, channelType))
        return;
    clearSelection();
    if (insert) {
        unselectCurrentItem();
        shiftChannelOrders(index, true);
    }
    const QRect itemRect = CanvasItemRoster::storedRect(rect, index, channelType, visibleArea(), m_bViewPortrait,
                                                        QSize(m_iWidth, m_iHeight));
    vyoGraphicsRectItem *item = m_roster.build(itemRect, index, channelType, currentOutput());
    item->setAnimationSpan(CanvasItemRoster::sanitisedSpan(animationSpan));
    item->setAnimationType(animationType);
    if (insert)
        item->setItemSelected(true);
    connectChannelItem(item, Tracking::Off);
    addToCanvas(item, index);
}

void VyoGraphicsScene::restoreOneChannelItem_new(int index, const QRectF &rect, double animationSpan,
                                                 int animationType, int channelType, const QString &channelId,
                                                 const QRectF &turned)
{
    if (!takeEngineChannel(index, channelType))
        return;
    clearSelection();
    const QRectF itemRect = CanvasItemRoster::scenarioRect(rect, turned, channelId, channelType, visibleArea(),
                                                                m_bViewPortrait);
    vyoGraphicsRectItem *item = m_roster.build(itemRect, index, channelType, currentOutput());
    item->setChannelID(channelId);
    item->setSceneID(m_strSceneID);
    item->setAnimationSpan(CanvasItemRoster::sanitisedSpan(animationSpan));
    item->setAnimationType(animationType);
    connectChannelItem(item, Tracking::On);
    if (channelType == CanvasItemLookup::kMainCameraChannel)
        m_roster.setMainCamera(item, index);
    addToCanvas(item, index);
}

void VyoGraphicsScene::unselectCurrentItem()
{
    if (vyoGraphicsRectItem *current = m_roster.current())
        current->setItemSelected(false);
    clearSelection();
}

void VyoGraphicsScene::connectChannelItem(vyoGraphicsRectItem *item, Tracking tracking)
{
    using Item = vyoGraphicsRectItem;
    connect(item, &Item::selectItemChanged, this, &VyoGraphicsScene::slot_selectedChannelItemChangedByClickItem);
    connect(item, &Item::sig_ItemRectChanged, this, &VyoGraphicsScene::sig_updateChannelItemRect);
    if (tracking == Tracking::On) {
        connect(item, &Item::sig_trackChannelOperation, this, &VyoGraphicsScene::sig_trackChannelOperation);
        connect(item, &Item::sig_trackChannelSourceOperate, this, &VyoGraphicsScene::sig_trackChannelSourceOperate);
    }
    connect(item, &Item::sig_updatePptSourceThumbnail, this, &VyoGraphicsScene::sig_updatePptSourceThumbnail);
    connect(item, &Item::sig_updateMediaPlaySliderValue, this, &VyoGraphicsScene::sig_updateMediaPlaySliderValue);
    connect(item, &Item::sig_updateMediaSourceDuration, this, &VyoGraphicsScene::sig_updateMediaSourceDuration);
    connect(item, &Item::sig_updateSourceItemThumbnail, this, &VyoGraphicsScene::sig_updateSourceItemThumbnail);
    connect(item, &Item::sig_notifyMedieSourceStopped, this, &VyoGraphicsScene::sig_notifyMediaSourceStopped);
    connect(item, &Item::sig_pptPageChangedByClick, this, &VyoGraphicsScene::sig_pptPageChangedByClick);
    connect(item, &Item::sig_needUpdateSceneThumb, this, &VyoGraphicsScene::slot_updateSceneThumbnailFlagChanged);
    connect(item, &Item::sig_notifyPauseOrPlayByChannel, this, &VyoGraphicsScene::sig_notifyPauseOrPlayByChannel);
    connect(item, &Item::sig_notifyPageChangedByHandle, this, &VyoGraphicsScene::sig_notifyPageChangedByHandle);
    connect(item, &Item::sig_currentMouseHoverChannelIndex, this, &VyoGraphicsScene::slot_currentMouseHoverChannelIndex);
}

void VyoGraphicsScene::addToCanvas(vyoGraphicsRectItem *item, int index)
{
    m_roster.setCurrent(item, index);
    addItem(item);
    appendChannelItem(item);
    update();
}

void VyoGraphicsScene::adjustChannelOrder(int from, int to)
{
    if (!CanvasItemLookup::moveOrder(channelItems(), from, to))
        return;
    if (vyoGraphicsRectItem *current = m_roster.current())
        m_roster.setCurrent(current, current->getChannelOrder());
    slot_updateSceneThumbnailFlagChanged();
}

void VyoGraphicsScene::deleteChannelItemById(const QString &channelId)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        deleteItem(item);
}

void VyoGraphicsScene::deleteItem(vyoGraphicsRectItem *item)
{
    m_roster.forget(item);
    // Off the published list first: no tick reaches the item from here on.
    removeChannelItem(item);
    const int order = item->getChannelOrder();
    item->clearItemActive();
    item->clearChannelSources();
    OpenglImageManager::instance()->releaseAllChannelFilters(m_iSceneFilterID, item->getChannelFilterID());
    removeItem(item);
    item->deleteLater();
    shiftChannelOrders(order, false);
    slot_updateSceneThumbnailFlagChanged();
}

void VyoGraphicsScene::selectChannelItem(int index)
{
    if (index == m_roster.currentIndex())
        return;
    vyoGraphicsRectItem *item = findChannelItemByIndex(index);
    if (!item)
        return;
    unselectCurrentItem();
    item->setItemSelected(true);
    m_roster.makeCurrent(item);
}

void VyoGraphicsScene::slot_selectedChannelItemChangedByClickItem(int iIndex)
{
    vyoGraphicsRectItem *item = findChannelItemByIndex(iIndex);
    if (!item)
        return;
    if (iIndex != m_roster.currentIndex()) {
        if (m_roster.current() && m_roster.current() != item)
            m_roster.current()->setItemSelected(false);
        m_roster.makeCurrent(item);
    }
    emit BridgeConnector::getInstance()->signalChannelItemSelected2(m_strSceneID, item->getChannelID());
}

void VyoGraphicsScene::setChannelItemVisible(int index, bool visible, bool updateThumbnail)
{
    vyoGraphicsRectItem *item = itemAtIndex(index);
    if (item) {
        showItem(item, visible);
        if (item == m_roster.current() && visible)
            item->setItemSelected(true);
    }
    if (index >= 0 && index == m_roster.mainCameraIndex()) {
        emit BridgeConnector::getInstance()->signalMainCameraRestoreVisibleState(visible);
        // The camera stops only after the scene view has heard of the hide.
        if (!visible)
            QTimer::singleShot(kMainCameraSwitchDelayMs, this, [this] { slot_switchMainCameraState(false); });
    }
    if (updateThumbnail)
        slot_updateSceneThumbnailFlagChanged();
    if (item)
        OpenglImageManager::instance()->setChannelHide(m_iSceneFilterID, item->getChannelFilterID(), !visible);
}

void VyoGraphicsScene::setChannelItemVisibleById(const QString &channelId, bool visible, bool updateThumbnail)
{
    if (channelId.isEmpty())
        return;
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    if (!item)
        return;
    showItem(item, visible);
    if (updateThumbnail)
        slot_updateSceneThumbnailFlagChanged();
    OpenglImageManager::instance()->setChannelHide(m_iSceneFilterID, item->getChannelFilterID(), !visible);
}

// Cameras stop while hidden and start again when shown.
void VyoGraphicsScene::showItem(vyoGraphicsRectItem *item, bool visible)
{
    item->setItemVisible(visible);
    item->onItemVisibleChanged(visible);
}

void VyoGraphicsScene::setChannelInfo(const QString &channelId, bool isDocument, int currentPage, int pageCount,
                                      int fileType, bool keepDocumentOffset)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->setChannelInfo(isDocument, currentPage, pageCount, fileType, keepDocumentOffset);
}

vyoGraphicsRectItem *VyoGraphicsScene::clearChannelItemSource(int index)
{
    vyoGraphicsRectItem *item = findChannelItemByIndex(index);
    if (item)
        clearItemSource(item);
    return item;
}

void VyoGraphicsScene::clearChannelItemSourceById(const QString &channelId)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        clearItemSource(item);
}

// The engine keeps showing a channel's last picture, so an emptied channel
// gets a transparent frame of its size in its place.
void VyoGraphicsScene::clearItemSource(vyoGraphicsRectItem *item)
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
    slot_updateSceneThumbnailFlagChanged();
}

bool VyoGraphicsScene::applyEmptyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token,
                                                          const QString &channelId)
{
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    if (!item)
        return false;
    item->applyEmptyCurrentSceneChannelState(token);
    slot_updateSceneThumbnailFlagChanged();
    return true;
}

void VyoGraphicsScene::setChannelMirrorKind(const QString &channelId, const SourceKind &kind)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->setMirrorState(kind);
}

void VyoGraphicsScene::setChannelShareScreenInfo(const QString &channelId, const shareScreenInfo &info)
{
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->setShareScreenInfo(info);
}

void VyoGraphicsScene::releaseScene()
{
    stopAllSourceCaptures();
    for (vyoGraphicsRectItem *item : channelItems())
        item->clearChannelSources();
    if (m_iSceneFilterID == -1)
        return;
    OpenglImageManager::instance()->releaseScene(m_iSceneFilterID);
    m_iSceneFilterID = -1;
    m_pWatermark.reset();
    publishTickState();
}

void VyoGraphicsScene::createWatermarkItem()
{
    if (m_pWatermark || m_iSceneFilterID == -1)
        return;
    m_pWatermark = std::make_unique<CanvasWatermark>(
        m_iSceneFilterID, OpenglImageManager::instance()->genChannelFilters(m_iSceneFilterID, true));
    connect(SettingsDataManager::Instance(), &SettingsDataManager::sig_WatermarkChanged, this,
            &VyoGraphicsScene::markTickStateDirty, Qt::UniqueConnection);
    markTickStateDirty();
}

void VyoGraphicsScene::createSubtitleItem(const QString &text)
{
    if (!m_pSubtitleItem) {
        m_pSubtitleItem = new vyoGraphicsSubtitleItem;
        m_pSubtitleItem->setFilterIds(m_iSceneFilterID,
                                      OpenglImageManager::instance()->genChannelFilters(m_iSceneFilterID, true));
        resizeSubtitleItem();
        addItem(m_pSubtitleItem);
    }
    m_pSubtitleItem->setSubtitleText(text);
    publishTickState();
}

void VyoGraphicsScene::clearSubtitleItem()
{
    if (!m_pSubtitleItem)
        return;
    m_pSubtitleItem->clearSubtitle();
    publishTickState();
}

void VyoGraphicsScene::resizeSubtitleItem()
{
    if (!m_pSubtitleItem)
        return;
    if (m_bViewPortrait)
        m_pSubtitleItem->setOutputSize(m_iHeight, m_iWidth);
    else
        m_pSubtitleItem->setOutputSize(m_iWidth, m_iHeight);
}

QRectF VyoGraphicsScene::visibleArea() const
{
    return CanvasItemLayout::visibleArea(views(), m_bViewPortrait);
}

QRect VyoGraphicsScene::defaultItemRect(int width) const
{
    return CanvasItemLayout::defaultItemRect(visibleArea(), width);
}

QRectF VyoGraphicsScene::mapReferenceRectToView(const QRectF &rect, bool portrait) const
{
    return CanvasItemLayout::mapReferenceRect(rect, visibleArea(), portrait);
}

void VyoGraphicsScene::mapOutputRectToScene(QRect &out, const QRectF &rect) const
{
    if (rect.isNull() || m_iWidth == 0 || m_iHeight == 0)
        return;
    out = CanvasItemLayout::mapReferenceRectToPixels(rect, visibleArea(), m_bViewPortrait);
}

void VyoGraphicsScene::appendChannelItem(vyoGraphicsRectItem *item)
{
    if (!m_roster.add(item))
        return;
    connect(item, &vyoGraphicsRectItem::sig_tickStateChanged, this, &VyoGraphicsScene::markTickStateDirty,
            Qt::UniqueConnection);
    markTickStateDirty();
}

void VyoGraphicsScene::removeChannelItem(vyoGraphicsRectItem *item)
{
    if (!m_roster.remove(item))
        return;
    markTickStateDirty();
}

// Changes come in bursts (a drag, a reorder); one snapshot on the next
// event-loop turn covers them all.
void VyoGraphicsScene::markTickStateDirty()
{
    if (m_bTickStateDirty)
        return;
    m_bTickStateDirty = true;
    QMetaObject::invokeMethod(this, &VyoGraphicsScene::publishTickState, Qt::QueuedConnection);
}

void VyoGraphicsScene::publishTickState()
{
    m_bTickStateDirty = false;
    CanvasTickState state =
        CanvasTickSnapshot::build(currentOutput(), views().size(), channelItems(), m_roster.created());
    const QSize orientedOutput = m_bViewPortrait ? QSize(m_iHeight, m_iWidth) : QSize(m_iWidth, m_iHeight);
    state.stickers = m_stickers.overlay(orientedOutput);
    if (m_pWatermark && SettingsDataManager::Instance()->isAddWatermark())
        state.watermark = m_pWatermark->layer(orientedOutput);
    if (m_pSubtitleItem && m_pSubtitleItem->hasSubtitle())
        state.subtitle = {m_pSubtitleItem->getChannelId(), m_pSubtitleItem->captionRect(),
                          m_pSubtitleItem->captionPicture()};
    m_tickState = m_tickExchange.publish(std::move(state));
}

CanvasOutput VyoGraphicsScene::currentOutput() const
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

void VyoGraphicsScene::onTickStateUsed(QSharedPointer<const CanvasTickState> state, bool merged)
{
    if (merged)
        CanvasTickSnapshot::requestThumbnails(*state);
    // Views come and go without telling the canvas.
    if (state->viewCount != views().size())
        markTickStateDirty();
}


QImage VyoGraphicsScene::redrawSceneWithData(const QList<_channel_merge_param> &layers, int &width, int &height,
                                             QColor &background, bool, bool)
{
    CanvasOutput output = currentOutput();
    output.width = width;
    output.height = height;
    output.background = background;
    return m_engine->mergeAndFetch(
        output, layers, [this](QImage &drawingLayer) { emit sig_getPainterImage(drawingLayer); }, this);
}

void VyoGraphicsScene::slot_toShowMergeImg(QImage image)
{
    const OcuviRenderLog::Scope trace("preview.guiReceive", this, m_iSceneFilterID, -1);
    trace.image("received", image);
    m_imgLastMerged = image;
    if (m_pShowPixmapItem)
        m_pShowPixmapItem->submitImage(image);
    if (!m_sceneThumbnail.takesPicture(image))
        return;
    QImage thumbnail = image;
    emit sig_updateSceneThumbnail(thumbnail);
}

void VyoGraphicsScene::refreshTheShowPixmapImage()
{
    if (m_bTickStateDirty)
        publishTickState();
    if (m_tickState->viewCount == 0)
        return;
    CanvasTickSnapshot::requestThumbnails(*m_tickState);
    int width = m_iWidth;
    int height = m_iHeight;
    QColor background = m_backgroundColor;
    const QImage picture = redrawSceneWithData(m_tickState->mergeLayers(), width, height, background, false, false);
    if (m_pShowPixmapItem)
        m_pShowPixmapItem->submitImage(picture);
    sendToVirtualCam(picture, currentOutput());
    m_imgLastMerged = picture;
}

void VyoGraphicsScene::slot_sendSingleImageToVyoImage()
{
    for (vyoGraphicsRectItem *item : channelItems())
        if (item->isSourceLoaded() && item->isVisible())
            item->sendSingleImage();
}

void VyoGraphicsScene::slot_toTipAutorityForVirtualCam()
{
    emit BridgeConnector::getInstance()->signalTipAutorifyForVirtualCam();
}

void VyoGraphicsScene::slot_currentFPSorResolutionChanged(int iFps, int iWidth, int iHeight)
{
    qInfo() << "scene" << m_strSceneID << "output" << iWidth << "x" << iHeight << "at" << iFps << "fps";
    for (vyoGraphicsRectItem *item : channelItems())
        item->setOutputFormat(iFps, iWidth, iHeight, false);
    if (!m_bScenePaused)
        startRefreshTimer();
    // Unlike initScene: channels made from now on go without the digital human.
    applyEngineParams(false);
}

void VyoGraphicsScene::slot_switchMainCameraState(bool bOpen)
{
    qInfo() << "AAAAAA--slot_switchMainCameraState:" << bOpen;
}

void VyoGraphicsScene::setChannelFilterProperty(int index, int code, int value)
{
    if (vyoGraphicsRectItem *item = lookChannelAt(index).item)
        item->setItemFilterProperty(code, value);
}

void VyoGraphicsScene::setChannelFilterPropertyBySource(const QString &channelId, const QString &sourceId, int code,
                                                        int value)
{
    if (vyoGraphicsRectItem *item = lookChannelShowing(channelId, sourceId).item)
        item->setItemFilterProperty(code, value);
}

void VyoGraphicsScene::setChannelFilterPropertyById(const QString &channelId, int code, int value)
{
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->setItemFilterProperty(code, value);
}

void VyoGraphicsScene::setChannelCornerRadius(int index, int value)
{
    setChannelFilterProperty(index, ChannelImageParams::CornerRadius, value);
}

void VyoGraphicsScene::setChannelDynamicSticker(int index, const QString &path)
{
    const CanvasChannelLook::Channel channel = lookChannelAt(index);
    if (channel.item)
        m_channelLook.setDynamicSticker(channel, channel.item->getChannelID(), channel.item->getSourceID(), path);
}

vyoGraphicsRectItem *VyoGraphicsScene::restoreCameraChannelSet(const int &index, const CameraSettings &settings)
{
    const CanvasChannelLook::Channel channel = lookChannelAt(index);
    m_channelLook.restoreCameraSettings(channel, settings, channel.item && channel.item == m_roster.mainCamera());
    return channel.item;
}

void VyoGraphicsScene::updateChannelCameraSettings(const QString &channelId, const CameraSettings &settings,
                                                   int fileType)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->updateCameraSettings(settings, fileType);
}

// Every canvas hears the signal; the one holding the channel acts.
void VyoGraphicsScene::slot_resetCameraSettings(QString sceneId, QString channelId, QString sourceId)
{
    SourceData source;
    if (channelId.isEmpty() || !EpisodeInfoManager::getInstance()->getSourceData(sceneId, channelId, sourceId, source))
        return;
    const bool camera = source.type == SourceType::LocalCamera || source.type == SourceType::NetworkCamera;
    const bool mirror = source.type == SourceType::AirPlayMirror || source.type == SourceType::AndroidMirror;
    if (!camera && !(mirror && SettingsDataManager::Instance()->isEnableAirSettings()))
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->setCameraSettings(sourceId, source.camerasettings);
}

// Only the scene's own canvas: each scene has a main camera of its own.
void VyoGraphicsScene::slot_resetMainCameraSettings(QString sceneID, QString strCurCMR)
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

bool VyoGraphicsScene::takesAvatarSignal(const QString &sceneId, AvatarBindInfo &binding) const
{
    return SettingsDataManager::Instance()->getV3DSupportState() && sceneId == m_strSceneID
        && m_channelLook.sceneAvatarBinding(binding);
}

void VyoGraphicsScene::slot_pauseCameraV3DSet(QString sceneId, QString channelId, QString)
{
    AvatarBindInfo binding;
    if (!channelId.isEmpty() && takesAvatarSignal(sceneId, binding))
        m_channelLook.pauseAvatar(binding);
}

void VyoGraphicsScene::slot_restoreCameraV3DSet(QString sceneId, QString, QString sourceId)
{
    AvatarBindInfo binding;
    if (!takesAvatarSignal(sceneId, binding))
        return;
    vyoGraphicsRectItem *item = binding.mainCamera ? m_roster.mainCamera() : findChannelItemByFilterId(binding.channelFilterId);
    m_channelLook.restoreAvatar(binding, sourceId, item);
}

void VyoGraphicsScene::slot_removeCameraSettingsV3D(QString sceneId, QString channelId, QString sourceId)
{
    AvatarBindInfo binding;
    if (!channelId.isEmpty() && takesAvatarSignal(sceneId, binding))
        m_channelLook.removeAvatar(binding, sourceId, findChannelItemByFilterId(binding.channelFilterId));
}

// The thread keeps running; only the pictures stop, for good.
void VyoGraphicsScene::onStopVirtualCamThread()
{
    if (m_threads.virtualCamThread() && m_threads.virtualCamThread()->isRunning())
        m_bVirtualCamOutput = false;
}

void VyoGraphicsScene::changeChannelCamera(int index, QString filePath, int sourceType, QString sourceId,
                                           QString previousPagePath, QString nextPagePath)
{
    if (vyoGraphicsRectItem *item = itemAtIndex(index))
        item->setItemSource(index, filePath, sourceType, sourceId, previousPagePath, nextPagePath);
}

void VyoGraphicsScene::switchChannelSource(int index, QString filePath, int sourceType, QString sourceId)
{
    if (vyoGraphicsRectItem *item = itemAtIndex(index))
        item->switchItemSource(filePath, sourceType, sourceId, 0);
}

void VyoGraphicsScene::switchChannelSourceById(QString channelId, QString filePath, int sourceType, QString sourceId,
                                               int moveDirection)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->switchItemSource(filePath, sourceType, sourceId, moveDirection);
}

void VyoGraphicsScene::switchChannelSourceWithAnimationByIndex(int index, QString filePath, int sourceType,
                                                               QString sourceId)
{
    if (vyoGraphicsRectItem *item = itemAtIndex(index))
        item->switchItemSourceWithAnimation(filePath, sourceType, sourceId, 0, QString(), QString());
}

void VyoGraphicsScene::switchChannelSourceWithAnimation(QString channelId, QString filePath, int sourceType,
                                                        QString sourceId, int moveDirection, QString previousPagePath,
                                                        QString nextPagePath)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->switchItemSourceWithAnimation(filePath, sourceType, sourceId, moveDirection, previousPagePath,
                                            nextPagePath);
}

} // namespace OcuviGraphics

namespace OcuviGraphics {

void VyoGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pointer.press(*event, m_roster.current()).toBase)
        QGraphicsScene::mousePressEvent(event);
}

void VyoGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    vyoGraphicsRectItem *current = m_roster.current();
    const CanvasPointerRouter::Outcome outcome = m_pointer.move(*event, channelItems(), current);
    if (outcome.currentChanged) {
        m_roster.setCurrentItem(current);
        refreshCurrentChannelIds();
    }
    if (outcome.toBase)
        QGraphicsScene::mouseMoveEvent(event);
}

void VyoGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pointer.release(*event, m_roster.current()).toBase)
        QGraphicsScene::mouseReleaseEvent(event);
}

void VyoGraphicsScene::createBenchmarkLines()
{
    if (m_pointer.guide())
        return;
    auto *guide = new vyoGraphicsBenchmarkLineItem(visibleArea());
    addItem(guide);
    update();
    guide->hide();
    m_pointer.setGuide(guide);
}

void VyoGraphicsScene::clearItemsHover()
{
    for (vyoGraphicsRectItem *item : channelItems())
        item->clearItemActive();
    clearSelection();
    m_roster.clearIds();
}

void VyoGraphicsScene::slot_HighlightChannel(QString channelId, bool bHighlight)
{
    qInfo() << "AAAAA--slot_HighlightChannel:channelId--" << channelId << "--bHighlight:" << bHighlight;
    if (channelId.isEmpty())
        return;
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    if (!item)
        return;
    item->setItemHovered(bHighlight);
    item->setItemActive(bHighlight);
    if (!bHighlight || item == m_roster.current())
        return;
    if (m_roster.current())
        m_roster.current()->clearItemActive();
    m_roster.setCurrentItem(item);
    refreshCurrentChannelIds();
}

void VyoGraphicsScene::slot_notifyPageReset(QString sceneId, QString channelId, QString sourceId, int iPageIndex)
{
    qInfo() << "AAAAA--slot_notifyPageReset--sceneId:" << sceneId << "--channelId:" << channelId
            << "--sourceId:" << sourceId << "--iPageIndex:" << iPageIndex;
    if (vyoGraphicsRectItem *item = itemById(channelId))
        item->resetDocumentPage(sourceId);
}

} // namespace OcuviGraphics
