#include "vyoGraphicsRectItem.h"

#include "BridgeConnector.h"
#include "capture/CCameraType.h"
#include "capture/CFileBase.h"
#include "capture/CMediaType.h"
#include "capture/CPptType.h"
#include "capture/CSSCaptureType.h"
#include "capture/QtAVBackPlayer.h"
#include "ChannelSourceFactory.h"
#include "ChannelType.h"
#include "EpisodeInfoManager.h"
#include "share/shareSourceDataManager.h"
#include "ItemAssistWorker.h"
#include "vyoimage/OpenglImageManager.h"
#include "SettingsDataManager.h"
#include "SourcePointMapper.h"
#include "SourceType.h"
#include "VideoSourceManager.h"
#include "renderlog/OcuviRenderLog.h"
#include "vyoimage/VyoImageRenderLog.h"
#include "channelmanager/customslideritem/CustomSliderItem.h"
#include "CustomSpeedMenuItem.h"
#include "CustomVolumeBarItem.h"
#include "manageAnimateThread.h"
#include "msgTransManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QThread>

#include <cmath>

namespace {

const int kMainCameraChannel = ChannelItemState::kMainCameraChannel;

} // namespace

vyoGraphicsRectItem::vyoGraphicsRectItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_viewRects(rect)
{
    m_frame.placeAnchors();
    m_frame.setBounds(m_frame.layOut());
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    connectSourceSwitch();
    createAssistThread();
    connectHelpers();
    const QString language = SettingsDataManager::Instance()->getLanguage();
    m_state.chineseInterface = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    m_state.portrait = SettingsDataManager::Instance()->isViewPortrait();
    createInItemControls();
    connectMediaFace();
    connectPageTurn();
    // The timer is the item's own, so it cannot outlive it.
    QObject::connect(&m_autoRecord.readinessTimer(), &QTimer::timeout, [this] {
        checkChannelStateReady();
    });
}

// The threads end before any member goes; the members then go in reverse
// order, so the source objects are released last.
vyoGraphicsRectItem::~vyoGraphicsRectItem()
{
    m_switch.endAnimation();
    m_pAssistThread->quit();
    m_pAssistThread->wait();
    delete m_pAssistThread;
    m_pAssistThread = nullptr;
}

void vyoGraphicsRectItem::connectSourceSwitch()
{
    // The clock is handed the outgoing source when it starts.
    QObject::connect(this, &vyoGraphicsRectItem::sig_startSwitchAnimate, &m_switch,
                     [this](int duration) { m_switch.animate(duration, currentSource()); });
    QObject::connect(this, &vyoGraphicsRectItem::sig_needToForceStopAnimation, &m_switch,
                     &ChannelSourceSwitch::stopAnimation);
    QObject::connect(&m_switch, &ChannelSourceSwitch::finished, this, &vyoGraphicsRectItem::slot_animationFinishedFunc);
    // Queued: the request that cut the transition short has returned before
    // the waiting one runs.
    QObject::connect(&m_switch, &ChannelSourceSwitch::cutShort, this, [this] { onForceStopAnimationFinished(); },
                     Qt::QueuedConnection);
}

void vyoGraphicsRectItem::createAssistThread()
{
    m_pAssistThread = new QThread;
    m_pAssistWorker = new ItemAssistWorker;
    m_pAssistWorker->moveToThread(m_pAssistThread);
    QObject::connect(m_pAssistThread, &QThread::finished, m_pAssistWorker, &QObject::deleteLater);
    QObject::connect(this, &vyoGraphicsRectItem::sig_notifyItemRectChanged, m_pAssistWorker,
                     &ItemAssistWorker::slot_notifyItemRectChanged);
    QObject::connect(m_pAssistWorker, &ItemAssistWorker::sig_notifyItemRectChanged, this,
                     &vyoGraphicsRectItem::slot_notifyItemRectChanged);
    m_pAssistThread->start(QThread::InheritPriority);
}

// The hub's requests reach the helpers through the hub link; these are what
// the helpers hand back to the item.
void vyoGraphicsRectItem::connectHelpers()
{
    using Item = vyoGraphicsRectItem;
    QObject::connect(this, &Item::sig_toSendThumbImg, this, &Item::slot_toSendThumbImg);
    QObject::connect(&m_toolBar, &ChannelToolBarActions::maximizeWanted, this, &Item::toggleMaximized);
    QObject::connect(&m_toolBar, &ChannelToolBarActions::mirrorClipWanted, this, &Item::slot_airplayClipBtnClicked);
    QObject::connect(&m_toolBar, &ChannelToolBarActions::repaintWanted, this, &Item::repaintCanvas);
    QObject::connect(&m_toolBar, &ChannelToolBarActions::boundsStale, this, &Item::updateBoundingRect);
    QObject::connect(&m_hubLink, &ChannelHubLink::stepAsked, this, &Item::turnToNextStep);
    QObject::connect(&m_hubLink, &ChannelHubLink::settingsViewShown, this,
                     [this](bool shown) { m_state.filters.setSettingsViewShown(shown); });
    QObject::connect(&m_cameraDevice, &ChannelCameraDevice::changeFinished, this, [this] {
        m_state.switchAnimationRunning = false;
        takeSourceSize(QSize(), false);
    });
    QObject::connect(&m_cameraDevice, &ChannelCameraDevice::stateChanged, this, &Item::sig_tickStateChanged);
    QObject::connect(&m_cameraDevice, &ChannelCameraDevice::found, this, &Item::startSourceCapture);
    QObject::connect(&m_cameraDevice, &ChannelCameraDevice::mainCameraLost, this, &Item::releaseMainCamera);
    QObject::connect(&m_cameraDevice, &ChannelCameraDevice::selectionWanted, this,
                     [this] { emit selectItemChanged(m_state.channelIndex); });
    QObject::connect(&m_shareWatch, &ChannelShareWatch::filterWindowsChanged, this, &Item::sig_updateShareFilterSource);
}

