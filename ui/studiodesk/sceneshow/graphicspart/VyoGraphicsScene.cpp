#include "VyoGraphicsScene.h"

#include "BridgeConnector.h"
#include "CanvasEngine.h"
#include "CanvasItemLayout.h"
#include "CanvasItemLookup.h"
#include "CanvasTickSnapshot.h"
#include "CanvasTickWorker.h"
#include "CanvasWatermark.h"
#include "EpisodeInfoManager.h"
#include "SourceType.h"
#include "vyoimage/OpenglImageManager.h"
#include "OpenglPixmapItem.h"
#include "RefreshPixmapWorker.h"
#include "SettingsDataManager.h"
#include "renderlog/OcuviRenderLog.h"
#include "vyoimage/VyoImageRenderLog.h"
#include "sceneshow/virtualcam/VirtualCamWorker.h"
#include "vyoGraphicsBenchmarkLineItem.h"
#include "vyoGraphicsRectItem.h"
#include "vyoGraphicsSubtitleItem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsView>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace OcuviGraphics {

namespace {

const int kDefaultItemWidth = 400;
const int kDefaultPortraitItemWidth = 259;
const int kMainCameraSwitchDelayMs = 200;
// Longer spans come only from damaged records.
const double kMaxAnimationSpanSeconds = 60.0;

double sanitisedSpan(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        qWarning() << "channel transition span" << seconds << "s refused; no transition";
        return 0;
    }
    return std::min(seconds, kMaxAnimationSpanSeconds);
}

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

    m_pRefreshThread = new QThread;
    m_refreshQuitConnection = connect(this, &VyoGraphicsScene::sig_stopRefreshTimer, m_pRefreshThread, &QThread::quit);
    createRefreshWorker();
    m_pRefreshThread->start(QThread::InheritPriority);

    connect(this, &VyoGraphicsScene::sig_toShowMergeImage, this, &VyoGraphicsScene::slot_toShowMergeImg);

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

    m_pVirtualCamThread = new QThread;
    m_pVirtualCamWorker = new VirtualCamWorker;
    m_pVirtualCamWorker->moveToThread(m_pVirtualCamThread);
    connect(m_pVirtualCamThread, &QThread::finished, m_pVirtualCamWorker, &QObject::deleteLater);
    connect(this, &VyoGraphicsScene::sig_virtualCamOutput, m_pVirtualCamWorker,
            &VirtualCamWorker::slot_virtualCamOutPut);
    connect(m_pVirtualCamWorker, &VirtualCamWorker::sig_toTipTheAutorityForVirtualCam, this,
            &VyoGraphicsScene::slot_toTipAutorityForVirtualCam);
    m_pVirtualCamThread->start(QThread::InheritPriority);
}

VyoGraphicsScene::~VyoGraphicsScene()
{
    stopRefreshTimer();
    releaseScene();
    // The base deletes the items after this canvas's members are gone.
    for (vyoGraphicsRectItem *item : channelItemsOf(items()))
        item->disconnect(this);
    endThread(m_pVirtualCamThread);
    // Also when switched away: the thread must not outlive the canvas it ticks.
    endThread(m_pRefreshThread);
}

void VyoGraphicsScene::endThread(QThread *&thread)
{
    if (!thread)
        return;
    // Waited for also when it ended already: the wait returns at once and
    // orders what its last deletions did before this canvas goes.
    thread->quit();
    thread->wait();
    delete thread;
    thread = nullptr;
}

