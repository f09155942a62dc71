#include "vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/sceneshow/graphicspart/ChannelSourceFactory.h"
#include "studiodesk/sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomVolumeBarItem.h"
#include "studiodesk/sceneshow/graphicspart/ItemAssistWorker.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "capture/CCameraType.h"
#include "capture/CFileBase.h"
#include "capture/CMediaType.h"
#include "capture/CPptType.h"
#include "capture/CSSCaptureType.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>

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
    connectHelpers();
    const QString language = SettingsDataManager::Instance()->getLanguage();
    m_state.chineseInterface = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    m_state.portrait = SettingsDataManager::Instance()->isViewPortrait();
    createInItemControls();
    // The timer is the item's own, so it cannot outlive it.
    QObject::connect(&m_autoRecord.readinessTimer(), &QTimer::timeout, [this] { m_switch.checkStateReady(); });
}

// The threads end before any member goes; the members then go in reverse
// order, so the source objects are released last.
vyoGraphicsRectItem::~vyoGraphicsRectItem()
{
    m_switch.endAnimation();
    m_drag.endRelay();
}

// The hub's requests reach the helpers through the hub link; these are what
// the helpers hand back to the item.
void vyoGraphicsRectItem::connectHelpers()
{
    using Item = vyoGraphicsRectItem;
    QObject::connect(this, &Item::sig_toSendThumbImg, this, &Item::slot_toSendThumbImg);
    QObject::connect(this, &Item::sig_notifyItemRectChanged, m_drag.relay(), &ItemAssistWorker::slot_notifyItemRectChanged);
    QObject::connect(m_drag.relay(), &ItemAssistWorker::sig_notifyItemRectChanged, this, &Item::slot_notifyItemRectChanged);
    // The clock is handed the outgoing source when it starts.
    QObject::connect(this, &Item::sig_startSwitchAnimate, &m_switch,
                     [this](int duration) { m_switch.animate(duration, currentSource()); });
    QObject::connect(this, &Item::sig_needToForceStopAnimation, &m_switch, &ChannelSourceSwitch::stopAnimation);
    QObject::connect(&m_switch, &ChannelSourceSwitch::animationWanted, this, &Item::sig_startSwitchAnimate);
    QObject::connect(&m_switch, &ChannelSourceSwitch::stopWanted, this, &Item::sig_needToForceStopAnimation);
    QObject::connect(&m_switch, &ChannelSourceSwitch::tickStateChanged, this, &Item::sig_tickStateChanged);
    QObject::connect(&m_switch, &ChannelSourceSwitch::boundsStale, this, &Item::updateBoundingRect);
    QObject::connect(&m_switch, &ChannelSourceSwitch::canvasFillWanted, this, &Item::fillWholeCanvas);
    QObject::connect(&m_switch, &ChannelSourceSwitch::visibilityWanted, this, &Item::setItemVisible);
    QObject::connect(&m_switch, &ChannelSourceSwitch::slidePageChanged, this, &Item::sig_pptPageChangedByClick);
    QObject::connect(&m_switch, &ChannelSourceSwitch::pageTurned, this, &Item::sig_notifyPageChangedByHandle);
    QObject::connect(&m_switch, &ChannelSourceSwitch::desktopShareOpened, this, [this](CSSCaptureType *share) {
        QObject::connect(this, &vyoGraphicsRectItem::sig_updateShareFilterSource, share,
                         &CSSCaptureType::slot_updateShareFilterSource);
    });
    QObject::connect(&m_toolBar, &ChannelToolBarActions::maximizeWanted, this, &Item::toggleMaximized);
    QObject::connect(&m_toolBar, &ChannelToolBarActions::mirrorClipWanted, this, &Item::slot_airplayClipBtnClicked);
    QObject::connect(&m_toolBar, &ChannelToolBarActions::boundsStale, this, &Item::updateBoundingRect);
    QObject::connect(&m_hubLink, &ChannelHubLink::stepAsked, this, &Item::turnToNextStep);
    QObject::connect(&m_hubLink, &ChannelHubLink::settingsViewShown, this,
                     [this](bool shown) { m_state.filters.setSettingsViewShown(shown); });
    QObject::connect(&m_cameraDevice, &ChannelCameraDevice::stateChanged, this, &Item::sig_tickStateChanged);
    QObject::connect(&m_cameraDevice, &ChannelCameraDevice::statusCardChanged, this, [this] { update(); });
    QObject::connect(&m_cameraDevice, &ChannelCameraDevice::selectionWanted, this,
                     [this] { emit selectItemChanged(m_state.channelIndex); });
    QObject::connect(&m_shareWatch, &ChannelShareWatch::filterWindowsChanged, this, &Item::sig_updateShareFilterSource);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::positionChanged, this, &Item::sig_updateMediaPlaySliderValue);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::durationChanged, this, &Item::sig_updateMediaSourceDuration);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::mediaStopped, this, &Item::sig_notifyMedieSourceStopped);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::playStateChanged, this, &Item::sig_notifyPauseOrPlayByChannel);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::operated, this, &Item::sig_trackChannelSourceOperate);
    QObject::connect(&m_mediaFace, &ChannelMediaFace::pictureResized, this, [this](QSize size) {
        m_state.sourceSize = size;
    });
    QObject::connect(&m_pageTurn, &ChannelPageTurn::pageTurned, this, &Item::sig_notifyPageChangedByHandle);
    QObject::connect(&m_look, &ChannelPictureLook::pageTurned, this, &Item::sig_notifyPageChangedByHandle);
    QObject::connect(&m_pageTurn, &ChannelPageTurn::operated, this, &Item::sig_trackChannelSourceOperate);
}