void vyoGraphicsRectItem::createInItemControls()
{
    m_controls.create(this);
    using Item = vyoGraphicsRectItem;
    CustomSliderItem *progress = m_controls.progressSlider();
    QObject::connect(progress, &CustomSliderItem::sliderPressed, this, &Item::slot_progressSliderPressed);
    QObject::connect(progress, &CustomSliderItem::sliderMoved, this, &Item::slot_progressSliderMoved);
    QObject::connect(progress, &CustomSliderItem::sliderReleased, this, &Item::slot_progressSliderReleased);
    QObject::connect(progress, &CustomSliderItem::signalClickValue, this, &Item::slot_progressSliderClickValue);
    CustomVolumeBarItem *volume = m_controls.volumeBar();
    QObject::connect(volume, &CustomVolumeBarItem::sliderPressed, this, &Item::slot_volumeSliderPressed);
    QObject::connect(volume, &CustomVolumeBarItem::sliderMoved, this, &Item::slot_volumeSliderMoved);
    QObject::connect(volume, &CustomVolumeBarItem::sliderReleased, this, &Item::slot_volumeSliderReleased);
    QObject::connect(volume, &CustomVolumeBarItem::signalClickValue, this, &Item::slot_volumeSliderClickValue);
    QObject::connect(m_controls.speedMenu(), &CustomSpeedMenuItem::valueChanged, this,
                     &Item::slot_speedSetValueChanged);
}

QPainterPath vyoGraphicsRectItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

// The frame, the anchors and the tool bar while hovered; the channel's
// picture comes from the engine.
void vyoGraphicsRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    m_frame.placeAnchors();
    m_frame.layOut();
    const ChannelItemPainter::Outcome outcome =
        m_painter.paint(painter, paintState(), m_frame.geometry(), m_frame.hover(), m_controlPictures, m_controls);
    if (outcome.tip == ChannelItemPainter::Tip::Unchanged)
        return;
    const bool show = outcome.tip == ChannelItemPainter::Tip::Show;
    const QPoint point = show ? mapToScene(QPointF(outcome.tipPoint)).toPoint() : QPoint(0, 0);
    emit BridgeConnector::getInstance()->signalShowAirplayClipTooltip(show, show && m_look.params().isAirplayClipOn(),
                                                                      show && isToolBarBelow(), point);
}

int vyoGraphicsRectItem::setHoverArea(int area)
{
    if (m_frame.hover().hover(area))
        update();
    return ChannelItemGeometry::cursorFor(area);
}

QRectF vyoGraphicsRectItem::getItemRect() const
{
    const QRectF rect = itemRect();
    return QRectF(rect.topLeft(), rect.bottomRight());
}

void vyoGraphicsRectItem::setChannelOrder(int index)
{
    m_state.channelIndex = index;
    setZValue(index <= 10 ? 10 - index : index);
}

void vyoGraphicsRectItem::setChannelType(int channelType)
{
    m_state.channelType = channelType;
    updateImageClipFlag(channelType);
}

// The tool bar's width follows the source kind.
void vyoGraphicsRectItem::setSourceKind(int kind)
{
    m_state.sourceKind = kind;
    updateBoundingRect();
    if (m_state.channelType == ChannelType::Background || m_state.channelType == kMainCameraChannel)
        return;
    const bool camera = kind == SourceType::LocalCamera || kind == SourceType::NetworkCamera;
    setChannelType(camera ? ChannelType::Camera : ChannelType::Content);
}

void vyoGraphicsRectItem::setChannelInfo(bool isDocument, int currentPage, int pageCount, int fileType,
                                         bool keepDocumentOffset)
{
    m_paging.setPages(isDocument, currentPage, pageCount);
    m_state.fileType = fileType;
    updateBoundingRect();
    if (!keepDocumentOffset) {
        m_paging.resetScrollOffset();
        return;
    }
    const QString name = BridgeConnector::getInstance()->getSourceTypeName(fileType);
    if (name != QLatin1String("Word") && name != QLatin1String("Epub") && name != QLatin1String("PDF"))
        m_paging.resetScrollOffset();
}

void vyoGraphicsRectItem::setAnimationSpan(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        qInfo() << "channel item: transition span ignored:" << seconds;
        return;
    }
    m_state.animationDuration = int(std::trunc(seconds * 1000));
}

void vyoGraphicsRectItem::setOutputFormat(int fps, int width, int height, bool silent)
{
    if (fps > 0)
        m_state.frameRate = fps;
    if (width > 0 && height > 0) {
        m_state.outputWidth = width;
        m_state.outputHeight = height;
    } else {
        qWarning() << "channel item: output size ignored:" << width << "x" << height;
    }
    markViewRectStale();
    if (!silent) {
        updateSourceOutputSize();
        m_look.redisplay(m_look.params().isAirplayClipOn() ? 1 : 0);
        announceRect(false);
    }
    if (m_state.sourceKind != SourceType::LocalCamera || m_cameraDevice.isMissing())
        return;
    if (auto *camera = qobject_cast<CCameraType *>(currentSource().data()))
        camera->changeResolutionFps(m_state.frameRate, m_state.outputWidth, m_state.outputHeight);
}

void vyoGraphicsRectItem::updatePortraitValue(bool portrait)
{
    qInfo() << "AAAAA---updatePortraitValue:" << portrait << "--m_bPortrait:" << m_state.portrait;
    m_state.portrait = portrait;
    emit sig_tickStateChanged();
}

void vyoGraphicsRectItem::setItemSelected(bool select)
{
    m_drag.setPressedByMouse(false);
    setSelected(select);
}

void vyoGraphicsRectItem::setItemVisible(bool visible)
{
    m_state.visible = visible;
    setVisible(visible);
}

void vyoGraphicsRectItem::setItemActive(bool active)
{
    if (m_state.active == active)
        return;
    m_state.active = active;
    updateBoundingRect();
}

void vyoGraphicsRectItem::clearItemActive()
{
    m_state.hovered = false;
    if (!m_state.active)
        return;
    m_state.active = false;
    updateBoundingRect();
}

void vyoGraphicsRectItem::setItemHovered(bool hovered)
{
    if (m_state.hovered == hovered)
        return;
    m_state.hovered = hovered;
    updateBoundingRect();
}

