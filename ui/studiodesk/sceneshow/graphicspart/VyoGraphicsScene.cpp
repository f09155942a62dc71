#include "VyoGraphicsScene.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/CanvasEngine.h"
#include "studiodesk/sceneshow/graphicspart/CanvasItemLayout.h"
#include "studiodesk/sceneshow/graphicspart/CanvasItemLookup.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickSnapshot.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickWorker.h"
#include "studiodesk/sceneshow/graphicspart/CanvasWatermark.h"
#include "studiodesk/sceneshow/graphicspart/scene/VyoGraphicsScenePrivate.h"
#include "vyoimage/OpenglImageManager.h"
#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "SettingsDataManager.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"
#include "vyoimage/VyoImageRenderLog.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsBenchmarkLineItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"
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
    , d(std::make_unique<VyoGraphicsScenePrivate>(this, std::move(engine)))
{
    publishTickState();
    d->connectParts();
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalSwitchMainCameraState, this, &VyoGraphicsScene::slot_switchMainCameraState);
    d->connectHub(hub);
}

VyoGraphicsScene::~VyoGraphicsScene()
{
    stopRefreshTimer();
    releaseScene();
    // The base deletes the items after this canvas's members are gone.
    for (vyoGraphicsRectItem *item : channelItemsOf(items()))
        item->disconnect(this);
    d->m_threads.end();
}

void VyoGraphicsScene::initScene(const QString &sceneId)
{
    qInfo("begin init scene");
    if (d->m_iSceneFilterID != -1) {
        qWarning() << "initScene: the canvas is already engine scene" << d->m_iSceneFilterID << "; scene" << sceneId
                   << "ignored";
        return;
    }
    createShowPixmapItem();
    d->m_strSceneID = sceneId;
    d->m_iSceneFilterID = OpenglImageManager::instance()->genSceneFilters();
    d->m_channelLook.setScene(d->m_strSceneID, d->m_iSceneFilterID);
    applyEngineParams(SettingsDataManager::Instance()->isDigitalHumanApply());
    publishTickState();
    emit BridgeConnector::getInstance()->signalSetCurSDKSceneID(d->m_iSceneFilterID);
}

void VyoGraphicsScene::createShowPixmapItem()
{
    if (d->m_pShowPixmapItem)
        return;
    qDebug("do qtav opengl render");
    d->m_pShowPixmapItem = new OpenglPixmapItem(sceneRect().toRect(), this);
    d->m_pShowPixmapItem->setBackgroundColor(d->m_backgroundColor);
    addItem(d->m_pShowPixmapItem);
    update();
}

void VyoGraphicsScene::applyEngineParams(bool digitalHuman)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    OpenglImageManager::instance()->initImageParam(d->m_iSceneFilterID, settings->isChannelTexShare(),
                                                   settings->getGpuModeType(), d->m_iFps, settings->isYuvTexShare(),
                                                   digitalHuman);
}

void VyoGraphicsScene::pauseScene(bool pause)
{
    d->m_bScenePaused = pause;
    const bool animated = SettingsDataManager::Instance()->getSceneAni() == 1;
    applyEnginePause(pause, pause && animated ? PAUSE_WITH_LAST_FRAME : NO_MERGE);
    for (vyoGraphicsRectItem *item : channelItems())
        item->setScenePaused(pause);
}

void VyoGraphicsScene::applyEnginePause(bool pause, MergeType kind)
{
    OpenglImageManager::instance()->pauseScene(d->m_iSceneFilterID, pause, kind);
}

void VyoGraphicsScene::updateFpsAndResolution(int iWidth, int iHeight, int iFps)
{
    if (iWidth <= 0 || iHeight <= 0 || iFps <= 0) {
        qWarning("updateFpsAndResolution: %dx%d at %d fps refused; the output stays as it is", iWidth, iHeight, iFps);
        return;
    }
    if (iWidth == d->m_iWidth && iHeight == d->m_iHeight && iFps == d->m_iFps)
        return;
    d->m_iWidth = iWidth;
    d->m_iHeight = iHeight;
    d->m_iFps = iFps;
    d->resizeSubtitle();
    publishTickState();
    emit sig_currentFPSorResolutionChanged(iFps, iWidth, iHeight);
}

