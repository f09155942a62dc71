/*
 * Ties one channel's item on the canvas to the helpers held in d, which share the state in
 * d->m_state; many methods here only translate a Qt event, a hub signal or a call into a request
 * to one of them. Gestures run in two steps: the drag helper answers with a Move or a RectChange,
 * and the matching carryOut applies it to the item in a fixed order. A changed rectangle is kept
 * by storeItemRect; announceRect then sends it through the assist relay, and
 * slot_notifyItemRectChanged reports it outside. Bounds change only by way of
 * prepareGeometryChange.
 */
#include "vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/vyoGraphicsRectItemPrivate.h"
#include "studiodesk/sceneshow/graphicspart/ChannelSourceFactory.h"
#include "studiodesk/sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomVolumeBarItem.h"
#include "studiodesk/sceneshow/graphicspart/ItemAssistWorker.h"
#include "studiodesk/sceneshow/graphicspart/manageAnimateThread.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "SettingsDataManager.h"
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

namespace {

const int kMainCameraChannel = ChannelItemState::kMainCameraChannel;

} // namespace

vyoGraphicsRectItem::vyoGraphicsRectItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , d(std::make_unique<vyoGraphicsRectItemPrivate>(rect, *this))
{
    // The anchors are placed before the layout, and its result becomes the first bounds, so
    // boundingRect() has an answer before the item enters a scene.
    d->m_frame.placeAnchors();
    d->m_frame.setBounds(d->m_frame.layOut());
    // ItemSendsGeometryChanges is needed by itemChange: without it Qt would not report position
    // changes, and neither the clamp to the canvas nor the update of the stored canvas position
    // would run.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    connectHub();
    connectHelpers();
    const QString language = SettingsDataManager::Instance()->getLanguage();
    // Both Chinese codes count, zh and zh-tw; another language code leaves the flag false.
    d->m_state.chineseInterface = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    d->m_state.portrait = SettingsDataManager::Instance()->isViewPortrait();
    createInItemControls();
}

// The threads end before any member goes; the members then go in reverse
// order, so the source objects are released last.
vyoGraphicsRectItem::~vyoGraphicsRectItem()
{
    d->m_switch.endAnimation();
    d->m_drag.endRelay();
}

// Every item hears every request; the slot's helper keeps those for this channel.
void vyoGraphicsRectItem::connectHub()
{
    using Item = vyoGraphicsRectItem;
    // The item is the receiver of these connections, so Qt drops them when the item goes and the
    // hub need not know which items exist.
    const BridgeConnector *hub = BridgeConnector::getInstance();
    QObject::connect(hub, &BridgeConnector::signalPauseOrPlay, this, &Item::slot_MediaPauseOrPlay);
    QObject::connect(hub, &BridgeConnector::signalMediaSliderMoved, this, &Item::slot_MediaSlideValueChanged);
    QObject::connect(hub, &BridgeConnector::signalUpdateShareWindowSourceThumbnail, this, &Item::slot_windowAppExit);
    QObject::connect(hub, &BridgeConnector::signalShareWindowSourceHide, this, &Item::slot_windowAppHide);
    // A removed and an added screen end in the same slot, which is not told which of the two
    // happened by the choice of slot.
    QObject::connect(hub, &BridgeConnector::signalRemoveScreen, this, &Item::slot_shareScreenRemovedOrAdded);
    QObject::connect(hub, &BridgeConnector::signalAddScreen, this, &Item::slot_shareScreenRemovedOrAdded);
    QObject::connect(hub, &BridgeConnector::signalPptPreviousStep, this, &Item::slot_PptPreviousStep);
    QObject::connect(hub, &BridgeConnector::signalPptNextStep, this, &Item::slot_PptNextStep);
    QObject::connect(hub, &BridgeConnector::signalResponseToUpKey, this, &Item::slot_responseToUpKey);
    QObject::connect(hub, &BridgeConnector::signalResponseToDownKey, this, &Item::slot_responseToDownKey);
    QObject::connect(hub, &BridgeConnector::signalRequestSourceThumb, this, &Item::slot_RequestSourceThumb);
    QObject::connect(hub, &BridgeConnector::signalResponseSpaceKey, this, &Item::slot_ResponseSpaceKey);
    QObject::connect(hub, &BridgeConnector::signalResponseEnterKey, this, &Item::slot_ResponseEnterKey);
    QObject::connect(hub, &BridgeConnector::signalResponseLeftKey, this, &Item::slot_ResponseLeftKey);
    QObject::connect(hub, &BridgeConnector::signalResponseRightKey, this, &Item::slot_ResponseRightKey);
    QObject::connect(hub, &BridgeConnector::signalResponseUpKey, this, &Item::slot_ResponseUpKey);
    QObject::connect(hub, &BridgeConnector::signalResponseDownKey, this, &Item::slot_ResponseDownKey);
    QObject::connect(hub, &BridgeConnector::signalMsgWebSocketReconnected, this, &Item::slot_webSocketReconnected);
    QObject::connect(hub, &BridgeConnector::signalWebCameraNeedRestart, this, &Item::slot_webCameraNeedRestart);
}