void vyoGraphicsRectItem::setSourceLoaded(bool loaded)
{
    m_state.sourceLoaded = loaded;
    emit sig_tickStateChanged();
}

void vyoGraphicsRectItem::setCurrentSource(const QSharedPointer<CFileBase> &source, int sourceKind,
                                           const QString &sourceId)
{
    m_sources.replace(source, false);
    m_state.sourceId = sourceId;
    setSourceKind(sourceKind);
    emit sig_tickStateChanged();
}

// While a transition runs nothing is released: the clear completes once the
// animation has stopped, since the transition thread still draws the sources.
void vyoGraphicsRectItem::clearChannelSources()
{
    m_look.dropMirrorClip();
    if (m_state.switchAnimationRunning) {
        m_state.waiting = {};
        if (m_state.clearRequested)
            return;
        m_state.clearRequested = true;
        emit sig_needToForceStopAnimation();
        return;
    }
    QSharedPointer<CFileBase> current = currentSource();
    if (current)
        current->stopCapture();
    removeAllCameraFilters();
    closeVideoOrAudioSource();
    qInfo() << "vyoGraphicsRectItem::clearChannelSources-- sharr_ptr usecount:" << (current ? 1 : 0);
    m_sources.clear();
    current.reset();
    m_state.sourceLoaded = false;
    m_state.sourceId.clear();
    m_state.sourceLocation.clear();
    m_state.slideShowSource = false;
    m_paging.clearPages();
    m_state.sourceKind = 0;
    m_state.fileType = 0;
    m_playback.setPlaying(false);
    updateBoundingRect();
    emit sig_tickStateChanged();
}

void vyoGraphicsRectItem::startSourceCapture()
{
    const QSharedPointer<CFileBase> source = currentSource();
    if (!source)
        return;
    if (ChannelSourceSlot::capturesWhile(m_state.sourceKind, m_state.visible, m_cameraDevice.isMissing()))
        source->startCapture();
    m_state.captureStopped = false;
}

void vyoGraphicsRectItem::stopSourceCapture(bool release)
{
    m_state.captureStopped = true;
    if (currentSource()) {
        if (!m_cameraDevice.isMissing())
            m_sources.stopCurrent();
        if (release) {
            m_sources.dropCurrent();
            emit sig_tickStateChanged();
        }
    }
    m_sources.stopIncoming();
}

void vyoGraphicsRectItem::onItemVisibleChanged(bool visible)
{
    if (m_state.sourceKind != SourceType::LocalCamera && m_state.sourceKind != SourceType::NetworkCamera)
        return;
    if (visible)
        startSourceCapture();
    else
        stopSourceCapture(false);
}

void vyoGraphicsRectItem::sendSingleImage()
{
    if (m_state.switchAnimationRunning)
        return;
    if (const QSharedPointer<CFileBase> source = currentSource())
        source->sendSingleImage();
}

void vyoGraphicsRectItem::slot_toSendThumbImg(QImage image)
{
    const OcuviRenderLog::Scope trace("thumbnail.dispatch", this, -1, -1);
    trace.image("received", image);
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (m_state.slideShowSource) {
        emit sig_updatePptSourceThumbnail(m_state.channelIndex, m_state.sourceId, image, m_state.slidePage);
        emit hub->signalUpdatePPTSourceThumbnail(m_state.sourceId, image, m_state.slidePage);
    } else {
        emit sig_updateSourceItemThumbnail(m_state.channelIndex, m_state.sourceId, image);
        emit hub->signalUpdateSourceThumbnail(m_state.sourceId, image);
    }
    if (m_thumbnails.sceneThumbnailFollows())
        emit sig_needUpdateSceneThumb();
}

CMediaType *vyoGraphicsRectItem::currentMedia() const
{
    return m_mediaFace.media();
}

void vyoGraphicsRectItem::connectMediaFace()
{
    using Item = vyoGraphicsRectItem;
    QObject::connect(&m_mediaFace, &ChannelMediaFace::positionChanged, this, &Item::sig_updateMediaPlaySliderValue);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::durationChanged, this, &Item::sig_updateMediaSourceDuration);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::mediaStopped, this, &Item::sig_notifyMedieSourceStopped);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::playStateChanged, this, &Item::sig_notifyPauseOrPlayByChannel);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::operated, this, &Item::sig_trackChannelSourceOperate);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::pictureResized, this, [this](QSize size) {
        m_state.sourceSize = size;
    });
}

QString vyoGraphicsRectItem::getAppDirPath()
{
    return QCoreApplication::applicationDirPath();
}

void vyoGraphicsRectItem::markViewRectStale()
{
    m_viewRects.markStale();
    emit sig_tickStateChanged();
}

QRectF vyoGraphicsRectItem::itemRect() const
{
    return m_viewRects.itemRect();
}

void vyoGraphicsRectItem::storeItemRect(const QRectF &rect)
{
    m_viewRects.setItemRect(rect);
    m_frame.placeAnchors();
    emit sig_tickStateChanged();
}

QRect vyoGraphicsRectItem::integerItemRect() const
{
    return itemRect().toRect();
}

// The clip and the channel size follow a new rectangle.
void vyoGraphicsRectItem::reapplyDisplay()
{
    m_look.redisplay(m_look.params().record().isClip);
}

void vyoGraphicsRectItem::resizeSlideShowToOutput()
{
    if (!m_state.slideShowSource || !m_state.sourceLoaded)
        return;
    if (const QSharedPointer<CPptType> slides = currentSource().dynamicCast<CPptType>())
        slides->resize(getSourceViewRect(false).size());
}

QSize vyoGraphicsRectItem::fitSizeKeepingAspect(int boundWidth, int boundHeight, int width, int height)
{
    return ChannelItemGeometry::fitSizeKeepingAspect(boundWidth, boundHeight, width, height);
}