// The timer and the tick live on the refresh thread and go with it.
void VyoGraphicsScene::createRefreshWorker()
{
    m_pRefreshWorker = new RefreshPixmapWorker(this);
    CanvasTickWorker *ticks = makeTickWorker();
    m_pRefreshWorker->moveToThread(m_pRefreshThread);
    ticks->moveToThread(m_pRefreshThread);
    connect(m_pRefreshThread, &QThread::finished, m_pRefreshWorker, &QObject::deleteLater);
    connect(m_pRefreshThread, &QThread::finished, ticks, &QObject::deleteLater);
    connect(this, &VyoGraphicsScene::sig_startRefreshTimer, m_pRefreshWorker,
            &RefreshPixmapWorker::slot_startRefreshTimer);
    connect(this, &VyoGraphicsScene::sig_stopRefreshTimer, m_pRefreshWorker,
            &RefreshPixmapWorker::slot_stopRefreshTimer);
    connect(m_pRefreshWorker, &RefreshPixmapWorker::sig_refreshPixmap, ticks, &CanvasTickWorker::slot_tick,
            Qt::DirectConnection);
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
    connect(this, &VyoGraphicsScene::sig_startRefreshTimer, ticks, &CanvasTickWorker::slot_restartThrottle);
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
    if (!m_bRefreshThreadEnded)
        return;
    // It was told to quit and has no tick to finish, so this is short; its
    // worker goes with it.
    m_pRefreshThread->wait();
    createRefreshWorker();
    m_pRefreshThread->start(QThread::InheritPriority);
    m_bRefreshThreadEnded = false;
    qInfo() << "refresh thread of scene" << m_strSceneID << "started again";
}

void VyoGraphicsScene::stopRefreshTimer()
{
    if (QThread::currentThread() == m_pRefreshThread) {
        qWarning("stopRefreshTimer: called on the refresh thread itself; ignored");
        return;
    }
    m_tickExchange.closeGate();
    const bool quitting = bool(m_refreshQuitConnection);
    emit sig_stopRefreshTimer();
    if (quitting)
        m_bRefreshThreadEnded = true;
}

void VyoGraphicsScene::keepRefreshThreadOnStop(bool bKeep)
{
    if (bKeep) {
        disconnect(m_refreshQuitConnection);
        m_refreshQuitConnection = {};
        return;
    }
    if (!m_refreshQuitConnection)
        m_refreshQuitConnection = connect(this, &VyoGraphicsScene::sig_stopRefreshTimer, m_pRefreshThread,
                                          &QThread::quit);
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
    vyoGraphicsRectItem *item =
        m_pCurRectItem && index == m_iCurChannelIndex ? m_pCurRectItem : findChannelItemByIndex(index);
    if (item)
        item->startSourceCapture();
}

void VyoGraphicsScene::stopMediaWhenSwitchScene(bool bSwitchingAway)
{
    for (vyoGraphicsRectItem *item : channelItems())
        item->stopMediaWhenSwitchScene(bSwitchingAway);
}

QStringList VyoGraphicsScene::playingMediaChannels() const
{
    QStringList playing;
    for (vyoGraphicsRectItem *item : channelItems()) {
        if (item->isMediaPlaying())
            playing << item->getChannelID();
    }
    return playing;
}

void VyoGraphicsScene::resumeMediaOfChannels(const QStringList &channelIds)
{
    for (const QString &channelId : channelIds) {
        if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
            item->resumeMedia();
    }
}

void VyoGraphicsScene::setChannelMediaPlayParams(int index, const QString &sourceId, const QString &speed,
                                                 int volume, bool loop, bool deferred)
{
    vyoGraphicsRectItem *item = findChannelItemByIndex(index);
    if (item && item->hasSourceId(sourceId) && item->isMediaKind())
        item->setMediaPlayParams(speed, volume, loop, deferred);
}

void VyoGraphicsScene::seekChannelMediaBySource(int index, const QString &sourceId, qint64 position)
{
    if (vyoGraphicsRectItem *item = findChannelItemByIndex(index))
        item->setPendingMediaPosition(item->getChannelID(), sourceId, position);
}

void VyoGraphicsScene::applyMediaAVSettings(const QString &channelId, const QString &sourceId, const QString &speed,
                                            int volume, bool loop)
{
    vyoGraphicsRectItem *item = channelId.isEmpty() ? nullptr : findChannelItemById(channelId);
    if (item && item->hasSourceId(sourceId) && item->isMediaKind())
        item->setMediaPlayParams(speed, volume, loop, item->isSwitchAnimationRunning());
}