// What the helpers, the transition's clock and the bar's controls hand back to the item.
void vyoGraphicsRectItem::connectHelpers()
{
    using Item = vyoGraphicsRectItem;
    manageAnimateThread *clock = d->m_switch.animationThread();
    QObject::connect(clock, &manageAnimateThread::threadFinished, this, &Item::slot_animationFinishedFunc);
    // Queued: the request that cut the transition short has returned before the waiting one runs.
    QObject::connect(clock, &manageAnimateThread::sig_ForceStopAnimationFinished, this,
                     &Item::onForceStopAnimationFinished, Qt::QueuedConnection);
    // The item's own signal is tied to its own slot so that an emission from another thread is
    // still handled on the item's thread.
    QObject::connect(this, &Item::sig_toSendThumbImg, this, &Item::slot_toSendThumbImg);
    // These two connections make the round trip of a rectangle change: announceRect emits to the
    // relay, and the relay's signal of the same name comes back to slot_notifyItemRectChanged.
    QObject::connect(this, &Item::sig_notifyItemRectChanged, d->m_drag.relay(), &ItemAssistWorker::slot_notifyItemRectChanged);
    QObject::connect(d->m_drag.relay(), &ItemAssistWorker::sig_notifyItemRectChanged, this, &Item::slot_notifyItemRectChanged);
    // The clock is handed the outgoing source when it starts.
    QObject::connect(this, &Item::sig_startSwitchAnimate, &d->m_switch,
                     [this](int duration) { d->m_switch.animate(duration, currentSource()); });
    QObject::connect(this, &Item::sig_needToForceStopAnimation, &d->m_switch, &ChannelSourceSwitch::stopAnimation);
    // The switch helper's wishes pass through the item's signals and come back to it:
    // animationWanted raises sig_startSwitchAnimate, whose lambda above calls animate with the
    // source current at that moment. Anyone else listening to the item's signals therefore hears
    // of the transition too.
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::animationWanted, this, &Item::sig_startSwitchAnimate);
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::stopWanted, this, &Item::sig_needToForceStopAnimation);
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::tickStateChanged, this, &Item::sig_tickStateChanged);
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::boundsStale, this, &Item::updateBoundingRect);
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::canvasFillWanted, this, &Item::fillWholeCanvas);
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::visibilityWanted, this, &Item::setItemVisible);
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::slidePageChanged, this, &Item::sig_pptPageChangedByClick);
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::pageTurned, this, &Item::sig_notifyPageChangedByHandle);
    // The share object exists only once a source is opened, so its connection is made then. Qt
    // ends it when either the item or the share goes, and the next share opened gets its own.
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::desktopShareOpened, this, [this](CSSCaptureType *share) {
        QObject::connect(this, &vyoGraphicsRectItem::sig_updateShareFilterSource, share,
                         &CSSCaptureType::slot_updateShareFilterSource);
    });
    // Wired at opening for the same reason, but in the other direction: the camera reports its
    // start and its errors to the item.
    QObject::connect(&d->m_switch, &ChannelSourceSwitch::cameraOpened, this, [this](CCameraType *camera) {
        QObject::connect(camera, &CCameraType::signalWebCamError, this, &vyoGraphicsRectItem::slot_WebCamError);
        QObject::connect(camera, &CCameraType::signalWebCamStarted, this, &vyoGraphicsRectItem::slot_WebCamStarted);
    });
    QObject::connect(&d->m_toolBar, &ChannelToolBarActions::maximizeWanted, this, &Item::toggleMaximized);
    QObject::connect(&d->m_toolBar, &ChannelToolBarActions::loopWanted, this, &Item::slot_mediaLoopBtnClick);
    QObject::connect(&d->m_toolBar, &ChannelToolBarActions::volumeButtonWanted, this, &Item::slot_mediaVolumeSetBtnClick);
    QObject::connect(&d->m_toolBar, &ChannelToolBarActions::speedButtonWanted, this, &Item::slot_mediaSpeedSetBtnClick);
    QObject::connect(&d->m_toolBar, &ChannelToolBarActions::cameraSettingsWanted, this,
                     &Item::openCameraSettingsByButton);
    QObject::connect(&d->m_toolBar, &ChannelToolBarActions::showSourceWanted, this,
                     &Item::slot_frontAndActivateShareWindow);
    QObject::connect(&d->m_toolBar, &ChannelToolBarActions::mirrorClipWanted, this, &Item::slot_airplayClipBtnClicked);
    QObject::connect(&d->m_toolBar, &ChannelToolBarActions::mirrorSettingsWanted, this, &Item::slot_airplaySetBtnClicked);
    QObject::connect(&d->m_toolBar, &ChannelToolBarActions::boundsStale, this, &Item::updateBoundingRect);
    QObject::connect(&d->m_hubLink, &ChannelHubLink::stepAsked, this, &Item::turnToNextStep);
    QObject::connect(&d->m_cameraDevice, &ChannelCameraDevice::stateChanged, this, &Item::sig_tickStateChanged);
    QObject::connect(&d->m_cameraDevice, &ChannelCameraDevice::statusCardChanged, this, [this] { update(); });
    // The channel index is read when the signal arrives, not when it is connected, so a later
    // setChannelOrder is respected.
    QObject::connect(&d->m_cameraDevice, &ChannelCameraDevice::selectionWanted, this,
                     [this] { emit selectItemChanged(d->m_state.channelIndex); });
    QObject::connect(&d->m_shareWatch, &ChannelShareWatch::filterWindowsChanged, this,
                     &Item::sig_updateShareFilterSource);
    QObject::connect(&d->m_mediaFace, &ChannelMediaFace::positionChanged, this, &Item::sig_updateMediaPlaySliderValue);
    QObject::connect(&d->m_mediaFace, &ChannelMediaFace::durationChanged, this, &Item::sig_updateMediaSourceDuration);
    QObject::connect(&d->m_mediaFace, &ChannelMediaFace::mediaStopped, this, &Item::sig_notifyMedieSourceStopped);
    QObject::connect(&d->m_mediaFace, &ChannelMediaFace::playStateChanged, this, &Item::sig_notifyPauseOrPlayByChannel);
    QObject::connect(&d->m_mediaFace, &ChannelMediaFace::operated, this, &Item::sig_trackChannelSourceOperate);
    QObject::connect(&d->m_pageTurn, &ChannelPageTurn::pageTurned, this, &Item::sig_notifyPageChangedByHandle);
    QObject::connect(&d->m_look, &ChannelPictureLook::pageTurned, this, &Item::sig_notifyPageChangedByHandle);
    QObject::connect(&d->m_pageTurn, &ChannelPageTurn::operated, this, &Item::sig_trackChannelSourceOperate);
}