// Changes of one event-loop turn (a drag's end and its snap) make one
// announcement: the assist thread's answer reads the rectangle of its time.
void vyoGraphicsRectItem::announceRect(bool updateThumbnail)
{
    if (m_drag.announce(updateThumbnail))
        emit sig_notifyItemRectChanged(updateThumbnail);
}

void vyoGraphicsRectItem::slot_notifyItemRectChanged(bool bUpdatethumb)
{
    bUpdatethumb = m_drag.settle(bUpdatethumb);
    QGraphicsScene *canvas = scene();
    if (!canvas || canvas->width() <= 0 || canvas->height() <= 0)
        return;
    const QRectF output = ChannelItemGeometry::toFixedOutput(itemRect(), canvas->sceneRect().size(), m_state.portrait);
    emit sig_ItemRectChanged(m_state.sceneId, m_state.channelIndex, output);
    if (bUpdatethumb)
        emit sig_needUpdateSceneThumb();
    const QString operation = m_drag.takeDragOperation();
    if (!operation.isEmpty())
        emit sig_trackChannelOperation(m_state.channelIndex, m_state.channelType, operation);
    updateBoundingRect();
    update();
}

void vyoGraphicsRectItem::slot_animationFinishedFunc()
{
    endTransition();
    runWaitingRequest();
    completeEmptyCurrentSceneChannelState();
    checkChannelStateReady();
}

void vyoGraphicsRectItem::onForceStopAnimationFinished()
{
    qInfo("AAAAA--sig_ForceStopAnimationFinished");
    m_autoRecord.setForcedStopFinishing(true);
    endTransition();
    runWaitingRequest();
    m_autoRecord.setForcedStopFinishing(false);
    completeEmptyCurrentSceneChannelState();
    checkChannelStateReady();
}

// The incoming source becomes current, unless a clear waits: then neither
// does. A run of the transition thread still stepping the pair ends first.
void vyoGraphicsRectItem::endTransition()
{
    if (!m_state.switchAnimationRunning)
        return;
    m_switch.waitForStep();
    m_state.switchAnimationRunning = false;
    const QSharedPointer<CFileBase> outgoing = currentSource();
    if (outgoing)
        outgoing->to(nullptr);
    ChannelSourceActivation::Opening adoption{m_sources.incoming(), m_switch.takeLaterSteps()};
    if (m_state.clearRequested) {
        m_state.clearRequested = false;
        clearChannelSources();
        return;
    }
    const QSharedPointer<CFileBase> incoming = m_sources.incoming();
    if (incoming)
        m_autoRecord.acceptAnimationTarget(autoRecordChannel(), incoming.data());
    m_sources.setIncoming({});
    if (!incoming) {
        emit sig_tickStateChanged();
        return;
    }
    // A waiting request has stored its own source in the members already.
    if (m_state.waiting.kind != ChannelItemState::WaitingSwitch::Nothing) {
        m_sources.replace(incoming, true);
        emit sig_tickStateChanged();
        return;
    }
    installSource(incoming, true);
    m_cameraDevice.setMissing(m_switch.isIncomingCameraMissing());
    m_shareWatch.setWindowLost(m_switch.isIncomingSharedWindowLost());
    carryOut(adoption);
    applyPendingMediaParams();
    updateSourceOutputSize();
}

void vyoGraphicsRectItem::runWaitingRequest()
{
    const ChannelItemState::WaitingSwitch waiting = std::exchange(m_state.waiting, {});
    if (waiting.kind == ChannelItemState::WaitingSwitch::Nothing)
        return;
    if (waiting.kind == ChannelItemState::WaitingSwitch::SlideShow) {
        activateSlideShow(waiting.slideShow, waiting.page);
        return;
    }
    switchToGroup(waiting.group);
    updateSourceOutputSize();
}

// A selection by a press tells the canvas; the item itself never leaves the origin.
QVariant vyoGraphicsRectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneHasChanged || change == ItemPositionHasChanged)
        m_viewRects.setCanvas(scene(), scenePos());
    if (change == ItemVisibleHasChanged || change == ItemZValueHasChanged || change == ItemSceneHasChanged)
        emit sig_tickStateChanged();
    if (change == ItemSelectedHasChanged) {
        const bool pressed = m_drag.isPressedByMouse();
        m_drag.setPressedByMouse(false);
        if (value.toBool() && pressed && isEditable() && m_state.channelType != kMainCameraChannel)
            emit selectItemChanged(m_state.channelIndex);
    } else if (change == ItemPositionChange && scene()) {
        markViewRectStale();
        const QPointF proposed = value.toPointF();
        const QRectF area(QPointF(0, 0), QSizeF(m_viewRects.canvasSize()));
        if (!area.contains(proposed))
            return QPointF(qBound(area.left(), proposed.x(), area.right()), qBound(area.top(), proposed.y(), area.bottom()));
    }
    return QGraphicsItem::itemChange(change, value);
}

void vyoGraphicsRectItem::updateBoundingRect()
{
    QRectF bounds;
    if (!m_frame.boundsChange(bounds))
        return;
    prepareGeometryChange();
    m_frame.setBounds(bounds);
}

bool vyoGraphicsRectItem::updateCursorShape(const QPointF &scenePoint)
{
    const int area = hitTestArea(scenePoint);
    setViewCursor(setHoverArea(area));
    return area != NoArea;
}

bool vyoGraphicsRectItem::isMediaKind() const
{
    return m_state.sourceKind == SourceType::Video || m_state.sourceKind == SourceType::Audio;
}

bool vyoGraphicsRectItem::isEditable() const
{
    return m_state.channelType != ChannelType::Background;
}

// Source activation: every source is built with the item's engine ids, so it
// hands its pictures to the engine itself; the item only drives it.

void vyoGraphicsRectItem::setItemSource(const int &channelIndex, QString source, int sourceType, QString sourceId,
                                        QString previousPage, QString nextPage)
{
    if (channelIndex != m_state.channelIndex)
        return;
    beginSourceChange(sourceType);
    m_paging.setNeighbourPictures(previousPage, nextPage);
    m_state.sourceId = sourceId;
    m_state.sourceLocation = source;
    m_thumbnails.waitFor(sourceType);
    const int group = ChannelSourceFactory::groupOf(sourceType);
    if (group == ChannelSourceFactory::Camera && source.isEmpty()) {
        qInfo() << "channel item: restore of a camera without a device ignored, channel" << m_state.channelIndex;
        return;
    }
    carryOut(ChannelSourceActivation::open(group, ChannelSourceActivation::Path::Restore, m_state));
    updateSourceOutputSize();
}