void VyoGraphicsScene::startRefreshTimer()
{
    const int fps = d->m_iFps;
    if (fps == 0)
        return;
    restartEndedRefreshThread();
    publishTickState();
    d->m_tickExchange.openGate();
    emit sig_startRefreshTimer(fps);
}

void VyoGraphicsScene::restartEndedRefreshThread()
{
    if (!d->m_threads.hasEnded())
        return;
    d->m_threads.restart(makeTickWorker());
    qInfo() << "refresh thread of scene" << d->m_strSceneID << "started again";
}

void VyoGraphicsScene::stopRefreshTimer()
{
    if (QThread::currentThread() == d->m_threads.refreshThread()) {
        qWarning("stopRefreshTimer: called on the refresh thread itself; ignored");
        return;
    }
    d->m_tickExchange.closeGate();
    emit sig_stopRefreshTimer();
}

void VyoGraphicsScene::startAllSourceCaptures()
{
    if (d->m_pShowPixmapItem)
        d->m_pShowPixmapItem->setBackgroundColor(d->m_backgroundColor);
    update();
    for (vyoGraphicsRectItem *item : channelItems())
        item->startSourceCapture();
}

void VyoGraphicsScene::stopAllSourceCaptures()
{
    stopRefreshTimer();
    for (vyoGraphicsRectItem *item : channelItems())
        item->stopSourceCapture(false);
    if (d->m_pShowPixmapItem)
        d->m_pShowPixmapItem->setBackgroundColor(d->m_backgroundColor);
    update();
}

void VyoGraphicsScene::startChannelCapture(int index)
{
    vyoGraphicsRectItem *current = d->m_roster.current();
    vyoGraphicsRectItem *item = current && index == d->m_roster.currentIndex() ? current : findChannelItemByIndex(index);
    if (item)
        item->startSourceCapture();
}

void VyoGraphicsScene::resetSceneRect(QRect rect)
{
    setSceneRect(QRectF(rect));
    if (d->m_pShowPixmapItem)
        d->m_pShowPixmapItem->setItemRect(rect);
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
        d->m_bViewPortrait = !d->m_bViewPortrait;
        const QSize frame = CanvasItemLayout::referenceFrame(d->m_bViewPortrait);
        CanvasItemLayout::turnItems(channelItems, oldViewRect, newSceneRect, d->m_bViewPortrait,
                                    [&](const vyoGraphicsRectItem *item) {
                                        const QRectF stored = CanvasItemLayout::clampedStoredRect(
                                            turnedRects.value(item->getChannelID()), frame);
                                        return mapReferenceRectToView(stored, d->m_bViewPortrait);
                                    });
        d->resizeSubtitle();
        markTickStateDirty();
    }
    if (vyoGraphicsBenchmarkLineItem *guide = d->m_pointer.guide())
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
    d->m_roster.refreshIds();
}

void VyoGraphicsScene::adjustChannelOrder(int from, int to)
{
    if (!CanvasItemLookup::moveOrder(channelItems(), from, to))
        return;
    if (vyoGraphicsRectItem *current = d->m_roster.current())
        d->m_roster.setCurrent(current, current->getChannelOrder());
    slot_updateSceneThumbnailFlagChanged();
}

void VyoGraphicsScene::deleteChannelItemById(const QString &channelId)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        d->deleteItem(item);
}

void VyoGraphicsScene::selectChannelItem(int index)
{
    if (index == d->m_roster.currentIndex())
        return;
    vyoGraphicsRectItem *item = findChannelItemByIndex(index);
    if (!item)
        return;
    d->unselectCurrentItem();
    item->setItemSelected(true);
    d->m_roster.makeCurrent(item);
}