void vyoGraphicsRectItem::createInItemControls()
{
    using Item = vyoGraphicsRectItem;
    // Comes first, because the connections below are made to the controls it creates.
    d->m_controls.create(this);
    CustomSliderItem *progress = d->m_controls.progressSlider();
    QObject::connect(progress, &CustomSliderItem::sliderPressed, this, &Item::slot_progressSliderPressed);
    QObject::connect(progress, &CustomSliderItem::sliderMoved, this, &Item::slot_progressSliderMoved);
    QObject::connect(progress, &CustomSliderItem::sliderReleased, this, &Item::slot_progressSliderReleased);
    QObject::connect(progress, &CustomSliderItem::signalClickValue, this, &Item::slot_progressSliderClickValue);
    CustomVolumeBarItem *volume = d->m_controls.volumeBar();
    QObject::connect(volume, &CustomVolumeBarItem::sliderPressed, this, &Item::slot_volumeSliderPressed);
    QObject::connect(volume, &CustomVolumeBarItem::sliderMoved, this, &Item::slot_volumeSliderMoved);
    QObject::connect(volume, &CustomVolumeBarItem::sliderReleased, this, &Item::slot_volumeSliderReleased);
    QObject::connect(volume, &CustomVolumeBarItem::signalClickValue, this, &Item::slot_volumeSliderClickValue);
    QObject::connect(d->m_controls.speedMenu(), &CustomSpeedMenuItem::valueChanged, this,
                     &Item::slot_speedSetValueChanged);
}

// This and the accessors after it hand out helpers by reference. The references are good only
// while the item lives, since the helpers are members of d.
ChannelMediaFace &vyoGraphicsRectItem::mediaFace()
{
    return d->m_mediaFace;
}

const ChannelMediaFace &vyoGraphicsRectItem::mediaFace() const
{
    return d->m_mediaFace;
}

const ChannelItemFrame &vyoGraphicsRectItem::frame() const
{
    return d->m_frame;
}

// A Move or RectChange obtained from the helper directly has not been applied yet; the item's own
// methods pass it to carryOut, which stores the rectangle and refreshes what depends on it.
ChannelItemDrag &vyoGraphicsRectItem::drag()
{
    return d->m_drag;
}

const ChannelItemDrag &vyoGraphicsRectItem::drag() const
{
    return d->m_drag;
}

ChannelPictureLook &vyoGraphicsRectItem::look()
{
    return d->m_look;
}

const ChannelPictureLook &vyoGraphicsRectItem::look() const
{
    return d->m_look;
}

ChannelSourceSwitch &vyoGraphicsRectItem::sourceSwitch()
{
    return d->m_switch;
}

const ChannelSourceSwitch &vyoGraphicsRectItem::sourceSwitch() const
{
    return d->m_switch;
}

// Differs from resizeItemByAnchorOverflow only in the last argument to anchorResize. The point
// comes in scene coordinates and is mapped, as the drag helper expects it in the item's own.
void vyoGraphicsRectItem::resizeItemByAnchor(int anchor, QPointF point)
{
    carryOut(d->m_drag.anchorResize(anchor, mapFromScene(point), false));
}

// Returns the stored bounds and works nothing out, because Qt relies on this value staying the
// same until prepareGeometryChange() is called. updateBoundingRect is where the two are kept in
// step.
QRectF vyoGraphicsRectItem::boundingRect() const
{
    return d->m_frame.bounds();
}

int vyoGraphicsRectItem::getChannelOrder() const
{
    return d->m_state.channelIndex;
}

QString vyoGraphicsRectItem::getChannelID() const
{
    return d->m_state.channelId;
}

void vyoGraphicsRectItem::setChannelID(const QString &channelId)
{
    d->m_state.channelId = channelId;
}

void vyoGraphicsRectItem::setSceneID(const QString &sceneId)
{
    d->m_state.sceneId = sceneId;
}

int vyoGraphicsRectItem::getChannelFilterID() const
{
    return d->m_state.filters.channelFilterId();
}

void vyoGraphicsRectItem::setChannelFilterID(int channelFilterId)
{
    d->m_state.filters.setChannelFilterId(channelFilterId);
}

int vyoGraphicsRectItem::getSceneFilterID() const
{
    return d->m_state.filters.sceneFilterId();
}

void vyoGraphicsRectItem::setSceneFilterID(int sceneFilterId)
{
    d->m_state.filters.setSceneFilterId(sceneFilterId);
}

QString vyoGraphicsRectItem::getSourceID() const
{
    return d->m_state.sourceId;
}

int vyoGraphicsRectItem::getChannelType() const
{
    return d->m_state.channelType;
}

int vyoGraphicsRectItem::getSourceKind() const
{
    return d->m_state.sourceKind;
}

// The argument counts from 1 and the stored type from 0, so setting 3 makes getAnimationType()
// return 2. A value from the getter must be raised by 1 before it is passed back in here.
void vyoGraphicsRectItem::setAnimationType(int type)
{
    d->m_state.animationType = type - 1;
}

int vyoGraphicsRectItem::getAnimationType() const
{
    return d->m_state.animationType;
}

QSize vyoGraphicsRectItem::getOutputSize() const
{
    return d->m_state.outputSize();
}

bool vyoGraphicsRectItem::isPortrait() const
{
    return d->m_state.portrait;
}

bool vyoGraphicsRectItem::isSourceLoaded() const
{
    return d->m_state.sourceLoaded;
}

QSharedPointer<CFileBase> vyoGraphicsRectItem::currentSource() const
{
    return d->m_sources.current();
}