void vyoGraphicsRectItem::createInItemControls()
{
    m_controls.create(this);
    m_mediaControls.follow(this);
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
    paintStatusCard(painter);
    const ChannelItemPainter::Outcome outcome =
        m_painter.paint(painter, paintState(), m_frame.geometry(), m_frame.hover(), m_controlPictures, m_controls);
    if (outcome.tip == ChannelItemPainter::Tip::Unchanged)
        return;
    const bool show = outcome.tip == ChannelItemPainter::Tip::Show;
    const QPoint point = show ? mapToScene(QPointF(outcome.tipPoint)).toPoint() : QPoint(0, 0);
    const bool clipOn = show && m_look.params().isAirplayClipOn();
    const bool below = show && m_frame.geometry().isToolBarBelow();
    emit BridgeConnector::getInstance()->signalShowAirplayClipTooltip(show, clipOn, below, point);
}

// Only the canvas shows the card: the engine, and every output with it, keeps
// the source's own picture.
void vyoGraphicsRectItem::paintStatusCard(QPainter *painter) const
{
    const QSharedPointer<CFileBase> source = m_sources.current();
    const QImage card = source ? source->statusCard() : QImage();
    if (card.isNull())
        return;
    const QRectF area = itemRect();
    QRectF target(QPointF(0, 0), QSizeF(card.size()).scaled(area.size(), Qt::KeepAspectRatio));
    target.moveCenter(area.center());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, card);
    painter->restore();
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
        m_look.updateSourceOutputSize();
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
    const int area = m_frame.hitArea(scenePoint);
    m_frame.setCursor(setHoverArea(area));
    return area != NoArea;
}

bool vyoGraphicsRectItem::isMediaKind() const
{
    return m_state.isMediaKind();
}

void vyoGraphicsRectItem::fillWholeCanvas(bool announce)
{
    carryOut(m_drag.fillCanvas());
    if (announce)
        emit sig_ItemRectChanged(m_state.sceneId, m_state.channelIndex, itemRect());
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
        m_mediaFace.applyPending();
}

// The pointer. The canvas routes presses on anchors and controls itself;
// presses on the body reach the item's handlers, which move the rectangle.

int vyoGraphicsRectItem::hoverAreaAt(const QPointF &scenePoint)
{
    const int hit = m_frame.hitArea(scenePoint);
    m_frame.setCursor(setHoverArea(hit));
    return hit;
}

bool vyoGraphicsRectItem::isInsideItemRect(const QPointF &scenePoint)
{
    if (!m_frame.isInItem(scenePoint))
        return false;
    m_frame.setCursor(Qt::ArrowCursor);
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
        m_frame.setCursor(setHoverArea(move.hoverArea));
    if (move.clearButtonHover && m_frame.hover().clearButtons())
        update();
    if (move.cursor >= 0)
        m_frame.setCursor(move.cursor);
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
        m_look.updateSourceOutputSize();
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
    m_frame.setCursor(Qt::ArrowCursor);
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

void vyoGraphicsRectItem::repaintCanvas()
{
    if (scene())
        scene()->update();
}

void vyoGraphicsRectItem::slot_airplayClipBtnClicked()
{
    const bool clip = m_look.toggleMirrorClip();
    applyAirplayClip(clip);
    m_look.finishMirrorClip(clip);
}

bool vyoGraphicsRectItem::isCurrentSource(const QString &filePath) const
{
    return !m_state.switchAnimationRunning && !filePath.isEmpty() && currentSource()
        && QFileInfo(m_state.sourceLocation) == QFileInfo(filePath);
}