void vyoGraphicsRectItem::switchItemSourceWithAnimation(const QString &source, int sourceType, QString sourceId,
                                                        int moveDirection, QString previousPage, QString nextPage)
{
    if (!m_state.sourceId.isEmpty() && m_state.sourceId == sourceId && m_state.sourceLocation == source)
        return;
    // The video or audio left keeps its place for its next showing.
    saveAVProgressConfig();
    SettingsDataManager::Instance()->setCurVolumeForAV(0);
    m_paging.setNeighbourPictures(previousPage, nextPage);
    m_state.sourceLocation = source;
    m_state.sourceId = sourceId;
    m_state.moveDirection = moveDirection;
    m_thumbnails.restart();
    m_shareWatch.setWindowLost(false);
    m_controls.hideAll();
    closeVideoOrAudioSource();
    beginSourceChange(sourceType);
    const int group = ChannelSourceFactory::groupOf(sourceType);
    if (m_state.switchAnimationRunning) {
        m_state.clearRequested = false;
        m_state.waiting = {ChannelItemState::WaitingSwitch::Switch, group, QString(), 0};
        emit sig_needToForceStopAnimation();
    } else {
        switchToGroup(group);
    }
    updateSourceOutputSize();
}

void vyoGraphicsRectItem::switchToGroup(int group)
{
    using Route = ChannelSourceSwitch::Route;
    switch (m_switch.routeOf(group)) {
    case Route::OpenFirst:
        carryOut(ChannelSourceActivation::open(group, ChannelSourceActivation::Path::FirstSource, m_state));
        return;
    case Route::Transition:
        beginTransitionSwitch(group);
        return;
    case Route::ReopenCamera:
        switchCameraChannelSource();
        return;
    case Route::Restore:
        carryOut(ChannelSourceActivation::open(group, ChannelSourceActivation::Path::Restore, m_state));
        return;
    }
}

// The outgoing source draws each step with the incoming one; a kind the
// engine does not know is logged and the transition goes on.
void vyoGraphicsRectItem::beginTransitionSwitch(int group)
{
    const QSharedPointer<CFileBase> outgoing = currentSource();
    const bool camera = group == ChannelSourceFactory::Camera;
    if (camera)
        m_cameraDevice.announceNetworkCameraLeaving();
    const ChannelSourceActivation::Opening incoming = m_switch.openIncoming(group);
    carryOut(incoming);
    if (!incoming.source) {
        m_switch.takeLaterSteps();
        return;
    }
    if (!m_switch.pair(outgoing.data(), incoming.source.data())) {
        if (camera)
            outgoing->sendSingleImage();
        qInfo("vyoGraphicsRectItem::m_ptrFileBase->setAnimation() failed");
    }
    m_switch.setAnimateRect(getViewRect());
    beginSwitchAnimation(incoming.source);
}

void vyoGraphicsRectItem::switchItemSource(QString slideShow, int page, QString sourceId, int moveDirection)
{
    SettingsDataManager::Instance()->setCurVolumeForAV(0);
    m_controls.hideAll();
    closeVideoOrAudioSource();
    beginSourceChange(SourceType::SinglePageDocument);
    m_state.slideShowSource = true;
    m_state.sourceId = sourceId;
    m_thumbnails.restart();
    m_state.moveDirection = moveDirection;
    if (m_state.switchAnimationRunning) {
        m_state.clearRequested = false;
        m_state.waiting = {ChannelItemState::WaitingSwitch::SlideShow, -1, slideShow, page};
        emit sig_needToForceStopAnimation();
        return;
    }
    activateSlideShow(slideShow, page);
}

void vyoGraphicsRectItem::switchMainCameraState(QString sourceId, QString device)
{
    const ChannelCameraDevice::MainCameraMove move = m_cameraDevice.mainCameraMove(sourceId, device);
    if (move.release) {
        m_state.sourceLocation.clear();
        installSource({}, true);
        setMainCameraShown(false);
        return;
    }
    if (move.showFirst)
        setMainCameraShown(true);
    if (move.reopen) {
        m_state.sourceLocation = device;
        switchCameraChannelSource();
    }
    if (move.showAfter)
        setMainCameraShown(true);
}

// The old camera gets a moment to let its device go before the new one opens it.
void vyoGraphicsRectItem::switchCameraChannelSource()
{
    m_cameraDevice.setMissing(false);
    m_cameraDevice.announceNetworkCameraLeaving();
    if (const QSharedPointer<CFileBase> previous = currentSource()) {
        previous->stopCapture();
        installSource({}, false);
        QThread::msleep(100);
    }
    carryOut(ChannelSourceActivation::openCamera(ChannelSourceActivation::Path::FirstSource, m_state));
}

void vyoGraphicsRectItem::beginSourceChange(int sourceType)
{
    setSourceKind(sourceType);
    m_state.slideShowSource = false;
    m_cameraDevice.setMissing(false);
    m_cameraDevice.resetWebCamera();
    m_playback.resetApplied();
}

void vyoGraphicsRectItem::installSource(const QSharedPointer<CFileBase> &source, bool stopPrevious)
{
    if (stopPrevious)
        m_sources.stopCurrent();
    setCurrentSource(source, m_state.sourceKind, m_state.sourceId);
}