// An item without a source has an empty id, and the first test keeps it from matching a search for
// an empty id.
bool vyoGraphicsRectItem::hasSourceId(const QString &sourceId) const
{
    return !d->m_state.sourceId.isEmpty() && d->m_state.sourceId == sourceId;
}

void vyoGraphicsRectItem::setMirrorState(const SourceKind &kind)
{
    d->m_state.mirrorState = kind;
}

void vyoGraphicsRectItem::setShareScreenInfo(const shareScreenInfo &info)
{
    d->m_state.m_shareInfo = info;
}

// Returns false, and sends nothing, when the thumbnail helper has no picture to give; it is told
// of a running transition so that it can take that into account.
bool vyoGraphicsRectItem::sendImgeToThumbnailWidget()
{
    QImage thumbnail;
    // The raw pointer is good for the length of this call, because the temporary shared pointer
    // lives until the whole condition has been evaluated.
    if (!d->m_thumbnails.fetch(currentSource().data(), this, d->m_state.switchAnimationRunning, thumbnail))
        return false;
    emit sig_toSendThumbImg(thumbnail);
    return true;
}

bool vyoGraphicsRectItem::isSwitchAnimationRunning() const
{
    return d->m_state.switchAnimationRunning;
}

void vyoGraphicsRectItem::setScenePaused(bool paused)
{
    d->m_state.filters.setScenePaused(paused);
}

bool vyoGraphicsRectItem::isScenePaused() const
{
    return d->m_state.filters.isScenePaused();
}

// True only if the id is not empty, is the item's own and the media helper has a media object at
// present, so a picture or document with the same id gives false.
bool vyoGraphicsRectItem::isCurrentMediaSource(const QString &sourceId) const
{
    return !sourceId.isEmpty() && sourceId == d->m_state.sourceId && currentMedia();
}

// Worked out from the output size as turned for portrait. A change of that size has to be followed
// by markViewRectStale(), as setOutputFormat does.
QRect vyoGraphicsRectItem::getViewRect()
{
    return d->m_viewRects.viewRect(d->m_state.orientedOutputSize());
}

QRect vyoGraphicsRectItem::getSourceViewRect(bool whole)
{
    return d->m_viewRects.sourceViewRect(d->m_state.orientedOutputSize(), d->m_state.sourceSize(), whole);
}

void vyoGraphicsRectItem::setItemRect(const QRectF &rect, bool enforceMinimum, bool notify)
{
    carryOut(d->m_drag.setRect(rect, enforceMinimum, notify));
}

void vyoGraphicsRectItem::resizeItemByAnchorOverflow(int anchor, QPointF point)
{
    carryOut(d->m_drag.anchorResize(anchor, mapFromScene(point), true));
}

void vyoGraphicsRectItem::updateRectForBenchmark(const QRectF &rect)
{
    carryOut(d->m_drag.snap(rect));
}

// The scene's handlers share one path: the drag helper judges the event, carryOut applies the
// answer, and its result tells the canvas whether this item took the event. The hover and press
// versions also pass what the frame finds under the point.
bool vyoGraphicsRectItem::handleSceneMouseMove(const QPointF &scenePoint)
{
    return carryOut(d->m_drag.sceneHover(d->m_frame.probe(scenePoint)));
}

bool vyoGraphicsRectItem::handleSceneMousePress(const QPointF &scenePoint)
{
    return carryOut(d->m_drag.scenePress(scenePoint, d->m_frame.probe(scenePoint)));
}

bool vyoGraphicsRectItem::dragAnchor(const QPointF &scenePoint)
{
    return carryOut(d->m_drag.sceneDrag(scenePoint));
}

// The release point is not used; the helper ends the gesture from what it gathered during the
// drag.
bool vyoGraphicsRectItem::finishItemMove(const QPointF &)
{
    return carryOut(d->m_drag.sceneRelease());
}

void vyoGraphicsRectItem::handleClickedByScene(const QPointF &scenePoint)
{
    d->m_toolBar.click(scenePoint, true);
}

// Whether the picture is a document goes along because a document may have to be hidden while its
// size changes; carryOut does that when the answer sets hideDocument.
void vyoGraphicsRectItem::toggleMaximized()
{
    carryOut(d->m_drag.toggleMaximized(d->m_look.isDocument()));
}

void vyoGraphicsRectItem::moveItemBy(const QPointF &delta)
{
    carryOut(d->m_drag.move(delta));
}

bool vyoGraphicsRectItem::rejectManualActionDuringAutoRecord(const QString &action)
{
    return rejectManualChannelAction(d->m_state.sceneId, d->m_state.channelId, d->m_state.sourceId, action);
}

bool vyoGraphicsRectItem::isChineseInterface() const
{
    return d->m_state.chineseInterface;
}

bool vyoGraphicsRectItem::isDefaultImageParams(const _filter6_param &param) const
{
    return ChannelImageParams::isNeutral(param, d->m_state.isMirrorCamera());
}

void vyoGraphicsRectItem::setChannelFilterParasByID(int sceneId, int channelId, ImageFilterType kind,
                                                    FilterParaType code, void *value)
{
    d->m_state.filters.set(sceneId, channelId, kind, code, value);
}

bool vyoGraphicsRectItem::applyAirplayClip(bool clip)
{
    // Kept in a variable because the result is needed twice. carryOut ignores an answer that
    // changes nothing, so it can be called without a test, and the caller still learns whether the
    // rectangle changed.
    const ChannelItemDrag::RectChange change = d->m_drag.clipSquare(clip);
    carryOut(change);
    return change.changed;
}

bool vyoGraphicsRectItem::mapScenePointToSource(const QPointF &scenePoint, int &x, int &y) const
{
    return d->m_toolBar.mapToSource(scenePoint, x, y);
}

int vyoGraphicsRectItem::getFileType() const
{
    return d->m_state.fileType;
}