void VyoGraphicsScene::slot_selectedChannelItemChangedByClickItem(int iIndex)
{
    vyoGraphicsRectItem *item = findChannelItemByIndex(iIndex);
    if (!item)
        return;
    if (iIndex != d->m_roster.currentIndex()) {
        if (d->m_roster.current() && d->m_roster.current() != item)
            d->m_roster.current()->setItemSelected(false);
        d->m_roster.makeCurrent(item);
    }
    emit BridgeConnector::getInstance()->signalChannelItemSelected2(d->m_strSceneID, item->getChannelID());
}

void VyoGraphicsScene::setChannelItemVisible(int index, bool visible, bool updateThumbnail)
{
    vyoGraphicsRectItem *item = itemAtIndex(index);
    if (item) {
        showItem(item, visible);
        if (item == d->m_roster.current() && visible)
            item->setItemSelected(true);
    }
    if (index >= 0 && index == d->m_roster.mainCameraIndex()) {
        emit BridgeConnector::getInstance()->signalMainCameraRestoreVisibleState(visible);
        // The camera stops only after the scene view has heard of the hide.
        if (!visible)
            QTimer::singleShot(kMainCameraSwitchDelayMs, this, [this] { slot_switchMainCameraState(false); });
    }
    if (updateThumbnail)
        slot_updateSceneThumbnailFlagChanged();
    if (item)
        OpenglImageManager::instance()->setChannelHide(d->m_iSceneFilterID, item->getChannelFilterID(), !visible);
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
    OpenglImageManager::instance()->setChannelHide(d->m_iSceneFilterID, item->getChannelFilterID(), !visible);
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
        d->clearItemSource(item);
    return item;
}

void VyoGraphicsScene::clearChannelItemSourceById(const QString &channelId)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        d->clearItemSource(item);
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
    if (d->m_iSceneFilterID == -1)
        return;
    OpenglImageManager::instance()->releaseScene(d->m_iSceneFilterID);
    d->m_iSceneFilterID = -1;
    d->m_pWatermark.reset();
    publishTickState();
}

void VyoGraphicsScene::createWatermarkItem()
{
    if (d->m_pWatermark || d->m_iSceneFilterID == -1)
        return;
    d->m_pWatermark = std::make_unique<CanvasWatermark>(
        d->m_iSceneFilterID, OpenglImageManager::instance()->genChannelFilters(d->m_iSceneFilterID, true));
    connect(SettingsDataManager::Instance(), &SettingsDataManager::sig_WatermarkChanged, this,
            &VyoGraphicsScene::markTickStateDirty, Qt::UniqueConnection);
    markTickStateDirty();
}

void VyoGraphicsScene::createSubtitleItem(const QString &text)
{
    if (!d->m_pSubtitleItem) {
        d->m_pSubtitleItem = new vyoGraphicsSubtitleItem;
        d->m_pSubtitleItem->setFilterIds(d->m_iSceneFilterID,
                                      OpenglImageManager::instance()->genChannelFilters(d->m_iSceneFilterID, true));
        d->resizeSubtitle();
        addItem(d->m_pSubtitleItem);
    }
    d->m_pSubtitleItem->setSubtitleText(text);
    publishTickState();
}

void VyoGraphicsScene::clearSubtitleItem()
{
    if (!d->m_pSubtitleItem)
        return;
    d->m_pSubtitleItem->clearSubtitle();
    publishTickState();
}

QRectF VyoGraphicsScene::visibleArea() const
{
    return CanvasItemLayout::visibleArea(views(), d->m_bViewPortrait);
}

QRectF VyoGraphicsScene::mapReferenceRectToView(const QRectF &rect, bool portrait) const
{
    return CanvasItemLayout::mapReferenceRect(rect, visibleArea(), portrait);
}

void VyoGraphicsScene::mapOutputRectToScene(QRect &out, const QRectF &rect) const
{
    if (rect.isNull() || d->m_iWidth == 0 || d->m_iHeight == 0)
        return;
    out = CanvasItemLayout::mapReferenceRectToPixels(rect, visibleArea(), d->m_bViewPortrait);
}

