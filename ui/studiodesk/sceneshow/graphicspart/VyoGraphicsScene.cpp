#include "VyoGraphicsScene.h"

#include "BridgeConnector.h"
#include "OpenglImageManager.h"
#include "RefreshPixmapWorker.h"
#include "SettingsDataManager.h"
#include "VirtualCamWorker.h"
#include "vyoGraphicsRectItem.h"

#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>
#include <QReadLocker>
#include <QThread>
#include <QWriteLocker>

namespace OcuviGraphics {

namespace {

const int kSceneThumbFrames = 30;

qint64 wallClockMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

VyoGraphicsScene::VyoGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    m_bViewPortrait = settings->isViewPortrait();
    m_iFps = settings->getUserFpsType() == 1 ? 30 : 15;
    const bool fullHd = settings->getUserResolutionType() == 1;
    m_iWidth = fullHd ? 1920 : 1280;
    m_iHeight = fullHd ? 1080 : 720;

    connect(this, &VyoGraphicsScene::sig_currentFPSorResolutionChanged, this,
            &VyoGraphicsScene::slot_currentFPSorResolutionChanged);

    m_pRefreshThread = new QThread;
    m_refreshQuitConnection = connect(this, &VyoGraphicsScene::sig_stopRefreshTimer, m_pRefreshThread, &QThread::quit);
    createRefreshWorker();
    m_pRefreshThread->start(QThread::InheritPriority);

    connect(this, &VyoGraphicsScene::sig_toShowMergeImage, this, &VyoGraphicsScene::slot_toShowMergeImg);

    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalSwitchMainCameraState, this, &VyoGraphicsScene::slot_switchMainCameraState);
    connect(hub, &BridgeConnector::signalStopVirtualCamThread, this, &VyoGraphicsScene::onStopVirtualCamThread);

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
    stopAllSourceCaptures();
    if (m_iSceneFilterID != -1)
        OpenglImageManager::instance()->releaseScene(m_iSceneFilterID);
    endThread(m_pVirtualCamThread);
    // Also when switched away: the thread must not outlive the canvas it ticks.
    endThread(m_pRefreshThread);
}

void VyoGraphicsScene::endThread(QThread *&thread)
{
    if (!thread)
        return;
    if (thread->isRunning()) {
        thread->quit();
        thread->wait();
    }
    delete thread;
    thread = nullptr;
}

void VyoGraphicsScene::createRefreshWorker()
{
    m_pRefreshWorker = new RefreshPixmapWorker(this);
    m_pRefreshWorker->moveToThread(m_pRefreshThread);
    connect(m_pRefreshThread, &QThread::finished, m_pRefreshWorker, &QObject::deleteLater);
    connect(this, &VyoGraphicsScene::sig_startRefreshTimer, m_pRefreshWorker,
            &RefreshPixmapWorker::slot_startRefreshTimer);
    connect(this, &VyoGraphicsScene::sig_stopRefreshTimer, m_pRefreshWorker,
            &RefreshPixmapWorker::slot_stopRefreshTimer);
    connect(m_pRefreshWorker, &RefreshPixmapWorker::sig_refreshPixmap, this, &VyoGraphicsScene::onRefreshTick,
            Qt::DirectConnection);
}

void VyoGraphicsScene::initScene(const QString &sceneId)
{
    qInfo("begin init scene");
    if (m_iSceneFilterID != -1) {
        qWarning() << "initScene: the canvas is already engine scene" << m_iSceneFilterID.load() << "; scene" << sceneId
                   << "ignored";
        return;
    }
    m_strSceneID = sceneId;
    OpenglImageManager *engine = OpenglImageManager::instance();
    m_iSceneFilterID = engine->genSceneFilters();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    engine->initImageParam(m_iSceneFilterID, settings->isChannelTexShare(), settings->getGpuModeType(), m_iFps,
                           settings->isYuvTexShare(), settings->isDigitalHumanApply());
    emit BridgeConnector::getInstance()->signalSetCurSDKSceneID(m_iSceneFilterID);
}

void VyoGraphicsScene::pauseScene(bool pause)
{
    m_bScenePaused = pause;
    const bool animated = SettingsDataManager::Instance()->getSceneAni() == 1;
    const MergeType kind = pause && animated ? PAUSE_WITH_LAST_FRAME : NO_MERGE;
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
    emit sig_currentFPSorResolutionChanged(iFps, iWidth, iHeight);
}