// The result only echoes force and does not tell whether the page moved. The second argument is
// the direction: 1 here, -1 in scrollDocumentUp.
bool vyoGraphicsRectItem::scrollDocumentDown(bool force)
{
    d->m_pageTurn.scroll(force, 1);
    return force;
}

bool vyoGraphicsRectItem::scrollDocumentUp(bool force)
{
    d->m_pageTurn.scroll(force, -1);
    return force;
}

// Reached from the hub link's stepAsked. Only when the page helper answers that the step means
// playback does the media helper get a request.
void vyoGraphicsRectItem::turnToNextStep()
{
    if (d->m_pageTurn.nextStepIsPlayback())
        d->m_mediaFace.toggleAsked();
}

void vyoGraphicsRectItem::turnDocumentPage(int delta, bool force)
{
    d->m_pageTurn.wheel(delta, force);
}

// With reset the kind is ignored and 0 is set; otherwise the file type follows from the source
// kind.
void vyoGraphicsRectItem::updateImageFileType(int sourceKind, bool reset)
{
    d->m_look.setFileType(reset ? 0 : fileTypeOfKind(sourceKind));
}

int vyoGraphicsRectItem::fileTypeOfKind(int sourceKind)
{
    return ChannelImageParams::fileTypeOfKind(sourceKind);
}

// Must run as a slot: sender() is set only while Qt delivers a signal, and the switch helper needs
// it to know which source reported the page. A plain call would hand it null.
void vyoGraphicsRectItem::slot_pptPageChangedByClick(int page)
{
    d->m_switch.slidePageReported(sender(), page);
}

bool vyoGraphicsRectItem::isEditable() const
{
    return d->m_state.isEditable();
}

// Controls are children of the item and work in its coordinates, so the scene point is mapped
// before it is passed on.
void vyoGraphicsRectItem::routeControl(int area, Phase phase, const QPointF &scenePoint)
{
    d->m_controls.route(area, phase, mapFromScene(scenePoint));
}

// The whole bounding rectangle takes the pointer, so when updateBoundingRect enlarges the bounds,
// the area that receives presses and hovers grows with them.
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
    // The geometry is refreshed for each paint, as the painter below draws from it. The layout's
    // result is dropped on purpose, since an item's bounds must not change while Qt is painting
    // it; that is left to updateBoundingRect.
    d->m_frame.placeAnchors();
    d->m_frame.layOut();
    d->paintStatusCard(painter);
    const ChannelItemPainter::Outcome outcome =
        d->m_painter.paint(painter, d->paintState(), d->m_frame.geometry(), d->m_frame.hover(), d->m_controlPictures,
                           d->m_controls);
    // Painting happens often, so the hub hears of the tip only when it appears or goes.
    if (outcome.tip == ChannelItemPainter::Tip::Unchanged)
        return;
    // For a tip that goes, the two flags are false and the point is the origin; only a tip to be
    // shown has its point mapped to the scene.
    const bool show = outcome.tip == ChannelItemPainter::Tip::Show;
    const QPoint point = show ? mapToScene(QPointF(outcome.tipPoint)).toPoint() : QPoint(0, 0);
    const bool clipOn = show && d->m_look.params().isAirplayClipOn();
    const bool below = show && d->m_frame.geometry().isToolBarBelow();
    emit BridgeConnector::getInstance()->signalShowAirplayClipTooltip(show, clipOn, below, point);
}

// Repaints only if the hovered area really changed, which keeps plain pointer movement cheap. It
// returns the cursor for the area but does not set it; the callers here pass the result to the
// frame's setCursor.
int vyoGraphicsRectItem::setHoverArea(int area)
{
    if (d->m_frame.hover().hover(area))
        update();
    return ChannelItemGeometry::cursorFor(area);
}

QRectF vyoGraphicsRectItem::getItemRect() const
{
    const QRectF rect = itemRect();
    // QRectF keeps real corners, unlike QRect, so the copy has the same size: a rectangle at 100,
    // 50 of 640 by 360 has its bottom right at 740, 410 and is again 640 wide.
    return QRectF(rect.topLeft(), rect.bottomRight());
}

void vyoGraphicsRectItem::setChannelOrder(int index)
{
    d->m_state.channelIndex = index;
    // Up to index 10 a lower index lies higher: 0 gets 10, 3 gets 7 and 10 gets 0. From 11 on the
    // index itself is used, so 11 lies above all of those and 12 above 11. The change of z value
    // also makes itemChange emit sig_tickStateChanged.
    setZValue(index <= 10 ? 10 - index : index);
}

// The type name for the scroll offset is looked up only when the offset is to be kept; otherwise a
// null string is passed in its place.
void vyoGraphicsRectItem::setChannelInfo(bool isDocument, int currentPage, int pageCount, int fileType,
                                         bool keepDocumentOffset)
{
    d->m_paging.setPages(isDocument, currentPage, pageCount);
    d->m_state.fileType = fileType;
    updateBoundingRect();
    d->m_paging.keepScrollOffsetFor(keepDocumentOffset ? BridgeConnector::getInstance()->getSourceTypeName(fileType)
                                                       : QString());
}

void vyoGraphicsRectItem::setAnimationSpan(double seconds)
{
    d->m_state.setAnimationSpan(seconds);
}

// The new size is stored before anything else, as the steps after it work from it. A silent call
// skips the refresh of the source's size, the redisplay and the announcement, but still marks the
// view rectangles stale and lets the camera follow the format.
void vyoGraphicsRectItem::setOutputFormat(int fps, int width, int height, bool silent)
{
    d->m_state.setOutputFormat(fps, width, height);
    markViewRectStale();
    if (!silent) {
        d->m_look.updateSourceOutputSize();
        d->m_look.redisplay(d->m_look.params().isAirplayClipOn() ? 1 : 0);
        announceRect(false);
    }
    d->m_cameraDevice.followOutputFormat();
}