void VyoGraphicsScene::appendChannelItem(vyoGraphicsRectItem *item)
{
    if (!d->m_roster.add(item))
        return;
    connect(item, &vyoGraphicsRectItem::sig_tickStateChanged, this, &VyoGraphicsScene::markTickStateDirty,
            Qt::UniqueConnection);
    markTickStateDirty();
}

void VyoGraphicsScene::removeChannelItem(vyoGraphicsRectItem *item)
{
    if (!d->m_roster.remove(item))
        return;
    markTickStateDirty();
}

// Changes come in bursts (a drag, a reorder); one snapshot on the next
// event-loop turn covers them all.
void VyoGraphicsScene::markTickStateDirty()
{
    if (d->m_bTickStateDirty)
        return;
    d->m_bTickStateDirty = true;
    QMetaObject::invokeMethod(this, &VyoGraphicsScene::publishTickState, Qt::QueuedConnection);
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
    return d->m_engine->mergeAndFetch(
        output, layers, [this](QImage &drawingLayer) { emit sig_getPainterImage(drawingLayer); }, this);
}

void VyoGraphicsScene::slot_toShowMergeImg(QImage image)
{
    const OcuviRenderLog::Scope trace("preview.guiReceive", this, d->m_iSceneFilterID, -1);
    trace.image("received", image);
    d->m_imgLastMerged = image;
    if (d->m_pShowPixmapItem)
        d->m_pShowPixmapItem->submitImage(image);
    if (!d->m_sceneThumbnail.takesPicture(image))
        return;
    QImage thumbnail = image;
    emit sig_updateSceneThumbnail(thumbnail);
}

void VyoGraphicsScene::refreshTheShowPixmapImage()
{
    if (d->m_bTickStateDirty)
        publishTickState();
    if (d->m_tickState->viewCount == 0)
        return;
    CanvasTickSnapshot::requestThumbnails(*d->m_tickState);
    int width = d->m_iWidth;
    int height = d->m_iHeight;
    QColor background = d->m_backgroundColor;
    const QImage picture = redrawSceneWithData(d->m_tickState->mergeLayers(), width, height, background, false, false);
    if (d->m_pShowPixmapItem)
        d->m_pShowPixmapItem->submitImage(picture);
    sendToVirtualCam(picture, currentOutput());
    d->m_imgLastMerged = picture;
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
    qInfo() << "scene" << d->m_strSceneID << "output" << iWidth << "x" << iHeight << "at" << iFps << "fps";
    for (vyoGraphicsRectItem *item : channelItems())
        item->setOutputFormat(iFps, iWidth, iHeight, false);
    if (!d->m_bScenePaused)
        startRefreshTimer();
    // Unlike initScene: channels made from now on go without the digital human.
    applyEngineParams(false);
}

void VyoGraphicsScene::slot_switchMainCameraState(bool bOpen)
{
    qInfo() << "AAAAAA--slot_switchMainCameraState:" << bOpen;
}

void VyoGraphicsScene::slot_HighlightChannel(QString channelId, bool bHighlight)
{
    d->highlightChannel(channelId, bHighlight);
}

void VyoGraphicsScene::slot_resetCameraSettings(QString sceneId, QString channelId, QString sourceId)
{
    d->resetCameraLook(sceneId, channelId, sourceId);
}

void VyoGraphicsScene::slot_resetMainCameraSettings(QString sceneID, QString strCurCMR)
{
    d->resetMainCameraLook(sceneID, strCurCMR);
}

void VyoGraphicsScene::slot_removeCameraSettingsV3D(QString sceneId, QString channelId, QString sourceId)
{
    d->removeAvatar(sceneId, channelId, sourceId);
}

void VyoGraphicsScene::slot_restoreCameraV3DSet(QString sceneId, QString, QString sourceId)
{
    d->restoreAvatar(sceneId, sourceId);
}