void VyoGraphicsScene::startRefreshTimer()
{
    const int fps = m_iFps;
    if (fps == 0)
        return;
    restartEndedRefreshThread();
    m_refreshStartTime = wallClockMs();
    {
        QMutexLocker lock(&m_tickMutex);
        m_bTicksEnabled = true;
    }
    emit sig_startRefreshTimer(1000 / fps);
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
    {
        QMutexLocker lock(&m_tickMutex);
        m_bTicksEnabled = false;
    }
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
    update();
    const QList<vyoGraphicsRectItem *> channelItems = channelItemsOf(items(Qt::DescendingOrder));
    for (vyoGraphicsRectItem *item : channelItems)
        item->startSourceCapture();
}

void VyoGraphicsScene::stopAllSourceCaptures()
{
    stopRefreshTimer();
    const QList<vyoGraphicsRectItem *> channelItems = channelItemsOf(items(Qt::DescendingOrder));
    for (vyoGraphicsRectItem *item : channelItems)
        item->stopSourceCapture(false);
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
    const QList<vyoGraphicsRectItem *> channelItems = channelItemsOf(items(Qt::DescendingOrder));
    for (vyoGraphicsRectItem *item : channelItems)
        item->stopMediaWhenSwitchScene(bSwitchingAway);
}

void VyoGraphicsScene::resetSceneRect(QRect rect)
{
    setSceneRect(QRectF(rect));
}

QList<vyoGraphicsRectItem *> VyoGraphicsScene::channelItemsOf(const QList<QGraphicsItem *> &items)
{
    QList<vyoGraphicsRectItem *> channelItems;
    for (QGraphicsItem *item : items)
        if (item && item->type() == vyoGraphicsRectItem::Type)
            channelItems << static_cast<vyoGraphicsRectItem *>(item);
    return channelItems;
}

vyoGraphicsRectItem *VyoGraphicsScene::findChannelItemById(const QString &channelId) const
{
    const QList<vyoGraphicsRectItem *> channelItems = channelItemsOf(items(Qt::DescendingOrder));
    for (vyoGraphicsRectItem *item : channelItems)
        if (item->getChannelID() == channelId)
            return item;
    return nullptr;
}

vyoGraphicsRectItem *VyoGraphicsScene::findChannelItemByIndex(int index) const
{
    const QList<vyoGraphicsRectItem *> channelItems = channelItemsOf(items(Qt::DescendingOrder));
    for (vyoGraphicsRectItem *item : channelItems)
        if (item->getChannelOrder() == index)
            return item;
    return nullptr;
}

vyoGraphicsRectItem *VyoGraphicsScene::findChannelItemByFilterId(int channelFilterId) const
{
    const QList<vyoGraphicsRectItem *> channelItems = channelItemsOf(items(Qt::DescendingOrder));
    for (vyoGraphicsRectItem *item : channelItems)
        if (item->getChannelFilterID() == channelFilterId)
            return item;
    return nullptr;
}

void VyoGraphicsScene::refreshCurrentChannelIds()
{
    m_iCurChannelIndex = m_pCurRectItem ? m_pCurRectItem->getChannelOrder() : -1;
    m_iCurChannelFilterID = m_pCurRectItem ? m_pCurRectItem->getChannelFilterID() : -1;
}

void VyoGraphicsScene::appendChannelItem(vyoGraphicsRectItem *item)
{
    if (!item || m_listChannelItem.contains(item))
        return;
    m_listChannelItem.append(item);
    publishChannelItems();
}

void VyoGraphicsScene::removeChannelItem(vyoGraphicsRectItem *item)
{
    if (m_listChannelItem.removeAll(item) == 0)
        return;
    publishChannelItems();
}

// Waits for a walk in progress, so the old copy is no longer read once this returns.
void VyoGraphicsScene::publishChannelItems()
{
    QWriteLocker lock(&m_itemListLock);
    m_tickItems = m_listChannelItem;
}

QThread *VyoGraphicsScene::refreshThread() const
{
    return m_pRefreshThread;
}

QThread *VyoGraphicsScene::virtualCamThread() const
{
    return m_pVirtualCamThread;
}