// The signal goes out even if the value is the same as before.
void vyoGraphicsRectItem::updatePortraitValue(bool portrait)
{
    qInfo() << "AAAAA---updatePortraitValue:" << portrait << "--m_bPortrait:" << d->m_state.portrait;
    d->m_state.portrait = portrait;
    emit sig_tickStateChanged();
}

// The mark of a mouse press is cleared before the selection changes, because setSelected runs
// itemChange at once. With the mark still set, a selection made by code would be reported to the
// canvas as one made by the user.
void vyoGraphicsRectItem::setItemSelected(bool select)
{
    d->m_drag.setPressedByMouse(false);
    setSelected(select);
}

// The state keeps its own flag beside Qt's. When Qt's visibility really changes, itemChange emits
// sig_tickStateChanged, so no signal is needed here.
void vyoGraphicsRectItem::setItemVisible(bool visible)
{
    d->m_state.m_bVisible = visible;
    setVisible(visible);
}

void vyoGraphicsRectItem::setItemActive(bool active)
{
    if (d->m_state.active == active)
        return;
    d->m_state.active = active;
    updateBoundingRect();
}

bool vyoGraphicsRectItem::isItemActive() const
{
    return d->m_state.active;
}

// The hover flag falls even if the item was not active; the bounds are looked at again only when
// the active flag changes.
void vyoGraphicsRectItem::clearItemActive()
{
    d->m_state.hovered = false;
    if (!d->m_state.active)
        return;
    d->m_state.active = false;
    updateBoundingRect();
}

void vyoGraphicsRectItem::setItemHovered(bool hovered)
{
    if (d->m_state.hovered == hovered)
        return;
    d->m_state.hovered = hovered;
    updateBoundingRect();
}

// Does nothing during a transition. The shared pointer taken here keeps the source alive for the
// length of the call, even if the item changes its source meanwhile.
void vyoGraphicsRectItem::sendSingleImage()
{
    if (d->m_state.switchAnimationRunning)
        return;
    if (const QSharedPointer<CFileBase> source = currentSource())
        source->sendSingleImage();
}

void vyoGraphicsRectItem::slot_toSendThumbImg(QImage image)
{
    const OcuviRenderLog::Scope trace("thumbnail.dispatch", this, -1, -1);
    trace.image("received", image);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // A slide show's thumbnail belongs to one page, so its signals carry the page number; other
    // sources send the picture alone. In both cases the item's own signal adds the channel index,
    // while the hub's goes by source id.
    if (d->m_state.slideShowSource) {
        emit sig_updatePptSourceThumbnail(d->m_state.channelIndex, d->m_state.sourceId, image, d->m_state.m_iPptPage);
        emit hub->signalUpdatePPTSourceThumbnail(d->m_state.sourceId, image, d->m_state.m_iPptPage);
    } else {
        emit sig_updateSourceItemThumbnail(d->m_state.channelIndex, d->m_state.sourceId, image);
        emit hub->signalUpdateSourceThumbnail(d->m_state.sourceId, image);
    }
    if (d->m_thumbnails.sceneThumbnailFollows())
        emit sig_needUpdateSceneThumb();
}

CMediaType *vyoGraphicsRectItem::currentMedia() const
{
    return d->m_mediaFace.media();
}

QString vyoGraphicsRectItem::getAppDirPath()
{
    return QCoreApplication::applicationDirPath();
}

// Call this after changing anything the view rectangles are worked out from. The signal lets
// listeners know that the state they last took no longer holds.
void vyoGraphicsRectItem::markViewRectStale()
{
    d->m_viewRects.markStale();
    emit sig_tickStateChanged();
}

QRectF vyoGraphicsRectItem::itemRect() const
{
    return d->m_viewRects.itemRect();
}

// The anchors are placed after the rectangle is set, since they follow it. The bounds are not
// touched here, so a caller whose change affects them has to do that itself, as carryOut does
// through prepare and bounds.
void vyoGraphicsRectItem::storeItemRect(const QRectF &rect)
{
    d->m_viewRects.setItemRect(rect);
    d->m_frame.placeAnchors();
    emit sig_tickStateChanged();
}

// Only a loaded slide show has pages to resize. The cast gives an empty pointer for a missing
// source or one of another class, and then nothing happens.
void vyoGraphicsRectItem::resizeSlideShowToOutput()
{
    if (!d->m_state.slideShowSource || !d->m_state.sourceLoaded)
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
    if (d->m_drag.announce(updateThumbnail))
        emit sig_notifyItemRectChanged(updateThumbnail);
}

void vyoGraphicsRectItem::slot_notifyItemRectChanged(bool bUpdatethumb)
{
    // One announcement can stand for several changes, so the helper's answer replaces the flag
    // that came with the signal. This runs before the early return below, so the announcement is
    // settled even without a canvas.
    bUpdatethumb = d->m_drag.settle(bUpdatethumb);
    QGraphicsScene *canvas = scene();
    // The rectangle is converted relative to the canvas size, which makes no sense for a missing
    // or empty canvas. Leaving here also leaves the drag operation untaken.
    if (!canvas || canvas->width() <= 0 || canvas->height() <= 0)
        return;
    const QRectF output =
        ChannelItemGeometry::toFixedOutput(itemRect(), canvas->sceneRect().size(), d->m_state.portrait);
    emit sig_ItemRectChanged(d->m_state.sceneId, d->m_state.channelIndex, output);
    if (bUpdatethumb)
        emit sig_needUpdateSceneThumb();
    // Fetched once per settled announcement; an empty operation means there is nothing to track.
    const QString operation = d->m_drag.takeDragOperation();
    if (!operation.isEmpty())
        emit sig_trackChannelOperation(d->m_state.channelIndex, d->m_state.channelType, operation);
    updateBoundingRect();
    update();
}