void vyoGraphicsRectItem::carryOut(const ChannelSourceActivation::Opening &opening)
{
    using Step = ChannelSourceActivation::Step;
    CFileBase *source = opening.source.data();
    auto *media = qobject_cast<CMediaType *>(source);
    for (const Step step : opening.steps) {
        switch (step) {
        case Step::ThumbnailsOff:
        case Step::ThumbnailsOn:
            m_thumbnails.setEnabled(step == Step::ThumbnailsOn);
            break;
        case Step::CameraMissing:
            m_cameraDevice.setMissing(true);
            break;
        case Step::SharedWindowFound:
        case Step::SharedWindowLost:
            m_shareWatch.setWindowLost(step == Step::SharedWindowLost);
            break;
        case Step::StopCurrent:
            m_sources.stopCurrent();
            break;
        case Step::InstallStoppingPrevious:
        case Step::Install:
            installSource(opening.source, step == Step::InstallStoppingPrevious);
            break;
        case Step::TakeSizeOr640x360:
            takeSourceSize(QSize(640, 360), false);
            break;
        case Step::TakeSizeUnlessEmpty:
            takeSourceSize(QSize(), true);
            break;
        case Step::TakeSize:
            takeSourceSize(QSize(), false);
            break;
        case Step::MarkLoaded:
        case Step::MarkUnloaded:
            setSourceLoaded(step == Step::MarkLoaded);
            break;
        case Step::Open:
            if (auto *camera = qobject_cast<CCameraType *>(source))
                camera->open();
            else if (media)
                media->open();
            break;
        case Step::StartCapture:
            source->startCapture();
            break;
        case Step::JoinMirror:
            ChannelSourceSlot::joinMirror(m_state.sceneId, m_state.channelId, m_state.mirrorState);
            break;
        case Step::WatchCamera:
            m_cameraDevice.watch(qobject_cast<CCameraType *>(source));
            break;
        case Step::WatchMedia:
            m_mediaFace.watch(media, this);
            m_autoRecord.watch(media, this, m_state, m_sources);
            break;
        case Step::WatchDesktopShare:
            watchDesktopShare(qobject_cast<CSSCaptureType *>(source));
            break;
        case Step::StartMedia:
            m_mediaFace.start(media, m_autoRecord.holdsPlayback());
            break;
        case Step::ReportDuration:
            m_mediaFace.durationReported(media->getDuration());
            break;
        case Step::ResumeCapture:
            startSourceCapture();
            break;
        case Step::PauseCapture:
            stopSourceCapture(false);
            break;
        case Step::ClipPicture:
            setItemFilterProperty(ChannelImageParams::Clip, 1);
            break;
        case Step::ApplyCameraLook:
            m_look.applyStoredCameraSettings();
            break;
        case Step::ShowDocumentFromTop:
            setChannelFiltersForPDF(1, 0, false);
            break;
        case Step::RefreshPicture:
            refreshImageParams();
            break;
        case Step::FillBackground:
            fillBackgroundPicture(m_state.fileType);
            break;
        case Step::FillWholeCanvasAnnounced:
        case Step::FillWholeCanvas:
            fillWholeCanvas(step == Step::FillWholeCanvasAnnounced);
            break;
        case Step::WatchForMissingCamera:
            m_cameraDevice.lookAgainLater();
            break;
        }
    }
}

void vyoGraphicsRectItem::activateSlideShow(const QString &description, int page)
{
    CPptType *slides = ChannelSourceSlot::buildSlideShow(ChannelSourceSlot::requestOf(m_state));
    QObject::connect(slides, &CPptType::pageChanged, this, &vyoGraphicsRectItem::slot_pptPageChangedByClick);
    installSource(QSharedPointer<CFileBase>(slides), true);
    m_state.sourceLocation = description;
    m_state.slidePage = page;
    m_state.slidesLoaded = false;
    if (description.isEmpty())
        setSourceLoaded(false);
    else if (ChannelSourceSlot::configureSlideShow(slides, description, page))
        setSourceLoaded(m_state.slidesLoaded = true);
    else
        qWarning() << "channel item: slide show description unreadable, channel" << m_state.channelIndex;
    const ChannelSourceSlot::SlideShowOutline outline = ChannelSourceSlot::outlineOf(description);
    if (outline.found)
        m_state.slidePageCount = outline.pageCount;
    m_state.sourceSize = outline.size;
    slides->resize(getSourceViewRect(false).size());
    refreshImageParams();
}

void vyoGraphicsRectItem::watchDesktopShare(CSSCaptureType *share)
{
    QObject::connect(this, &vyoGraphicsRectItem::sig_updateShareFilterSource, share,
                     &CSSCaptureType::slot_updateShareFilterSource);
    m_shareWatch.watchDesktop(share);
}

// fallback replaces a 0x0 picture; keepOnEmpty keeps the old size when either side is 0.
void vyoGraphicsRectItem::takeSourceSize(const QSize &fallback, bool keepOnEmpty)
{
    const QSharedPointer<CFileBase> source = currentSource();
    if (!source)
        return;
    QSize size = source->getImgRect().size();
    if (keepOnEmpty && (size.width() == 0 || size.height() == 0))
        return;
    if (fallback.isValid() && size.width() == 0 && size.height() == 0)
        size = fallback;
    m_state.sourceSize = size;
}

void vyoGraphicsRectItem::fillWholeCanvas(bool announce)
{
    carryOut(m_drag.fillCanvas());
    if (announce)
        emit sig_ItemRectChanged(m_state.sceneId, m_state.channelIndex, itemRect());
}

bool vyoGraphicsRectItem::isBackgroundItem() const
{
    return m_state.channelType == ChannelType::Background;
}

void vyoGraphicsRectItem::setMainCameraShown(bool shown)
{
    emit BridgeConnector::getInstance()->signalMainCameraRestoreVisibleState(shown);
    setItemVisible(shown);
    OpenglImageManager::instance()->setChannelHide(m_state.filters.sceneFilterId(), m_state.filters.channelFilterId(), !shown);
}

// Sources, playback and paging of the channel's content.

void vyoGraphicsRectItem::beginSwitchAnimation(const QSharedPointer<CFileBase> &incoming)
{
    m_sources.setIncoming(incoming);
    m_state.switchAnimationRunning = true;
    updateSourceClipType();
    emit sig_tickStateChanged();
    emit sig_startSwitchAnimate(m_state.animationDuration);
}