void VyoGraphicsScene::onRefreshTick()
{
    QMutexLocker lock(&m_tickMutex);
    if (!m_bTicksEnabled)
        return;
    slot_getImageFromVideoSource();
    slot_toGenerateNewMergeImg();
}

void VyoGraphicsScene::slot_getImageFromVideoSource()
{
    if (m_iSceneFilterID == -1)
        return;
    const qint64 now = wallClockMs();
    const int elapsed = int(now - m_refreshStartTime);
    const int threshold = m_iFps == 15 ? 20 : 10;
    if (elapsed < 0) {
        qInfo() << elapsed << "ms";
        m_refreshStartTime = now;
        return;
    }
    if (elapsed < threshold)
        return;
    m_refreshStartTime = now;
    {
        QReadLocker lock(&m_itemListLock);
        for (vyoGraphicsRectItem *item : qAsConst(m_tickItems))
            if (item && item->isSourceLoaded() && item->isVisible())
                item->sendSingleImage();
    }
    emit sig_sendPainterImage();
}

void VyoGraphicsScene::slot_toGenerateNewMergeImg()
{
    if (views().isEmpty())
        return;
    int width = m_iWidth;
    int height = m_iHeight;
    QColor background = m_backgroundColor;
    const QImage picture = redrawSceneWithData({}, width, height, background, false, false);
    emit sig_toShowMergeImage(picture);
}

QImage VyoGraphicsScene::redrawSceneWithData(const QList<_channel_merge_param> &layers, int &width, int &height,
                                             QColor &background, bool, bool)
{
    QImage merged;
    const int sceneId = m_iSceneFilterID;
    if (sceneId == -1)
        return merged;
    QImage drawingLayer;
    emit sig_getPainterImage(drawingLayer);
    OpenglImageManager *engine = OpenglImageManager::instance();
    if (m_bViewPortrait)
        engine->mergeImages(sceneId, layers, height, width, background, drawingLayer, QImage());
    else
        engine->mergeImages(sceneId, layers, width, height, background, drawingLayer, QImage());
    if (!engine->getMergeImg(sceneId, merged))
        qDebug("OpenglImageManager::getMergeImg return false");
    if (merged.isNull())
        qDebug("OpenglImageManager::getMergeImg image is null");
    return merged;
}

void VyoGraphicsScene::slot_toShowMergeImg(QImage image)
{
    m_imgLastMerged = image;
    if (m_bVirtualCamOutput)
        emit sig_virtualCamOutput(image, m_iWidth, m_iHeight, m_iFps, m_iSceneFilterID);
    if (!m_bSceneThumbDirty)
        return;
    if (m_iSceneThumbCountdown > 0) {
        --m_iSceneThumbCountdown;
        return;
    }
    m_bSceneThumbDirty = false;
    QImage thumbnail = image;
    emit sig_updateSceneThumbnail(thumbnail);
}

void VyoGraphicsScene::slot_updateSceneThumbnailFlagChanged()
{
    m_bSceneThumbDirty = true;
    m_iSceneThumbCountdown = kSceneThumbFrames;
}

void VyoGraphicsScene::slot_toTipAutorityForVirtualCam()
{
    emit BridgeConnector::getInstance()->signalTipAutorifyForVirtualCam();
}

void VyoGraphicsScene::slot_currentFPSorResolutionChanged(int iFps, int iWidth, int iHeight)
{
    qInfo() << "scene" << m_strSceneID << "output" << iWidth << "x" << iHeight << "at" << iFps << "fps";
    if (!m_bScenePaused)
        startRefreshTimer();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    OpenglImageManager::instance()->initImageParam(m_iSceneFilterID, settings->isChannelTexShare(),
                                                   settings->getGpuModeType(), m_iFps, settings->isYuvTexShare(),
                                                   false);
}

void VyoGraphicsScene::slot_switchMainCameraState(bool bOpen)
{
    qInfo() << "AAAAAA--slot_switchMainCameraState:" << bOpen;
}

// The thread keeps running; only the pictures stop, for good.
void VyoGraphicsScene::onStopVirtualCamThread()
{
    if (m_pVirtualCamThread && m_pVirtualCamThread->isRunning())
        m_bVirtualCamOutput = false;
}

} // namespace OcuviGraphics