// A selection by a press tells the canvas; the item itself never leaves the origin.
QVariant vyoGraphicsRectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The Has-Changed notices arrive after the fact, so scene() and scenePos() already give the
    // new values. They are stored for the view rectangles, which need the canvas.
    if (change == ItemSceneHasChanged || change == ItemPositionHasChanged)
        d->m_viewRects.setCanvas(scene(), scenePos());
    if (change == ItemVisibleHasChanged || change == ItemZValueHasChanged || change == ItemSceneHasChanged)
        emit sig_tickStateChanged();
    if (change == ItemSelectedHasChanged) {
        // Read and then cleared for a deselection as well, so that one press accounts for at most
        // one report. The report needs a selection, made by a press, on an editable item that is
        // not the main camera channel.
        const bool pressed = d->m_drag.isPressedByMouse();
        d->m_drag.setPressedByMouse(false);
        if (value.toBool() && pressed && isEditable() && d->m_state.channelType != kMainCameraChannel)
            emit selectItemChanged(d->m_state.channelIndex);
    } else if (change == ItemPositionChange && scene()) {
        // This notice comes before the move, and the returned point replaces the proposed one. On
        // a canvas of 1280 by 720 a proposal of 1300, -5 becomes 1280, 0, while a point inside or
        // on the edge goes on to the base class unchanged.
        markViewRectStale();
        const QPointF proposed = value.toPointF();
        const QRectF area(QPointF(0, 0), QSizeF(d->m_viewRects.canvasSize()));
        if (!area.contains(proposed))
            return QPointF(qBound(area.left(), proposed.x(), area.right()), qBound(area.top(), proposed.y(), area.bottom()));
    }
    return QGraphicsItem::itemChange(change, value);
}

void vyoGraphicsRectItem::updateBoundingRect()
{
    QRectF bounds;
    // Stops here when the frame reports no change, which spares Qt a needless geometry update.
    // Otherwise the notice to Qt must come before setBounds, because boundingRect() returns the
    // new value from then on.
    if (!d->m_frame.boundsChange(bounds))
        return;
    prepareGeometryChange();
    d->m_frame.setBounds(bounds);
}

bool vyoGraphicsRectItem::updateCursorShape(const QPointF &scenePoint)
{
    const int area = d->m_frame.hitArea(scenePoint);
    // Also run for NoArea, so that leaving a part takes away its highlight and its cursor. The
    // result only tells whether a part was hit; hoverAreaAt does the same and returns which one.
    d->m_frame.setCursor(setHoverArea(area));
    return area != NoArea;
}

bool vyoGraphicsRectItem::isMediaKind() const
{
    return d->m_state.isMediaKind();
}

// With announce the signal is sent directly, after carryOut has stored the rectangle, and does not
// wait for the relay's round trip.
void vyoGraphicsRectItem::fillWholeCanvas(bool announce)
{
    carryOut(d->m_drag.fillCanvas());
    if (announce)
        emit sig_ItemRectChanged(d->m_state.sceneId, d->m_state.channelIndex, itemRect());
}

void vyoGraphicsRectItem::openMirrorAudio()
{
    ChannelSourceSlot::rejoinMirror(d->m_state.sceneId, d->m_state.sourceKind);
}

// For a kind that belongs to no group, category keeps the value it came with, so the caller must
// set it beforehand.
void vyoGraphicsRectItem::getSwitchCategory(int sourceKind, int &category)
{
    const int group = ChannelSourceFactory::groupOf(sourceKind);
    if (group != ChannelSourceFactory::None)
        category = group;
}

void vyoGraphicsRectItem::setSlideShowSource(bool slideShow)
{
    d->m_state.slideShowSource = slideShow;
    updateBoundingRect();
}

// The parameters are always stored; with defer they wait in the playback state until something
// else has the media helper apply them.
void vyoGraphicsRectItem::setMediaPlayParams(const QString &speed, int volume, bool loop, bool defer)
{
    d->m_playback.setPlayParams(speed, volume, loop);
    if (!defer)
        d->m_mediaFace.applyPending();
}

// The pointer. The canvas routes presses on anchors and controls itself;
// presses on the body reach the item's handlers, which move the rectangle.

int vyoGraphicsRectItem::hoverAreaAt(const QPointF &scenePoint)
{
    const int hit = d->m_frame.hitArea(scenePoint);
    d->m_frame.setCursor(setHoverArea(hit));
    return hit;
}

// Not a plain test: a hit also sets the arrow cursor.
bool vyoGraphicsRectItem::isInsideItemRect(const QPointF &scenePoint)
{
    if (!d->m_frame.isInItem(scenePoint))
        return false;
    d->m_frame.setCursor(Qt::ArrowCursor);
    return true;
}

void vyoGraphicsRectItem::updateHoverState(const QPointF &scenePoint)
{
    // Called on its own line, since inside the || below it could be skipped and the highlight
    // would go stale. A part outside the item's rectangle still counts as hovering the item.
    const bool onPart = updateCursorShape(scenePoint);
    d->m_state.hovered = isInsideItemRect(scenePoint) || onPart;
}

// Only while the menu is open: its rows light up under the pointer.
void vyoGraphicsRectItem::forwardHoverToSpeedMenu(const QPointF &scenePoint)
{
    if (isMediaKind() && d->m_frame.hover().isSpeedMenuShown())
        routeControl(SpeedMenu, Phase::Move, scenePoint);
}