void VyoGraphicsScene::slot_pauseCameraV3DSet(QString sceneId, QString channelId, QString)
{
    d->pauseAvatar(sceneId, channelId);
}

void VyoGraphicsScene::slot_notifyPageReset(QString sceneId, QString channelId, QString sourceId, int iPageIndex)
{
    d->resetDocumentPage(sceneId, channelId, sourceId, iPageIndex);
}

void VyoGraphicsScene::reapplyAllCameraV3DSets()
{
    for (vyoGraphicsRectItem *item : channelItems())
        item->reapplyCameraV3DSet();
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
        d->m_channelLook.setDynamicSticker(channel, channel.item->getChannelID(), channel.item->getSourceID(), path);
}

vyoGraphicsRectItem *VyoGraphicsScene::restoreCameraChannelSet(const int &index, const CameraSettings &settings)
{
    const CanvasChannelLook::Channel channel = lookChannelAt(index);
    d->m_channelLook.restoreCameraSettings(channel, settings, channel.item && channel.item == d->m_roster.mainCamera());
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
void VyoGraphicsScene::changeChannelCamera(int index, QString filePath, int sourceType, QString sourceId,
                                           QString previousPagePath, QString nextPagePath)
{
    if (vyoGraphicsRectItem *item = itemAtIndex(index))
        item->setItemSource(index, filePath, sourceType, sourceId, previousPagePath, nextPagePath);
}

void VyoGraphicsScene::switchChannelSource(int index, QString filePath, int page, QString sourceId)
{
    if (vyoGraphicsRectItem *item = itemAtIndex(index))
        item->switchItemSource(filePath, page, sourceId, 0);
}

void VyoGraphicsScene::switchChannelSourceById(QString channelId, QString filePath, int page, QString sourceId,
                                               int moveDirection)
{
    if (channelId.isEmpty())
        return;
    if (vyoGraphicsRectItem *item = findChannelItemById(channelId))
        item->switchItemSource(filePath, page, sourceId, moveDirection);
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
        item->switchItemSourceWithAnimation(filePath, sourceType, sourceId, moveDirection, previousPagePath, nextPagePath);
}

CanvasTickWorker *VyoGraphicsScene::makeTickWorker()
{
    return d->makeTickWorker();
}

void VyoGraphicsScene::publishTickState()
{
    d->publish();
}

CanvasOutput VyoGraphicsScene::currentOutput() const
{
    return d->output();
}

void VyoGraphicsScene::resizeSubtitleItem()
{
    d->resizeSubtitle();
}

OpenglPixmapItem *VyoGraphicsScene::showPixmapItem() const
{
    return d->m_pShowPixmapItem;
}

void VyoGraphicsScene::getCurrentImage(QImage &image) const
{
    image = d->m_imgLastMerged.copy();
}

void VyoGraphicsScene::keepRefreshThreadOnStop(bool bKeep)
{
    d->m_threads.keepOnStop(bKeep);
}

QThread *VyoGraphicsScene::refreshThread() const
{
    return d->m_threads.refreshThread();
}

QThread *VyoGraphicsScene::virtualCamThread() const
{
    return d->m_threads.virtualCamThread();
}

void VyoGraphicsScene::sendToVirtualCam(const QImage &picture, const CanvasOutput &output)
{
    if (d->m_bVirtualCamOutput)
        emit sig_virtualCamOutput(picture, output.width, output.height, output.fps, output.sceneFilterId);
}

vyoGraphicsRectItem *VyoGraphicsScene::itemAtIndex(int index) const
{
    return d->m_roster.atIndex(index, channelItems());
}

CanvasChannelLook::Channel VyoGraphicsScene::lookChannelAt(int index) const
{
    return d->m_roster.lookAt(index, channelItems());
}

CanvasChannelLook::Channel VyoGraphicsScene::lookChannelShowing(const QString &channelId,
                                                                const QString &sourceId) const
{
    return CanvasItemRoster::lookShowing(channelItems(), channelId, sourceId);
}

void VyoGraphicsScene::partitionItemsAtPoint(const QList<QGraphicsItem *> &items, const QPointF &point,
                                             QList<vyoGraphicsRectItem *> &hits,
                                             QList<vyoGraphicsRectItem *> &misses) const
{
    CanvasItemLookup::partitionAtPoint(items, point, d->m_roster.current(), hits, misses);
}

int VyoGraphicsScene::getSceneFilterID() const
{
    return d->m_iSceneFilterID;
}

int VyoGraphicsScene::getCurChannelIndex() const
{
    return d->m_roster.currentIndex();
}

void VyoGraphicsScene::addChannelItem(int index, int channelType)
{
    d->createEmptyChannelItem(index, channelType, QString(), false);
}

void VyoGraphicsScene::addChannelItemById(const QString &channelId, int channelType)
{
    d->createEmptyChannelItem(0, channelType, channelId, true);
}

void VyoGraphicsScene::insertChannelItem(int index, int channelType, const QString &channelId)
{
    d->createEmptyChannelItem(index, channelType, channelId, true);
}

void VyoGraphicsScene::restoreOneChannelItem(int index, QRect rect, double animationSpan, int animationType,
                                             int channelType, bool insert)
{
    d->restoreStoredChannel(index, rect, animationSpan, animationType, channelType, insert);
}

void VyoGraphicsScene::restoreOneChannelItem_new(int index, const QRectF &rect, double animationSpan,
                                                 int animationType, int channelType, const QString &channelId,
                                                 const QRectF &turned)
{
    d->restoreScenarioChannel(index, rect, animationSpan, animationType, channelType, channelId, turned);
}

void VyoGraphicsScene::deleteChannelItem(int index)
{
    if (vyoGraphicsRectItem *item = findChannelItemByIndex(index))
        d->deleteItem(item);
}

vyoGraphicsSubtitleItem *VyoGraphicsScene::subtitleItem() const
{
    return d->m_pSubtitleItem;
}

vyoGraphicsBenchmarkLineItem *VyoGraphicsScene::benchmarkLines() const
{
    return d->m_pointer.guide();
}

void VyoGraphicsScene::repositionCurItemByBenchmark(bool vCenter, bool hCenter, bool resize, int anchor)
{
    d->m_pointer.reposition(d->m_roster.current(), vCenter, hCenter, resize, anchor);
}

int VyoGraphicsScene::hoveredChannelIndex() const
{
    return d->m_iHoveredChannelIndex;
}

void VyoGraphicsScene::slot_currentMouseHoverChannelIndex(int index)
{
    d->m_iHoveredChannelIndex = index;
}

void VyoGraphicsScene::addStaticSticker(const QString &sceneIdText, const QString &stickerId,
                                        const QString &imagePath, bool restoring, QRect rect, const QString &rotate)
{
    d->m_stickers.addStaticSticker({QSize(d->m_iWidth, d->m_iHeight), d->m_bViewPortrait, d->m_iSceneFilterID},
                                   sceneIdText, stickerId, imagePath, restoring, rect, rotate);
}

const CanvasStickers &VyoGraphicsScene::stickers() const
{
    return d->m_stickers;
}

QList<StaticStickerInfo> VyoGraphicsScene::staticStickerInfos() const
{
    return d->m_stickers.infos(d->m_bViewPortrait);
}

void VyoGraphicsScene::slot_refreshStickerImages()
{
    d->m_stickers.refreshStickerImages();
}

void VyoGraphicsScene::slot_updateSceneThumbnailFlagChanged()
{
    d->m_sceneThumbnail.markDue();
}

void VyoGraphicsScene::setChannelDynamicStickerById(const QString &channelId, const QString &sourceId,
                                                    const QString &path)
{
    d->m_channelLook.setDynamicSticker(lookChannelShowing(channelId, sourceId), channelId, sourceId, path);
}

void VyoGraphicsScene::setChannelGrinding(int index, int level)
{
    d->m_channelLook.setBeautyLevel(lookChannelAt(index), SKIN_SMOOTHING_FILTER, level);
}

void VyoGraphicsScene::setChannelGrindingById(const QString &channelId, const QString &sourceId, int level)
{
    d->m_channelLook.setBeautyLevel(lookChannelShowing(channelId, sourceId), SKIN_SMOOTHING_FILTER, level);
}

void VyoGraphicsScene::setChannelLipstick(int index, int level)
{
    d->m_channelLook.setBeautyLevel(lookChannelAt(index), RED_LIPS_FILTER, level);
}

void VyoGraphicsScene::setChannelLipstickById(const QString &channelId, const QString &sourceId, int level)
{
    d->m_channelLook.setBeautyLevel(lookChannelShowing(channelId, sourceId), RED_LIPS_FILTER, level);
}

void VyoGraphicsScene::setChannelThinFace(int index, int level)
{
    d->m_channelLook.setBeautyLevel(lookChannelAt(index), SLIM_FACE_FILTER, level);
}

void VyoGraphicsScene::setChannelThinFaceById(const QString &channelId, const QString &sourceId, int level)
{
    d->m_channelLook.setBeautyLevel(lookChannelShowing(channelId, sourceId), SLIM_FACE_FILTER, level);
}

void VyoGraphicsScene::setChannelWhiten(int index, int level)
{
    d->m_channelLook.setBeautyLevel(lookChannelAt(index), WHITENING_FILTER, level);
}

void VyoGraphicsScene::setChannelWhitenById(const QString &channelId, const QString &sourceId, int level)
{
    d->m_channelLook.setBeautyLevel(lookChannelShowing(channelId, sourceId), WHITENING_FILTER, level);
}

void VyoGraphicsScene::setChannelVirtualBackground(int index, const QString &background, bool greenScreen)
{
    d->m_channelLook.setVirtualBackground(lookChannelAt(index), background, greenScreen);
}

void VyoGraphicsScene::adjustChannelVirtualBackImageByID(const QString &channelId, const QString &sourceId,
                                                         const QString &background, bool isGreenScreen,
                                                         int similarity, int smoothness, int colorreduce)
{
    d->m_channelLook.adjustVirtualBackground(lookChannelShowing(channelId, sourceId), background, isGreenScreen,
                                             similarity, smoothness, colorreduce);
}

// Stickers lie over every area: a press on one is the sticker's, on an
// area's frame too, and so is the drag it starts.
void VyoGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && d->m_stickers.takesPressAt(event->scenePos())) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    if (d->m_pointer.press(*event, d->m_roster.current()).toBase)
        QGraphicsScene::mousePressEvent(event);
}