void VyoGraphicsScene::setPendingMediaPosition(const QString &channelId, const QString &sourceId, qint64 position)
{
    if (vyoGraphicsRectItem *item = channelId.isEmpty() ? nullptr : findChannelItemById(channelId))
        item->setPendingMediaPosition(channelId, sourceId, position);
}

void VyoGraphicsScene::seekChannelMedia(int index, const QString &sourceId, int position)
{
    if (vyoGraphicsRectItem *item = findChannelItemByIndex(index))
        item->seekMedia(index, sourceId, position);
}

void VyoGraphicsScene::playOrPauseChannelMedia(int index, const QString &sourceId, bool play)
{
    if (vyoGraphicsRectItem *item = findChannelItemByIndex(index))
        item->playOrPauseMedia(index, sourceId, play);
}

void VyoGraphicsScene::openMirrorAudio()
{
    for (vyoGraphicsRectItem *item : channelItems())
        item->openMirrorAudio();
}

void VyoGraphicsScene::saveAllAVProgress()
{
    for (vyoGraphicsRectItem *item : channelItems())
        item->saveAVProgressConfig();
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

QList<vyoGraphicsRectItem *> VyoGraphicsScene::channelItemsOf(const QList<QGraphicsItem *> &items)
{
    return CanvasItemLookup::channelItemsOf(items);
}

QList<QGraphicsItem *> VyoGraphicsScene::stickerItemsOf(const QList<QGraphicsItem *> &items)
{
    return CanvasItemLookup::stickerItemsOf(items);
}

bool VyoGraphicsScene::hasChannelItemById(const QString &channelId) const
{
    return findChannelItemById(channelId) != nullptr;
}

void VyoGraphicsScene::partitionItemsAtPoint(const QList<QGraphicsItem *> &items, const QPointF &point,
                                             QList<vyoGraphicsRectItem *> &hits,
                                             QList<vyoGraphicsRectItem *> &misses) const
{
    CanvasItemLookup::partitionAtPoint(items, point, m_pCurRectItem, hits, misses);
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

vyoGraphicsRectItem *VyoGraphicsScene::findChannelItemById(const QString &channelId) const
{
    return CanvasItemLookup::byId(channelItems(), channelId);
}

vyoGraphicsRectItem *VyoGraphicsScene::findChannelItemByIndex(int index) const
{
    return CanvasItemLookup::byOrder(channelItems(), index);
}

vyoGraphicsRectItem *VyoGraphicsScene::findChannelItemByFilterId(int channelFilterId) const
{
    return CanvasItemLookup::byFilterId(channelItems(), channelFilterId);
}

QList<vyoGraphicsRectItem *> VyoGraphicsScene::channelItems() const
{
    return channelItemsOf(items(Qt::DescendingOrder));
}

void VyoGraphicsScene::refreshCurrentChannelIds()
{
    m_iCurChannelIndex = m_pCurRectItem ? m_pCurRectItem->getChannelOrder() : -1;
    m_iCurChannelFilterID = m_pCurRectItem ? m_pCurRectItem->getChannelFilterID() : -1;
}

bool VyoGraphicsScene::canCreateChannelItem(int index, int channelType) const
{
    if (m_iSceneFilterID == -1) {
        qWarning("channel item %d not created: the canvas has no engine scene yet", index);
        return false;
    }
    if (channelType < CanvasItemLookup::kBackgroundChannel || channelType > CanvasItemLookup::kMainCameraChannel) {
        qWarning("channel item %d not created: unknown channel type %d", index, channelType);
        return false;
    }
    if (index < 0) {
        qWarning("channel item not created: order index %d", index);
        return false;
    }
    return true;
}

// The new item's engine channel becomes the current one.
void VyoGraphicsScene::takeEngineChannel()
{
    m_iCurChannelFilterID = OpenglImageManager::instance()->genChannelFilters(m_iSceneFilterID, true);
    if (m_iCurChannelFilterID == -1)
        qWarning("engine scene %d gave no channel; the item shows nothing", m_iSceneFilterID);
}

void VyoGraphicsScene::addChannelItem(int index, int channelType)
{
    createEmptyChannelItem(index, channelType, QString(), false);
}

void VyoGraphicsScene::addChannelItemById(const QString &channelId, int channelType)
{
    createEmptyChannelItem(0, channelType, channelId, true);
}

void VyoGraphicsScene::insertChannelItem(int index, int channelType, const QString &channelId)
{
    createEmptyChannelItem(index, channelType, channelId, true);
}

void VyoGraphicsScene::createEmptyChannelItem(int index, int channelType, const QString &channelId, bool byId)
{
    if (!canCreateChannelItem(index, channelType))
        return;
    takeEngineChannel();
    unselectCurrentItem();
    shiftChannelOrders(index, true);
    vyoGraphicsRectItem *item = newChannelItem(defaultItemRect(kDefaultItemWidth), index, channelType);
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
    if (!canCreateChannelItem(index, channelType))
        return;
    takeEngineChannel();
    clearSelection();
    if (insert) {
        unselectCurrentItem();
        shiftChannelOrders(index, true);
    }
    QRect itemRect = defaultItemRect(kDefaultItemWidth);
    if (channelType == CanvasItemLookup::kBackgroundChannel)
        itemRect = visibleArea().toRect();
    else if (CanvasItemLayout::isUsableStoredRect(rect, CanvasItemLayout::referenceFrame(m_bViewPortrait)))
        mapOutputRectToScene(itemRect, rect);
    else if (!rect.isNull())
        qWarning() << "stored rectangle" << rect << "of channel" << index << "unusable; the default one is taken";
    qInfo() << "ZZZZZ initial===item rect is:" << itemRect;

    vyoGraphicsRectItem *item = newChannelItem(itemRect, index, channelType);
    item->setAnimationSpan(sanitisedSpan(animationSpan));
    item->setAnimationType(animationType);
    if (insert)
        item->setItemSelected(true);
    connectChannelItem(item, Tracking::Off);
    addToCanvas(item, index);
}

void VyoGraphicsScene::restoreOneChannelItem_new(int index, const QRectF &rect, double animationSpan,
                                                 int animationType, int channelType, const QString &channelId)
{
    if (!canCreateChannelItem(index, channelType))
        return;
    takeEngineChannel();
    clearSelection();
    // A rectangle off the canvas is brought onto it here; the file keeps it
    // until the presenter moves the channel.
    const QRectF stored = CanvasItemLayout::clampedStoredRect(rect, CanvasItemLayout::referenceFrame(m_bViewPortrait));
    QRectF itemRect = defaultItemRect(m_bViewPortrait ? kDefaultPortraitItemWidth : kDefaultItemWidth);
    if (channelType == CanvasItemLookup::kBackgroundChannel)
        itemRect = visibleArea().toRect();
    else if (!stored.isNull())
        itemRect = mapReferenceRectToView(stored, m_bViewPortrait);
    else if (!rect.isNull())
        qWarning() << "stored rectangle" << rect << "of channel" << channelId << "unusable; the default one is taken";
    if (!stored.isNull() && stored != rect)
        qWarning() << "stored rectangle" << rect << "of channel" << channelId << "brought onto the canvas:" << stored;
    qInfo() << "CRCRC initial===item rect is :" << itemRect << "---channelRect:" << rect;

    vyoGraphicsRectItem *item = newChannelItem(itemRect, index, channelType);
    item->setChannelID(channelId);
    item->setSceneID(m_strSceneID);
    item->setAnimationSpan(sanitisedSpan(animationSpan));
    item->setAnimationType(animationType);
    connectChannelItem(item, Tracking::On);
    if (channelType == CanvasItemLookup::kMainCameraChannel) {
        m_pMainCameraItem = item;
        m_iMainCameraIndex = index;
    }
    addToCanvas(item, index);
}

vyoGraphicsRectItem *VyoGraphicsScene::newChannelItem(const QRectF &rect, int index, int channelType)
{
    auto *item = new vyoGraphicsRectItem(rect);
    item->setChannelFilterID(m_iCurChannelFilterID);
    item->setSceneFilterID(m_iSceneFilterID);
    item->setChannelOrder(index);
    item->setChannelType(channelType);
    item->setOutputFormat(m_iFps, m_iWidth, m_iHeight, true);
    return item;
}

void VyoGraphicsScene::unselectCurrentItem()
{
    if (m_pCurRectItem)
        m_pCurRectItem->setItemSelected(false);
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
    m_pCurRectItem = item;
    m_iCurChannelIndex = index;
    addItem(item);
    appendChannelItem(item);
    update();
}

void VyoGraphicsScene::makeCurrent(vyoGraphicsRectItem *item)
{
    m_pCurRectItem = item;
    m_iCurChannelIndex = item->getChannelOrder();
    m_iCurChannelFilterID = item->getChannelFilterID();
}

void VyoGraphicsScene::shiftChannelOrders(int index, bool insert)
{
    CanvasItemLookup::shiftOrders(channelItems(), index, insert);
}

void VyoGraphicsScene::adjustChannelOrder(int from, int to)
{
    if (!CanvasItemLookup::moveOrder(channelItems(), from, to))
        return;
    if (m_pCurRectItem)
        m_iCurChannelIndex = m_pCurRectItem->getChannelOrder();
    slot_updateSceneThumbnailFlagChanged();
}

void VyoGraphicsScene::deleteChannelItem(int index)
{
    if (vyoGraphicsRectItem *item = findChannelItemByIndex(index))
        deleteItem(item);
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
    if (item == m_pCurRectItem) {
        m_pCurRectItem = nullptr;
        m_iCurChannelIndex = -1;
        m_iCurChannelFilterID = -1;
    }
    if (item == m_pMainCameraItem) {
        m_pMainCameraItem = nullptr;
        m_iMainCameraIndex = -1;
    }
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
    if (index == m_iCurChannelIndex)
        return;
    vyoGraphicsRectItem *item = findChannelItemByIndex(index);
    if (!item)
        return;
    unselectCurrentItem();
    item->setItemSelected(true);
    makeCurrent(item);
}

void VyoGraphicsScene::slot_selectedChannelItemChangedByClickItem(int iIndex)
{
    vyoGraphicsRectItem *item = findChannelItemByIndex(iIndex);
    if (!item)
        return;
    if (iIndex != m_iCurChannelIndex) {
        if (m_pCurRectItem && m_pCurRectItem != item)
            m_pCurRectItem->setItemSelected(false);
        makeCurrent(item);
    }
    emit BridgeConnector::getInstance()->signalChannelItemSelected2(m_strSceneID, item->getChannelID());
}

vyoGraphicsRectItem *VyoGraphicsScene::itemAtIndex(int index) const
{
    if (index == m_iCurChannelIndex)
        return m_pCurRectItem;
    return findChannelItemByIndex(index);
}

void VyoGraphicsScene::setChannelItemVisible(int index, bool visible, bool updateThumbnail)
{
    vyoGraphicsRectItem *item = itemAtIndex(index);
    if (item) {
        showItem(item, visible);
        if (item == m_pCurRectItem && visible)
            item->setItemSelected(true);
    }
    if (index >= 0 && index == m_iMainCameraIndex) {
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

bool VyoGraphicsScene::channelHasSource(const QString &channelId, const QString &sourceId) const
{
    if (channelId.isEmpty())
        return false;
    const vyoGraphicsRectItem *item = findChannelItemById(channelId);
    return item && item->hasSourceId(sourceId);
}

bool VyoGraphicsScene::applyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token,
                                                     const QString &channelId, const QString &sourceId, bool isMedia,
                                                     int pageIndex, int pageBufferMs)
{
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    return item && item->applyCurrentSceneChannelState(token, sourceId, isMedia, pageIndex, pageBufferMs);
}

bool VyoGraphicsScene::isCurrentSceneMediaRequestValid(const CurrentSceneAutoRecordToken &token,
                                                       const QString &channelId, const QString &sourceId,
                                                       bool isMedia) const
{
    const vyoGraphicsRectItem *item = findChannelItemById(channelId);
    return item && item->isCurrentSceneMediaRequestValid(token, sourceId, isMedia);
}

bool VyoGraphicsScene::cancelCurrentSceneMediaSession(const CurrentSceneAutoRecordToken &token,
                                                      const QString &channelId, const QString &sourceId)
{
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    return item && item->cancelCurrentSceneMediaSession(token, sourceId);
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

bool VyoGraphicsScene::confirmChannelStateSource(const QString &channelId)
{
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    return item && item->confirmChannelStateSource();
}

bool VyoGraphicsScene::playCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                             const QString &sourceId)
{
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    return item && item->playCurrentSceneMedia(token, sourceId);
}

bool VyoGraphicsScene::resetCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                              const QString &sourceId)
{
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    return item && item->resetCurrentSceneMedia(token, sourceId);
}

bool VyoGraphicsScene::stopCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                             const QString &sourceId)
{
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    return item && item->stopCurrentSceneMedia(token, sourceId);
}

bool VyoGraphicsScene::isChannelShowingSource(const QString &channelId, const QString &filePath) const
{
    const vyoGraphicsRectItem *item = findChannelItemById(channelId);
    return item && item->isCurrentSource(filePath);
}

void VyoGraphicsScene::setChannelSourceKind(const QString &channelId, const SourceKind &kind)
{
    setChannelMirrorKind(channelId, kind);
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
    if (!item || m_listChannelItem.contains(item))
        return;
    m_listChannelItem.append(item);
    connect(item, &vyoGraphicsRectItem::sig_tickStateChanged, this, &VyoGraphicsScene::markTickStateDirty,
            Qt::UniqueConnection);
    markTickStateDirty();
}

void VyoGraphicsScene::removeChannelItem(vyoGraphicsRectItem *item)
{
    if (m_listChannelItem.removeAll(item) == 0)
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
        CanvasTickSnapshot::build(currentOutput(), views().size(), channelItems(), m_listChannelItem);
    if (m_pWatermark && SettingsDataManager::Instance()->isAddWatermark())
        state.watermark = m_pWatermark->layer(m_bViewPortrait ? QSize(m_iHeight, m_iWidth) : QSize(m_iWidth, m_iHeight));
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

void VyoGraphicsScene::sendToVirtualCam(const QImage &picture, const CanvasOutput &output)
{
    if (m_bVirtualCamOutput)
        emit sig_virtualCamOutput(picture, output.width, output.height, output.fps, output.sceneFilterId);
}

void VyoGraphicsScene::slot_sendSingleImageToVyoImage()
{
    for (vyoGraphicsRectItem *item : channelItems())
        if (item->isSourceLoaded() && item->isVisible())
            item->sendSingleImage();
}

void VyoGraphicsScene::getCurrentImage(QImage &image) const
{
    image = m_imgLastMerged.copy();
}

void VyoGraphicsScene::slot_updateSceneThumbnailFlagChanged()
{
    m_sceneThumbnail.markDue();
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

CanvasChannelLook::Channel VyoGraphicsScene::lookChannelAt(int index) const
{
    if (index == m_iCurChannelIndex && m_pCurRectItem)
        return {m_pCurRectItem, m_iCurChannelFilterID};
    vyoGraphicsRectItem *item = findChannelItemByIndex(index);
    return {item, item ? item->getChannelFilterID() : -1};
}

CanvasChannelLook::Channel VyoGraphicsScene::lookChannelShowing(const QString &channelId,
                                                                const QString &sourceId) const
{
    vyoGraphicsRectItem *item = findChannelItemById(channelId);
    if (!item || item->getSourceID() != sourceId)
        return {};
    return {item, item->getChannelFilterID()};
}

void VyoGraphicsScene::setChannelAnimationSpan(int index, const QString &seconds)
{
    CanvasChannelLook::setAnimationSpan(lookChannelAt(index).item, seconds);
}

void VyoGraphicsScene::setChannelAnimationSpanById(const QString &channelId, const QString &seconds)
{
    CanvasChannelLook::setAnimationSpan(findChannelItemById(channelId), seconds);
}

int VyoGraphicsScene::setChannelAnimationType(int index, int type)
{
    return CanvasChannelLook::setAnimationType(lookChannelAt(index).item, type);
}

int VyoGraphicsScene::setChannelAnimationTypeById(const QString &channelId, int type)
{
    return CanvasChannelLook::setAnimationType(findChannelItemById(channelId), type);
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

void VyoGraphicsScene::setChannelDynamicStickerById(const QString &channelId, const QString &sourceId,
                                                    const QString &path)
{
    m_channelLook.setDynamicSticker(lookChannelShowing(channelId, sourceId), channelId, sourceId, path);
}

void VyoGraphicsScene::setChannelGrinding(int index, int level)
{
    m_channelLook.setBeautyLevel(lookChannelAt(index), SKIN_SMOOTHING_FILTER, level);
}

void VyoGraphicsScene::setChannelGrindingById(const QString &channelId, const QString &sourceId, int level)
{
    m_channelLook.setBeautyLevel(lookChannelShowing(channelId, sourceId), SKIN_SMOOTHING_FILTER, level);
}

void VyoGraphicsScene::setChannelLipstick(int index, int level)
{
    m_channelLook.setBeautyLevel(lookChannelAt(index), RED_LIPS_FILTER, level);
}

void VyoGraphicsScene::setChannelLipstickById(const QString &channelId, const QString &sourceId, int level)
{
    m_channelLook.setBeautyLevel(lookChannelShowing(channelId, sourceId), RED_LIPS_FILTER, level);
}

void VyoGraphicsScene::setChannelThinFace(int index, int level)
{
    m_channelLook.setBeautyLevel(lookChannelAt(index), SLIM_FACE_FILTER, level);
}

void VyoGraphicsScene::setChannelThinFaceById(const QString &channelId, const QString &sourceId, int level)
{
    m_channelLook.setBeautyLevel(lookChannelShowing(channelId, sourceId), SLIM_FACE_FILTER, level);
}

void VyoGraphicsScene::setChannelWhiten(int index, int level)
{
    m_channelLook.setBeautyLevel(lookChannelAt(index), WHITENING_FILTER, level);
}

void VyoGraphicsScene::setChannelWhitenById(const QString &channelId, const QString &sourceId, int level)
{
    m_channelLook.setBeautyLevel(lookChannelShowing(channelId, sourceId), WHITENING_FILTER, level);
}

void VyoGraphicsScene::setChannelVirtualBackground(int index, const QString &background, bool greenScreen)
{
    m_channelLook.setVirtualBackground(lookChannelAt(index), background, greenScreen);
}

void VyoGraphicsScene::adjustChannelVirtualBackImageByID(const QString &channelId, const QString &sourceId,
                                                         const QString &background, bool isGreenScreen,
                                                         int similarity, int smoothness, int colorreduce)
{
    m_channelLook.adjustVirtualBackground(lookChannelShowing(channelId, sourceId), background, isGreenScreen,
                                          similarity, smoothness, colorreduce);
}

vyoGraphicsRectItem *VyoGraphicsScene::restoreCameraChannelSet(const int &index, const CameraSettings &settings)
{
    const CanvasChannelLook::Channel channel = lookChannelAt(index);
    m_channelLook.restoreCameraSettings(channel, settings, channel.item && channel.item == m_pMainCameraItem);
    return channel.item;
}

void VyoGraphicsScene::restoreChannelRotation(int index, const QString &rotate, const QString &lateralPerspective,
                                              const QString &verticalPerspective)
{
    CanvasChannelLook::restoreRotation(lookChannelAt(index).item, rotate, lateralPerspective, verticalPerspective);
}

void VyoGraphicsScene::updateChannelCameraSettings(const QString &channelId, const CameraSettings &settings,
                                                   int fileType)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->updateCameraSettings(settings, fileType);
}

void VyoGraphicsScene::removeChannelImageFilterByID(int sceneId, int channelId, ImageFilterType kind)
{
    CanvasChannelLook::removeFilter(sceneId, channelId, kind);
}

void VyoGraphicsScene::setChannelFilterParasByID(int sceneId, int channelId, ImageFilterType kind,
                                                 FilterParaType code, void *value)
{
    CanvasChannelLook::setFilter(sceneId, channelId, kind, code, value);
}

// Every canvas hears the signal; the one holding the channel acts.
void VyoGraphicsScene::slot_resetCameraSettings(QString sceneId, QString channelId, QString sourceId)
{
    SourceData source;
    if (channelId.isEmpty() || !EpisodeInfoManager::getInstance()->getSourceData(sceneId, channelId, sourceId, source))
        return;
    const bool mirror = source.type == SourceType::AirPlayMirror || source.type == SourceType::AndroidMirror;
    if (source.type != SourceType::LocalCamera && !(mirror && SettingsDataManager::Instance()->isEnableAirSettings()))
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->setCameraSettings(sourceId, source.camerasettings);
}

// Only the scene's own canvas: each scene has a main camera of its own.
void VyoGraphicsScene::slot_resetMainCameraSettings(QString sceneID, QString strCurCMR)
{
    qInfo() << "AAAAAA--slot_resetMainCameraSettings:" << sceneID;
    ChannelData channel;
    if (!m_pMainCameraItem || sceneID != m_strSceneID
        || !EpisodeInfoManager::getInstance()->getMainCameraChannel(sceneID, channel) || channel.sources.isEmpty())
        return;
    const SourceData &source = channel.sources.first();
    m_pMainCameraItem->switchMainCameraState(source.sourceId, strCurCMR);
    m_pMainCameraItem->setCameraSettings(source.sourceId, source.camerasettings);
    m_pMainCameraItem->setItemFilterProperty(ChannelImageParams::Rotate, channel.settings.rotate.toInt());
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
    vyoGraphicsRectItem *item = binding.mainCamera ? m_pMainCameraItem : findChannelItemByFilterId(binding.channelFilterId);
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
    if (m_pVirtualCamThread && m_pVirtualCamThread->isRunning())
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
    if (m_pointer.press(*event, m_pCurRectItem).toBase)
        QGraphicsScene::mousePressEvent(event);
}

void VyoGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const CanvasPointerRouter::Outcome outcome = m_pointer.move(*event, channelItems(), m_pCurRectItem);
    if (outcome.currentChanged)
        refreshCurrentChannelIds();
    if (outcome.toBase)
        QGraphicsScene::mouseMoveEvent(event);
}

void VyoGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pointer.release(*event, m_pCurRectItem).toBase)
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

void VyoGraphicsScene::repositionCurItemByBenchmark(bool vCenter, bool hCenter, bool resize, int anchor)
{
    m_pointer.reposition(m_pCurRectItem, vCenter, hCenter, resize, anchor);
}

void VyoGraphicsScene::clearItemsHover()
{
    for (vyoGraphicsRectItem *item : channelItems())
        item->clearItemActive();
    clearSelection();
    m_iCurChannelIndex = -1;
    m_iCurChannelFilterID = -1;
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
    if (!bHighlight || item == m_pCurRectItem)
        return;
    if (m_pCurRectItem)
        m_pCurRectItem->clearItemActive();
    m_pCurRectItem = item;
    refreshCurrentChannelIds();
}

} // namespace OcuviGraphics