// Applies the parts of a gesture's answer in a fixed order: popups and hover first, then the
// rectangle, then the end of the gesture, and the click last. Each part is optional, and the
// result is only the taken flag, whatever else was done.
bool vyoGraphicsRectItem::carryOut(const ChannelItemDrag::Move &move)
{
    if (move.closePopups)
        d->closePopupsBesides(move.keptPopup);
    if (move.hover)
        d->m_frame.setCursor(setHoverArea(move.hoverArea));
    if (move.clearButtonHover && d->m_frame.hover().clearButtons())
        update();
    // A negative value asks for no cursor. As this comes after the hover step, a cursor named by
    // the answer wins over the one belonging to the hovered area.
    if (move.cursor >= 0)
        d->m_frame.setCursor(move.cursor);
    // Three states in one number: negative leaves the flag alone, 0 clears it and 1 sets it.
    if (move.hovered >= 0)
        d->m_state.hovered = move.hovered == 1;
    // The point is in scene coordinates here. This call and moveItemBy each ask the helper for a
    // RectChange and hand it to the other carryOut, so the rectangle is already stored when the
    // steps below run.
    if (move.anchor != NoArea)
        resizeItemByAnchorOverflow(move.anchor, move.point);
    if (move.move)
        moveItemBy(move.delta);
    if (move.anchor != NoArea || move.move)
        repaintCanvas();
    // Work that would be too much for each pointer movement waits for the end of the gesture: the
    // announcement with its thumbnail, the redisplay after a resize, and the new slide size, which
    // is read from the final rectangle.
    if (move.finished) {
        announceRect(true);
        if (move.resized)
            d->reapplyDisplay();
        resizeSlideShowToOutput();
    }
    if (move.bounds)
        updateBoundingRect();
    if (move.click)
        d->clickReleasedAt(move.point);
    return move.taken;
}

// Applies a new rectangle. The order matters: Qt is told and a document hidden before the
// rectangle is stored, while bounds, source size, display and slides come after, because they are
// worked out from the stored one. The announcement goes last, when the item is consistent again.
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
        d->m_look.updateSourceOutputSize();
    if (change.display)
        d->reapplyDisplay();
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
    // The item is the timer's context, so the call is dropped if the item goes within the 220
    // milliseconds. The drag mode returns to idle only when the page is shown again.
    QTimer::singleShot(220, this, [this] {
        setItemVisible(true);
        d->m_drag.setDragMode(Idle);
    });
}

void vyoGraphicsRectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const ChannelItemDrag::Move move = d->m_drag.itemPress(*event, d->m_frame.probe(event->scenePos()));
    // Applied before the event is passed on, whichever of the three ways it goes.
    carryOut(move);
    switch (move.press) {
    case ChannelItemDrag::Press::Ignore:
        // An ignored press is offered by Qt to the items beneath, and this item then gets no moves
        // or release for it.
        event->ignore();
        return;
    case ChannelItemDrag::Press::Base:
        // The base class does Qt's own selection, which leads to itemChange and from there to the
        // report to the canvas.
        QGraphicsItem::mousePressEvent(event);
        return;
    case ChannelItemDrag::Press::Taken:
        return;
    }
}

void vyoGraphicsRectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class is left out on purpose: the item is flagged movable, so Qt would shift its
    // position as well, while here the rectangle moves inside the item.
    carryOut(d->m_drag.itemMove(event->scenePos(), d->m_frame.probe(event->scenePos())));
}

void vyoGraphicsRectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    carryOut(d->m_drag.itemRelease(*event));
    QGraphicsItem::mouseReleaseEvent(event);
}

void vyoGraphicsRectItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The event's point is in scene coordinates, so the rectangle is mapped there for the
    // comparison. If the helper declines, the base class treats the double click like a press,
    // which brings it to mousePressEvent.
    const bool onBar = d->m_frame.isOnBar(event->scenePos());
    if (d->m_drag.itemDoubleClick(*event, mapRectToScene(itemRect()).contains(event->scenePos()), onBar))
        toggleMaximized();
    else
        QGraphicsItem::mouseDoubleClickEvent(event);
}

void vyoGraphicsRectItem::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // The base class ignores the event, so Qt may offer the wheel to items beneath as well; the
    // page turn that follows happens regardless. One notch is usually 120, positive away from the
    // user.
    QGraphicsItem::wheelEvent(event);
    turnDocumentPage(event->delta(), false);
}

void vyoGraphicsRectItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    d->m_state.hovered = true;
    QGraphicsItem::hoverEnterEvent(event);
}

void vyoGraphicsRectItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    carryOut(d->m_drag.itemHover(d->m_frame.probe(event->scenePos())));
    QGraphicsItem::hoverMoveEvent(event);
}

// The hovered flag is not cleared here; setItemHovered, updateHoverState and clearItemActive
// settle it.
void vyoGraphicsRectItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    d->m_frame.setCursor(Qt::ArrowCursor);
    if (d->m_state.slideShowSource) {
        if (auto *slides = qobject_cast<CPptType *>(currentSource().data()))
            slides->animationMove(0, 0);
    }
    QGraphicsItem::hoverLeaveEvent(event);
}

// Redraws the whole scene and not just this item, because the channel's picture is not drawn by
// the item's paint. Without a scene there is nothing to redraw.
void vyoGraphicsRectItem::repaintCanvas()
{
    if (scene())
        scene()->update();
}

void vyoGraphicsRectItem::slot_airplayClipBtnClicked()
{
    // The toggle gives the new clip state, the rectangle follows it, and only then is the look
    // finished with the same value, so that step meets the new rectangle.
    const bool clip = d->m_look.toggleMirrorClip();
    applyAirplayClip(clip);
    d->m_look.finishMirrorClip(clip);
}

// False during a transition, when the current source is about to change. QFileInfo compares the
// files and not the text, so two spellings of one path can match; the empty path is excluded
// first, since Qt leaves the comparison of two empty ones undefined.
bool vyoGraphicsRectItem::isCurrentSource(const QString &filePath) const
{
    return !d->m_state.switchAnimationRunning && !filePath.isEmpty() && currentSource()
        && QFileInfo(d->m_state.sourceLocation) == QFileInfo(filePath);
}