bool VyoGraphicsScene::stickerHoldsPointer() const
{
    return CanvasItemLookup::isSticker(mouseGrabberItem());
}

void VyoGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (stickerHoldsPointer()) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    vyoGraphicsRectItem *current = d->m_roster.current();
    const CanvasPointerRouter::Outcome outcome = d->m_pointer.move(*event, channelItems(), current);
    if (outcome.currentChanged) {
        d->m_roster.setCurrentItem(current);
        refreshCurrentChannelIds();
    }
    if (outcome.toBase)
        QGraphicsScene::mouseMoveEvent(event);
}

void VyoGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (stickerHoldsPointer()) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    if (d->m_pointer.release(*event, d->m_roster.current()).toBase)
        QGraphicsScene::mouseReleaseEvent(event);
}

void VyoGraphicsScene::createBenchmarkLines()
{
    if (d->m_pointer.guide())
        return;
    auto *guide = new vyoGraphicsBenchmarkLineItem(visibleArea());
    addItem(guide);
    update();
    guide->hide();
    d->m_pointer.setGuide(guide);
}

void VyoGraphicsScene::clearItemsHover()
{
    for (vyoGraphicsRectItem *item : channelItems())
        item->clearItemActive();
    clearSelection();
    d->m_roster.clearIds();
}

} // namespace OcuviGraphics