void vyoGraphicsRectItem::closeVideoOrAudioSource()
{
    const QSharedPointer<CFileBase> source = currentSource();
    if (isMediaKind()) {
        if (auto *media = qobject_cast<CMediaType *>(source.data())) {
            QObject::disconnect(media, nullptr, this, nullptr);
            ChannelMediaPlayback::pause(media);
        }
        return;
    }
    ChannelSourceSlot::leaveMirror(m_state.sceneId, m_state.sourceKind);
}

void vyoGraphicsRectItem::openMirrorAudio()
{
    ChannelSourceSlot::rejoinMirror(m_state.sceneId, m_state.sourceKind);
}

void vyoGraphicsRectItem::getSwitchCategory(int sourceKind, int &category)
{
    const int group = ChannelSourceFactory::groupOf(sourceKind);
    if (group != ChannelSourceFactory::None)
        category = group;
}

void vyoGraphicsRectItem::setSlideShowSource(bool slideShow)
{
    m_state.slideShowSource = slideShow;
    updateBoundingRect();
}

void vyoGraphicsRectItem::setMediaPlayParams(const QString &speed, int volume, bool loop, bool defer)
{
    m_playback.setPlayParams(speed, volume, loop);
    if (!defer)
        applyPendingMediaParams();
}

// The pointer. The canvas routes presses on anchors and controls itself;
// presses on the body reach the handlers below, which move the rectangle.

int vyoGraphicsRectItem::hoverAreaAt(const QPointF &scenePoint)
{
    const int hit = hitTestArea(scenePoint);
    setViewCursor(setHoverArea(hit));
    return hit;
}

bool vyoGraphicsRectItem::isInsideItemRect(const QPointF &scenePoint)
{
    if (!m_frame.isInItem(scenePoint))
        return false;
    setViewCursor(Qt::ArrowCursor);
    return true;
}

void vyoGraphicsRectItem::updateHoverState(const QPointF &scenePoint)
{
    const bool onPart = updateCursorShape(scenePoint);
    m_state.hovered = isInsideItemRect(scenePoint) || onPart;
}

// Only while the menu is open: its rows light up under the pointer.
void vyoGraphicsRectItem::forwardHoverToSpeedMenu(const QPointF &scenePoint)
{
    if (isMediaKind() && m_frame.hover().isSpeedMenuShown())
        routeControl(SpeedMenu, Phase::Move, scenePoint);
}

void vyoGraphicsRectItem::closePopupsBesides(int area)
{
    if (area != VolumeBar) {
        m_frame.hover().closeVolumeBar();
        if (m_controls.volumeBar()->isVisible())
            m_controls.volumeBar()->hide();
    }
    if (area != SpeedMenu) {
        m_frame.hover().closeSpeedMenu();
        if (m_controls.speedMenu()->isVisible())
            m_controls.speedMenu()->hide();
    }
}

bool vyoGraphicsRectItem::carryOut(const ChannelItemDrag::Move &move)
{
    if (move.closePopups)
        closePopupsBesides(move.keptPopup);
    if (move.hover)
        setViewCursor(setHoverArea(move.hoverArea));
    if (move.clearButtonHover && m_frame.hover().clearButtons())
        update();
    if (move.cursor >= 0)
        setViewCursor(move.cursor);
    if (move.hovered >= 0)
        m_state.hovered = move.hovered == 1;
    if (move.anchor != NoArea)
        resizeItemByAnchorOverflow(move.anchor, move.point);
    if (move.move)
        moveItemBy(move.delta);
    if (move.anchor != NoArea || move.move)
        repaintCanvas();
    if (move.finished) {
        announceRect(true);
        if (move.resized)
            reapplyDisplay();
        resizeSlideShowToOutput();
    }
    if (move.bounds)
        updateBoundingRect();
    if (move.click)
        clickReleasedAt(move.point);
    return move.taken;
}

void vyoGraphicsRectItem::carryOut(const ChannelItemDrag::RectChange &change)
{
    if (!change.changed)
        return;
    if (change.prepare)
        prepareGeometryChange();
    if (change.hideDocument)
        hideForMaximize();
    storeItemRect(change.rect);
    if (change.bounds)
        updateBoundingRect();
    if (change.outputSize)
        updateSourceOutputSize();
    if (change.display)
        reapplyDisplay();
    if (change.slides)
        resizeSlideShowToOutput();
    if (change.repaint) {
        update();
        repaintCanvas();
    }
    if (change.announce)
        announceRect(change.thumbnail);
}

// A document page is out of sight while it changes size, so no stretched
// page shows.
void vyoGraphicsRectItem::hideForMaximize()
{
    setItemVisible(false);
    QTimer::singleShot(220, this, [this] {
        setItemVisible(true);
        m_drag.setDragMode(Idle);
    });
}

void vyoGraphicsRectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const ChannelItemDrag::Move move = m_drag.itemPress(*event, m_frame.probe(event->scenePos()));
    carryOut(move);
    switch (move.press) {
    case ChannelItemDrag::Press::Ignore:
        event->ignore();
        return;
    case ChannelItemDrag::Press::Base:
        QGraphicsItem::mousePressEvent(event);
        return;
    case ChannelItemDrag::Press::Taken:
        return;
    }
}

void vyoGraphicsRectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    carryOut(m_drag.itemMove(event->scenePos(), m_frame.probe(event->scenePos())));
}

void vyoGraphicsRectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    carryOut(m_drag.itemRelease(*event));
    QGraphicsItem::mouseReleaseEvent(event);
}

void vyoGraphicsRectItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    const bool onBar = m_frame.isOnBar(event->scenePos());
    if (m_drag.itemDoubleClick(*event, mapRectToScene(itemRect()).contains(event->scenePos()), onBar))
        toggleMaximized();
    else
        QGraphicsItem::mouseDoubleClickEvent(event);
}

void vyoGraphicsRectItem::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    QGraphicsItem::wheelEvent(event);
    turnDocumentPage(event->delta(), false);
}

void vyoGraphicsRectItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_state.hovered = true;
    QGraphicsItem::hoverEnterEvent(event);
}

void vyoGraphicsRectItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    carryOut(m_drag.itemHover(m_frame.probe(event->scenePos())));
    QGraphicsItem::hoverMoveEvent(event);
}

void vyoGraphicsRectItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setViewCursor(Qt::ArrowCursor);
    if (m_state.slideShowSource) {
        if (auto *slides = qobject_cast<CPptType *>(currentSource().data()))
            slides->animationMove(0, 0);
    }
    QGraphicsItem::hoverLeaveEvent(event);
}

// The item's own release of a click: the drag has ended, popups the release
// missed close.
void vyoGraphicsRectItem::clickReleasedAt(const QPointF &scenePoint)
{
    closePopupsBesides(m_frame.popupAt(scenePoint));
    m_toolBar.click(scenePoint, false);
}

ChannelItemPainter::State vyoGraphicsRectItem::paintState() const
{
    ChannelItemPainter::State state;
    state.hovered = m_state.hovered;
    state.active = m_state.active;
    state.editable = isEditable();
    state.dragging = m_drag.dragMode() != Idle || m_drag.isDragging();
    state.content = m_frame.content();
    state.hit = m_frame.hitState();
    state.currentPage = m_paging.currentPage();
    state.maximised = m_drag.isMaximized();
    state.playing = m_playback.isPlaying();
    state.muted = m_playback.isMuted();
    state.loop = m_playback.isLoop();
    state.mirrorClip = m_look.params().isAirplayClipOn();
    state.volume = m_playback.volume();
    state.speed = m_playback.speed();
    state.speedLabel = m_playback.speedLabel();
    return state;
}

// Page keys.

void vyoGraphicsRectItem::connectPageTurn()
{
    QObject::connect(&m_pageTurn, &ChannelPageTurn::pageTurned, this, &vyoGraphicsRectItem::sig_notifyPageChangedByHandle);
    QObject::connect(&m_look, &ChannelPictureLook::pageTurned, this, &vyoGraphicsRectItem::sig_notifyPageChangedByHandle);
    QObject::connect(&m_pageTurn, &ChannelPageTurn::operated, this, &vyoGraphicsRectItem::sig_trackChannelSourceOperate);
}

// The first report after loading is the player's start page: the
// remembered page is restored and nothing is announced for it.
void vyoGraphicsRectItem::slot_pptPageChangedByClick(int page)
{
    QObject *from = sender();
    const QSharedPointer<CFileBase> incoming = m_sources.incoming();
    if (from && from != currentSource().data() && (!incoming || from != incoming.data()))
        return;
    qInfo() << " ppt send pageChanged signals ,page:" << page;
    if (page == 0 && m_state.slidesLoaded) {
        m_state.slidesLoaded = false;
        auto *slides = qobject_cast<CPptType *>(currentSource().data());
        if (m_state.slidePage != 0 && m_state.slideShowSource && slides)
            slides->turntoPage(unsigned(m_state.slidePage));
        return;
    }
    if (page != m_state.slidePage) {
        m_state.slidePage = page;
        m_thumbnails.requestWithScene();
    }
    m_paging.setCurrentPage(page);
    updateBoundingRect();
    emit sig_pptPageChangedByClick(m_state.channelIndex, m_state.sourceId, page);
    emit sig_notifyPageChangedByHandle(m_state.channelId, m_state.sourceId, page, 0);
}

// Media controls on the bar.

void vyoGraphicsRectItem::repaintCanvas()
{
    if (scene())
        scene()->update();
}

// Cameras, mirrors and shared windows.

void vyoGraphicsRectItem::releaseMainCamera(bool releaseSource)
{
    if (releaseSource) {
        m_sources.dropCurrent();
        m_state.sourceLocation.clear();
        emit sig_tickStateChanged();
    }
    setMainCameraShown(false);
}

void vyoGraphicsRectItem::slot_airplayClipBtnClicked()
{
    const bool clip = m_look.toggleMirrorClip();
    applyAirplayClip(clip);
    m_look.finishMirrorClip(clip);
}

// Automatic recording: the item hands in what it shows; the state decides.

bool vyoGraphicsRectItem::applyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token,
                                                        const QString &sourceId, bool isMedia, int pageIndex,
                                                        int pageBufferMs)
{
    if (m_autoRecord.hasPendingEmpty())
        m_state.clearRequested = false;
    return m_autoRecord.apply(autoRecordChannel(), token, sourceId, isMedia, pageIndex, pageBufferMs);
}

void vyoGraphicsRectItem::applyEmptyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token)
{
    m_autoRecord.beginEmpty(autoRecordChannel(), token);
    m_state.waiting = {};
    m_sources.stopBoth();
    if (!m_state.switchAnimationRunning)
        m_sources.setIncoming({});
    clearChannelSources();
    completeEmptyCurrentSceneChannelState();
}

bool vyoGraphicsRectItem::completeEmptyCurrentSceneChannelState()
{
    ChannelAutoRecordState::Channel channel = autoRecordChannel();
    if (m_autoRecord.hasPendingEmpty())
        channel.viewRect = getViewRect();
    return m_autoRecord.completeEmpty(channel);
}

bool vyoGraphicsRectItem::cancelCurrentSceneMediaSession(const CurrentSceneAutoRecordToken &token,
                                                         const QString &sourceId)
{
    if (sourceId.isEmpty() && m_autoRecord.hasPendingEmpty())
        m_state.clearRequested = m_state.clearRequested && m_state.switchAnimationRunning;
    return m_autoRecord.cancel(autoRecordChannel(), token, sourceId);
}

bool vyoGraphicsRectItem::resetCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId)
{
    const bool taken = m_autoRecord.reset(autoRecordChannel(), token, sourceId);
    qint64 dropped = 0;
    if (taken)
        m_playback.takePendingSeek(dropped);
    return taken;
}

bool vyoGraphicsRectItem::isCurrentSource(const QString &filePath) const
{
    return !m_state.switchAnimationRunning && !filePath.isEmpty() && currentSource()
        && QFileInfo(m_state.sourceLocation) == QFileInfo(filePath);
}
