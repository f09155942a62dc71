/*
 * Changes what a channel shows, either at once or through an animated transition. A request writes
 * the new kind, id and location into the shared channel state, then ChannelSourceActivation turns
 * that state into a source and an ordered list of steps, which carryOut performs. In a transition
 * the urgent steps run at the start and the others wait in m_laterSteps until animationFinished
 * makes the incoming source current. A switch asked for meanwhile is parked in the state, replaces
 * one parked before it, and asks for the animation to stop. Work that depends on the old source
 * kind has to happen before beginSourceChange overwrites it.
 */
#include "ChannelSourceSwitch.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelAutoRecordState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelCameraDevice.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelInItemControls.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaFace.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaPlayback.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPictureLook.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelShareWatch.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelThumbnailFeed.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelViewRects.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "capture/CCameraType.h"
#include "capture/CFileBase.h"
#include "capture/CMediaType.h"
#include "capture/CPptType.h"
#include "capture/CSSCaptureType.h"
#include "studiodesk/sceneshow/graphicspart/ChannelSourceFactory.h"
#include "studiodesk/sceneshow/graphicspart/manageAnimateThread.h"
#include "vyoimage/OpenglImageManager.h"

#include <QDebug>
#include <QThread>

#include <utility>

namespace {

// What an incoming source's opening does at once; the rest waits for the
// transition's end, when the source is current.
bool runsAtOnce(ChannelSourceActivation::Step step)
{
    using Step = ChannelSourceActivation::Step;
    // A step not listed here is put off, which is the cautious choice: it then acts on the channel
    // once the incoming source is the current one.
    switch (step) {
    case Step::ThumbnailsOff:
    case Step::ThumbnailsOn:
    case Step::Open:
    case Step::StartCapture:
    case Step::JoinMirror:
    case Step::WatchCamera:
    case Step::WatchMedia:
    case Step::WatchDesktopShare:
    case Step::ReportDuration:
        return true;
    default:
        return false;
    }
}

} // namespace

ChannelSourceSwitch::ChannelSourceSwitch(const Helpers &helpers)
    : m_state(helpers.state)
    , m_sources(helpers.sources)
    , m_helpers(helpers)
    , m_pAnimateThread(new manageAnimateThread)
{
    ChannelCameraDevice *camera = &helpers.camera;
    // A camera's picture changed its size. A transition's incoming camera is
    // not current yet: the transition's end takes its size, and only its own
    // end may close it.
    connect(camera, &ChannelCameraDevice::changeFinished, this, [this] {
        if (!m_state.switchAnimationRunning && m_state.isCameraKind())
            takeSourceSize(QSize(), false);
    });
    // The found signal goes through startCapture, so a hidden camera is not started by the return
    // of its device.
    connect(camera, &ChannelCameraDevice::found, this, &ChannelSourceSwitch::startCapture);
    connect(camera, &ChannelCameraDevice::mainCameraLost, this, &ChannelSourceSwitch::releaseMainCamera);
}

ChannelSourceSwitch::~ChannelSourceSwitch()
{
    // The animation thread is deleted before the members it may be working with go away.
    endAnimation();
}

void ChannelSourceSwitch::setCurrentSource(const QSharedPointer<CFileBase> &source, int sourceKind,
                                           const QString &sourceId)
{
    // The previous source is replaced without being stopped; installSource does that when wanted.
    // The signal comes last, so its receivers find source, id and kind already matching.
    m_sources.replace(source, false);
    m_state.sourceId = sourceId;
    setSourceKind(sourceKind);
    emit tickStateChanged();
}

// The tool bar's width follows the source kind.
void ChannelSourceSwitch::setSourceKind(int kind)
{
    m_state.sourceKind = kind;
    emit boundsStale();
    // A background or main camera channel keeps its channel type whatever it shows. Other channels
    // change between camera and content with their source, and their clip follows.
    if (m_state.isBackground() || m_state.isMainCamera())
        return;
    setChannelType(m_state.isCameraKind() ? ChannelType::Camera : ChannelType::Content);
}

void ChannelSourceSwitch::setChannelType(int channelType)
{
    m_state.channelType = channelType;
    m_helpers.look.setClipForChannel(channelType);
}

void ChannelSourceSwitch::setSourceLoaded(bool loaded)
{
    m_state.sourceLoaded = loaded;
    emit tickStateChanged();
}

void ChannelSourceSwitch::clear()
{
    m_helpers.look.dropMirrorClip();
    // A running transition still uses both sources, so nothing is torn down yet. A parked switch
    // is dropped, the wish is noted and the animation is asked to stop; endTransition then calls
    // clear again with the running flag down. A second clear in the meantime finds the wish noted
    // and sends no further signal.
    if (m_state.switchAnimationRunning) {
        m_state.waiting = {};
        if (m_state.clearRequested)
            return;
        m_state.clearRequested = true;
        emit stopWanted();
        return;
    }
    QSharedPointer<CFileBase> current = m_sources.current();
    // The slot's own clear stops the incoming source only, so the current one is stopped here.
    if (current)
        current->stopCapture();
    m_helpers.look.removeAllCameraFilters();
    // This has to precede the reset of sourceKind below: it reads the kind to lower a mirror's
    // count, and with the kind at 0 the count would stay too high.
    closeMedia();
    // The number logged is 1 or 0 for a source being there or not, not its reference count.
    qInfo() << "vyoGraphicsRectItem::clearChannelSources-- sharr_ptr usecount:" << (current ? 1 : 0);
    m_sources.clear();
    // The local reference goes after the slot's, so unless another thread still holds the source
    // it is destroyed here, before the signals below are sent.
    current.reset();
    m_state.sourceLoaded = false;
    m_state.sourceId.clear();
    m_state.sourceLocation.clear();
    m_state.slideShowSource = false;
    m_helpers.paging.clearPages();
    m_state.sourceKind = 0;
    m_state.fileType = 0;
    m_helpers.playback.setPlaying(false);
    emit boundsStale();
    emit tickStateChanged();
}

void ChannelSourceSwitch::startCapture()
{
    const QSharedPointer<CFileBase> source = m_sources.current();
    if (!source)
        return;
    // The flag cleared afterwards records what was asked for, not whether a capture runs: a hidden
    // or missing camera is not started, yet it no longer counts as stopped. Without a source the
    // flag is left as it was.
    if (ChannelSourceSlot::capturesWhile(m_state.sourceKind, m_state.m_bVisible, m_helpers.camera.isMissing()))
        source->startCapture();
    m_state.m_bCaptureStopped = false;
}

void ChannelSourceSwitch::stopCapture(bool release)
{
    // Set even when there is no source, so the stop is remembered.
    m_state.m_bCaptureStopped = true;
    if (m_sources.current()) {
        // A camera marked missing gets no further stop call. Releasing drops the slot's reference
        // and leaves kind, id and location in the state.
        if (!m_helpers.camera.isMissing())
            m_sources.stopCurrent();
        if (release) {
            m_sources.dropCurrent();
            emit tickStateChanged();
        }
    }
    // The incoming source of a transition stops in every case, with or without a current one.
    m_sources.stopIncoming();
}

void ChannelSourceSwitch::followVisibility(bool visible)
{
    if (!m_state.isCameraKind())
        return;
    // startCapture reads m_bVisible from the state and not this argument, so the state must
    // already say visible when this is called. Hiding stops the capture and keeps the source.
    if (visible)
        startCapture();
    else
        stopCapture(false);
}

// The player's reports reach the media face and the automatic recording
// through connections with this object.
void ChannelSourceSwitch::closeMedia()
{
    // For a source that is not media this lowers the mirror count, and leaveMirror ignores kinds
    // that are no mirror. It works on the kind in the state, so it must run before a new kind is
    // stored.
    if (!m_state.isMediaKind()) {
        ChannelSourceSlot::leaveMirror(m_state.sceneId, m_state.sourceKind);
        return;
    }
    if (CMediaType *media = m_helpers.media.media()) {
        // The connections are cut before the pause, so what the player reports while pausing no
        // longer reaches this channel.
        QObject::disconnect(media, nullptr, this, nullptr);
        ChannelMediaPlayback::pause(media);
    }
}

void ChannelSourceSwitch::releaseMainCamera(bool releaseSource)
{
    // The source is dropped without being stopped here; cameraListChanged stops it before it asks
    // for the release. With false, source and location stay and the camera is merely hidden.
    if (releaseSource) {
        m_sources.dropCurrent();
        m_state.sourceLocation.clear();
        emit tickStateChanged();
    }
    setMainCameraShown(false);
}

void ChannelSourceSwitch::setMainCameraShown(bool shown)
{
    // Three places keep the visibility: the bridge's listeners, the item and the engine. The
    // engine takes the opposite value, hide instead of show.
    emit BridgeConnector::getInstance()->signalMainCameraRestoreVisibleState(shown);
    emit visibilityWanted(shown);
    OpenglImageManager::instance()->setChannelHide(m_state.filters.sceneFilterId(), m_state.filters.channelFilterId(),
                                                   !shown);
}

// The first report after loading is the player's start page: the
// remembered page is restored and nothing is announced for it.
void ChannelSourceSwitch::slidePageReported(const QObject *from, int page)
{
    const QSharedPointer<CFileBase> incoming = m_sources.incoming();
    // A report from a slide show that is neither current nor incoming is late news of a replaced
    // source and is ignored. A null sender is accepted without this check.
    if (from && from != m_sources.current().data() && (!incoming || from != incoming.data()))
        return;
    qInfo() << " ppt send pageChanged signals ,page:" << page;
    // With page 4 remembered, the first report of page 0 lowers the flag and turns the player to
    // 4. The report of page 4 that follows equals m_iPptPage, so it asks for no new thumbnail, but
    // it is announced below like any other page.
    if (page == 0 && m_state.m_bPptLoaded) {
        m_state.m_bPptLoaded = false;
        auto *slides = qobject_cast<CPptType *>(m_sources.current().data());
        // Page 0 needs no turn, since the player is already there.
        if (m_state.m_iPptPage != 0 && m_state.slideShowSource && slides)
            slides->turntoPage(unsigned(m_state.m_iPptPage));
        return;
    }
    if (page != m_state.m_iPptPage) {
        m_state.m_iPptPage = page;
        m_helpers.thumbnails.requestWithScene();
    }
    m_helpers.paging.setCurrentPage(page);
    emit boundsStale();
    emit slidePageChanged(m_state.channelIndex, m_state.sourceId, page);
    emit pageTurned(m_state.channelId, m_state.sourceId, page, 0);
}

// Every source is built with the item's engine ids, so it hands its
// pictures to the engine itself; the channel only drives it.
void ChannelSourceSwitch::restore(int channelIndex, const QString &source, int sourceType, const QString &sourceId,
                                  const QString &previousPage, const QString &nextPage)
{
    // The request names its channel by index, and one meant for another channel is ignored.
    if (channelIndex != m_state.channelIndex)
        return;
    beginSourceChange(sourceType);
    m_helpers.paging.setNeighbourPictures(previousPage, nextPage);
    m_state.sourceId = sourceId;
    m_state.sourceLocation = source;
    m_helpers.thumbnails.waitFor(sourceType);
    const int group = ChannelSourceFactory::groupOf(sourceType);
    // The state already carries the new kind and id at this point, but no source is opened and the
    // current one stays in the slot.
    if (group == ChannelSourceFactory::Camera && source.isEmpty()) {
        qInfo() << "channel item: restore of a camera without a device ignored, channel" << m_state.channelIndex;
        return;
    }
    // A restore opens its source directly; it does not pass through routeOf, so no transition is
    // started.
    carryOut(ChannelSourceActivation::open(group, ChannelSourceActivation::Path::Restore, m_state));
    m_helpers.look.updateSourceOutputSize();
}

// The video or audio left keeps its place for its next showing.
void ChannelSourceSwitch::switchTo(const QString &source, int sourceType, const QString &sourceId, int moveDirection,
                                   const QString &previousPage, const QString &nextPage)
{
    // Both the id and the location must match. The same id at a new location is a real switch.
    if (m_state.ownsSource(sourceId) && m_state.sourceLocation == source)
        return;
    // Taken first, while the state still names the source being left.
    m_helpers.media.savePosition();
    SettingsDataManager::Instance()->setCurVolumeForAV(0);
    m_helpers.paging.setNeighbourPictures(previousPage, nextPage);
    m_state.sourceLocation = source;
    m_state.sourceId = sourceId;
    m_state.moveDirection = moveDirection;
    m_helpers.thumbnails.restart();
    m_helpers.share.setWindowLost(false);
    m_helpers.controls.hideAll();
    // The old kind is still in the state here. When a mirror is left for a picture, closeMedia
    // sees the mirror and lowers its count; after beginSourceChange it would see the picture and
    // leave the count alone.
    closeMedia();
    beginSourceChange(sourceType);
    const int group = ChannelSourceFactory::groupOf(sourceType);
    if (m_state.switchAnimationRunning) {
        // The newest request wins: a clear that was waiting is cancelled and a parked switch is
        // overwritten. The parked record needs just the group, because location and id are in the
        // state by now.
        m_state.clearRequested = false;
        m_state.waiting = {ChannelItemState::WaitingSwitch::Switch, group, QString(), 0};
        emit stopWanted();
    } else {
        switchToGroup(group);
    }
    m_helpers.look.updateSourceOutputSize();
}

void ChannelSourceSwitch::switchToSlideShow(const QString &slideShow, int page, const QString &sourceId,
                                            int moveDirection)
{
    SettingsDataManager::Instance()->setCurVolumeForAV(0);
    m_helpers.controls.hideAll();
    closeMedia();
    beginSourceChange(SourceType::SinglePageDocument);
    // Set after beginSourceChange, which resets it to false.
    m_state.slideShowSource = true;
    m_state.sourceId = sourceId;
    m_helpers.thumbnails.restart();
    m_state.moveDirection = moveDirection;
    if (m_state.switchAnimationRunning) {
        m_state.clearRequested = false;
        // Unlike switchTo, the description and page travel in the parked record, because
        // sourceLocation is not written until activateSlideShow runs. The group is -1 since the
        // slide-show branch does not read it.
        m_state.waiting = {ChannelItemState::WaitingSwitch::SlideShow, -1, slideShow, page};
        emit stopWanted();
        return;
    }
    activateSlideShow(slideShow, page);
}

void ChannelSourceSwitch::moveMainCamera(const QString &sourceId, const QString &device)
{
    const ChannelCameraDevice::MainCameraMove move = m_helpers.camera.mainCameraMove(sourceId, device);
    // A release excludes the other moves: the source is stopped, the slot emptied and the camera
    // hidden.
    if (move.release) {
        m_state.sourceLocation.clear();
        installSource({}, true);
        setMainCameraShown(false);
        return;
    }
    if (move.showFirst)
        setMainCameraShown(true);
    if (move.reopen) {
        // The opening reads the device from the state, so it is stored before the camera is
        // reopened.
        m_state.sourceLocation = device;
        reopenCamera();
    }
    if (move.showAfter)
        setMainCameraShown(true);
}

// The old camera gets a moment to let its device go before the new one opens it.
void ChannelSourceSwitch::reopenCamera()
{
    m_helpers.camera.setMissing(false);
    m_helpers.camera.announceNetworkCameraLeaving();
    if (const QSharedPointer<CFileBase> previous = m_sources.current()) {
        // The order is stop, empty the slot, wait. The local pointer still holds the old camera
        // during the wait and lets it go at the end of this block, before the new one is opened.
        // The wait blocks the calling thread for 100 ms.
        previous->stopCapture();
        installSource({}, false);
        QThread::msleep(100);
    }
    // The slot is empty by now, so the camera opens the way a channel's first source does.
    carryOut(ChannelSourceActivation::openCamera(ChannelSourceActivation::Path::FirstSource, m_state));
}

void ChannelSourceSwitch::switchToCamera()
{
    switchToGroup(ChannelSourceFactory::Camera);
}

void ChannelSourceSwitch::beginSourceChange(int sourceType)
{
    // Callers that need slideShowSource, a missing flag or a web camera state for the new source
    // set them after this call, since it wipes all three.
    setSourceKind(sourceType);
    m_state.slideShowSource = false;
    m_helpers.camera.setMissing(false);
    // Without this an error of the old network camera would let a restart request start the new
    // one.
    m_helpers.camera.resetWebCamera();
    m_helpers.playback.resetApplied();
}

void ChannelSourceSwitch::installSource(const QSharedPointer<CFileBase> &source, bool stopPrevious)
{
    if (stopPrevious)
        m_sources.stopCurrent();
    // Kind and id are taken back from the state, so they must describe the new source before it is
    // installed. The stop comes first because setCurrentSource replaces without stopping.
    setCurrentSource(source, m_state.sourceKind, m_state.sourceId);
    m_helpers.look.sourceInstalled(m_state.sourceKind);
}

void ChannelSourceSwitch::takeSourceSize(const QSize &fallback, bool keepOnEmpty)
{
    const QSharedPointer<CFileBase> source = m_sources.current();
    if (!source)
        return;
    QSize size = source->getImgRect().size();
    // With keepOnEmpty one zero side is enough to keep the old size: a picture of 0 x 480 changes
    // nothing.
    if (keepOnEmpty && (size.width() == 0 || size.height() == 0))
        return;
    // The fallback needs both sides to be zero: 0 x 0 becomes 640 x 360, while 0 x 480 is taken as
    // it is. A default QSize is invalid and so means no fallback.
    if (fallback.isValid() && size.width() == 0 && size.height() == 0)
        size = fallback;
    m_state.setSourceSize(size);
}

void ChannelSourceSwitch::carryOut(const Opening &opening)
{
    ChannelPictureLook &look = m_helpers.look;
    // The raw pointers are borrowed from the opening, which holds the source for the whole loop.
    // The media pointer is null for a source of another class.
    CFileBase *source = opening.source.data();
    auto *media = qobject_cast<CMediaType *>(source);
    // The steps run strictly in the order given, so an opening that measures or marks its source
    // must list the install before it.
    for (const Step step : opening.steps) {
        switch (step) {
        case Step::ThumbnailsOff: m_helpers.thumbnails.setEnabled(false); break;
        case Step::ThumbnailsOn: m_helpers.thumbnails.setEnabled(true); break;
        case Step::CameraMissing: m_helpers.camera.setMissing(true); break;
        case Step::SharedWindowFound: m_helpers.share.setWindowLost(false); break;
        case Step::SharedWindowLost: m_helpers.share.setWindowLost(true); break;
        case Step::StopCurrent: m_sources.stopCurrent(); break;
        case Step::InstallStoppingPrevious: installSource(opening.source, true); break;
        case Step::Install: installSource(opening.source, false); break;
        case Step::TakeSizeOr640x360: takeSourceSize(QSize(640, 360), false); break;
        case Step::TakeSizeUnlessEmpty: takeSourceSize(QSize(), true); break;
        case Step::TakeSize: takeSourceSize(QSize(), false); break;
        case Step::MarkLoaded: setSourceLoaded(true); break;
        case Step::MarkUnloaded: setSourceLoaded(false); break;
        case Step::WatchMedia:
            m_helpers.media.watch(media, this);
            m_helpers.autoRecord.watch(media, this, m_state, m_sources);
            break;
        case Step::WatchDesktopShare:
            emit desktopShareOpened(qobject_cast<CSSCaptureType *>(source));
            m_helpers.share.watchDesktop(qobject_cast<CSSCaptureType *>(source));
            break;
        case Step::StartMedia: m_helpers.media.start(media, m_helpers.autoRecord.holdsPlayback()); break;
        // The media pointer is used without a check, so this step may be listed only for a media
        // source.
        case Step::ReportDuration: m_helpers.media.durationReported(media->getDuration()); break;
        // This goes through the channel's own startCapture, which respects visibility and clears
        // the stopped flag. The StartCapture step starts the opening's source directly.
        case Step::ResumeCapture: startCapture(); break;
        case Step::PauseCapture: stopCapture(false); break;
        case Step::ClipPicture: look.setProperty(ChannelImageParams::Clip, 1); break;
        case Step::ApplyCameraLook: look.applyStoredCameraSettings(); break;
        case Step::ShowDocumentFromTop: look.showDocument(1, 0, false); break;
        case Step::RefreshPicture: look.refresh(); break;
        case Step::FillBackground: look.fillBackground(m_state.fileType); break;
        case Step::FillWholeCanvasAnnounced: emit canvasFillWanted(true); break;
        case Step::FillWholeCanvas: emit canvasFillWanted(false); break;
        case Step::WatchForMissingCamera: m_helpers.camera.lookAgainLater(); break;
        default: runOnSource(step, source);
        }
    }
}

void ChannelSourceSwitch::runOnSource(Step step, CFileBase *source)
{
    // StartCapture needs a source that is not null. A step without a branch of its own ends in the
    // last two tests and opens a camera or media source, so a new kind of step needs its own case
    // in carryOut or here.
    if (step == Step::StartCapture)
        source->startCapture();
    else if (step == Step::JoinMirror)
        ChannelSourceSlot::joinMirror(m_state.sceneId, m_state.channelId, m_state.mirrorState);
    else if (step == Step::WatchCamera) {
        auto *camera = qobject_cast<CCameraType *>(source);
        m_helpers.camera.watch(camera);
        emit cameraOpened(camera);
    }
    else if (auto *camera = qobject_cast<CCameraType *>(source))
        camera->open();
    else if (auto *media = qobject_cast<CMediaType *>(source))
        media->open();
}

ChannelSourceSwitch::Route ChannelSourceSwitch::routeOf(int group) const
{
    if (!m_sources.current())
        return Route::OpenFirst;
    const bool picture =
        group == ChannelSourceFactory::PictureOrDocument || group == ChannelSourceFactory::AnimatedPicture;
    // A picture or document that is scrolled is switched without animation: at an offset of 120 it
    // takes the restore route, at 0 the transition. A video or camera gets the transition at any
    // offset.
    if (m_state.hasTransition() && (!picture || m_helpers.paging.scrollOffset() == 0))
        return Route::Transition;
    // A camera is closed and given time before the next one opens; the other groups open over the
    // current source.
    return group == ChannelSourceFactory::Camera ? Route::ReopenCamera : Route::Restore;
}

void ChannelSourceSwitch::switchToGroup(int group)
{
    using Path = ChannelSourceActivation::Path;
    // Three routes finish the switch right here and share the refresh below. The transition
    // returns early, because the current source is still the outgoing one; endTransition refreshes
    // later.
    switch (routeOf(group)) {
    case Route::OpenFirst: carryOut(ChannelSourceActivation::open(group, Path::FirstSource, m_state)); break;
    // The transition's end completes the switch.
    case Route::Transition: beginTransition(group); return;
    case Route::ReopenCamera: reopenCamera(); break;
    case Route::Restore: carryOut(ChannelSourceActivation::open(group, Path::Restore, m_state)); break;
    }
    m_helpers.look.refreshAfterSwitch();
}

// The outgoing source draws each step with the incoming one; a kind the
// engine does not know is logged and the transition goes on.
void ChannelSourceSwitch::beginTransition(int group)
{
    // Not null, because routeOf chooses a transition only when there is a current source.
    const QSharedPointer<CFileBase> outgoing = m_sources.current();
    const bool camera = group == ChannelSourceFactory::Camera;
    // The other camera route announces this in reopenCamera, which a transition does not pass
    // through.
    if (camera)
        m_helpers.camera.announceNetworkCameraLeaving();
    const Opening incoming = openIncoming(group);
    carryOut(incoming);
    if (!incoming.source) {
        // With no incoming source there is nothing to animate and the outgoing one stays current.
        // The put-off steps are thrown away, since openIncoming appends to the list and they would
        // otherwise run at the end of the next transition.
        m_laterSteps.clear();
        return;
    }
    // The outgoing source is given a raw pointer. The slot keeps the incoming source alive from
    // beginAnimation on, and endTransition takes the link back with a null before that reference
    // is given up.
    outgoing->to(incoming.source.data());
    outgoing->setMoveDirection(m_state.moveDirection);
    if (!outgoing->setAnimation(MergeType(m_state.animationType))) {
        if (camera)
            outgoing->sendSingleImage();
        qInfo("vyoGraphicsRectItem::m_ptrFileBase->setAnimation() failed");
    }
    // The rectangle is set before beginAnimation, whose last signal asks for the animation to
    // start.
    m_pAnimateThread->setAnimateRect(m_helpers.viewRects.viewRect(m_state.orientedOutputSize()));
    beginAnimation(incoming.source);
}

// The incoming source stays aside and the outgoing one keeps running until
// the end, so nothing installs or stops a source now; the channel's own
// capture start becomes the incoming camera's, which streams into the
// transition already. Each opening finds anew whether its camera is missing
// or its window lost.
ChannelSourceSwitch::Opening ChannelSourceSwitch::openIncoming(int group)
{
    const bool camera = group == ChannelSourceFactory::Camera;
    m_bIncomingCameraMissing = false;
    m_bIncomingSharedWindowLost = false;
    Opening opening = camera ? ChannelSourceActivation::openCamera(ChannelSourceActivation::Path::FirstSource, m_state)
                             : ChannelSourceActivation::open(group, ChannelSourceActivation::Path::Restore, m_state);
    std::vector<Step> now;
    // Order is kept within each of the two lists. Open, Install, ResumeCapture, TakeSize becomes
    // Open and StartCapture for now and TakeSize for later, while Install is dropped because
    // endTransition installs the source itself.
    for (Step step : opening.steps) {
        switch (step) {
        // The finding is kept aside because the missing flag still belongs to the outgoing source;
        // endTransition applies it.
        case Step::CameraMissing: m_bIncomingCameraMissing = true; break;
        case Step::SharedWindowFound:
        case Step::SharedWindowLost: m_bIncomingSharedWindowLost = step == Step::SharedWindowLost; break;
        case Step::Install:
        case Step::InstallStoppingPrevious:
        case Step::StopCurrent: break;
        // The channel's startCapture would act on the current source, which is still the outgoing
        // one, so the step is exchanged for the one that starts the opening's source.
        case Step::ResumeCapture: now.push_back(Step::StartCapture); break;
        default: (runsAtOnce(step) ? now : m_laterSteps).push_back(step);
        }
    }
    opening.steps = std::move(now);
    return opening;
}

void ChannelSourceSwitch::beginAnimation(const QSharedPointer<CFileBase> &incoming)
{
    // The source and the running flag are in place before either signal is sent, so the receiver
    // that starts the animation finds the transition complete.
    m_sources.setIncoming(incoming);
    m_state.switchAnimationRunning = true;
    m_helpers.look.prepareTransitionClip();
    emit tickStateChanged();
    emit animationWanted(m_state.animationDuration);
}

void ChannelSourceSwitch::animationFinished(bool cutShort)
{
    if (cutShort) {
        qInfo("AAAAA--sig_ForceStopAnimationFinished");
        m_helpers.autoRecord.setForcedStopFinishing(true);
    }
    // The order is fixed: a parked request can be carried out only once the transition has ended,
    // because it uses the source just adopted as its outgoing one. An emptying that waited for the
    // animation is completed last. The forced-stop mark covers both the end and the parked
    // request.
    endTransition();
    runWaitingRequest();
    if (cutShort)
        m_helpers.autoRecord.setForcedStopFinishing(false);
    completeEmptyState();
    checkStateReady();
}

// The incoming source becomes current, unless a clear waits: then neither
// does. A run of the transition thread still stepping the pair ends first.
void ChannelSourceSwitch::endTransition()
{
    if (!m_state.switchAnimationRunning)
        return;
    m_pAnimateThread->wait();
    // Lowered before the clear below, which would otherwise take the transition for running and
    // merely note the wish again.
    m_state.switchAnimationRunning = false;
    if (const QSharedPointer<CFileBase> outgoing = m_sources.current())
        outgoing->to(nullptr);
    // The put-off steps are taken out of the member here, so none of the early returns below can
    // leave them to a later transition. The opening also holds its own reference to the incoming
    // source.
    const Opening adoption{m_sources.incoming(), std::exchange(m_laterSteps, {})};
    // A clear and a parked switch do not wait together: asking for one cancels the other.
    if (m_state.clearRequested) {
        m_state.clearRequested = false;
        clear();
        return;
    }
    const QSharedPointer<CFileBase> incoming = m_sources.incoming();
    // The recording state is told while the slot still holds both sources, before the incoming one
    // is moved.
    if (incoming)
        m_helpers.autoRecord.acceptAnimationTarget(ChannelAutoRecordState::channelOf(m_state, m_sources),
                                                  incoming.data());
    m_sources.setIncoming({});
    if (!incoming) {
        emit tickStateChanged();
        return;
    }
    // A waiting request has stored its own source in the state already.
    if (m_state.waiting.kind != ChannelItemState::WaitingSwitch::Nothing) {
        // The state already describes the next source, so the size, flags and steps of this one
        // would be wrong there. It just takes its place in the slot, to serve as the outgoing
        // source of the parked request.
        m_sources.replace(incoming, true);
        emit tickStateChanged();
        return;
    }
    installSource(incoming, true);
    // Both findings go in after the install and before the steps, because a PauseCapture step
    // reads the missing flag to decide whether to stop the source.
    m_helpers.camera.setMissing(m_bIncomingCameraMissing);
    m_helpers.share.setWindowLost(m_bIncomingSharedWindowLost);
    carryOut(adoption);
    m_helpers.look.refreshAfterSwitch();
    m_helpers.media.applyPending();
    m_helpers.look.updateSourceOutputSize();
}

void ChannelSourceSwitch::runWaitingRequest()
{
    // The record is emptied before it is acted on: the switch may begin another transition, and a
    // request parked during that one must not be lost or mixed with this one.
    const ChannelItemState::WaitingSwitch waiting = std::exchange(m_state.waiting, {});
    if (waiting.kind == ChannelItemState::WaitingSwitch::Nothing)
        return;
    if (waiting.kind == ChannelItemState::WaitingSwitch::SlideShow) {
        activateSlideShow(waiting.slideShow, waiting.page);
        return;
    }
    // The route is chosen anew, so the parked switch may itself run as a transition from the
    // source just adopted.
    switchToGroup(waiting.group);
    m_helpers.look.updateSourceOutputSize();
}

void ChannelSourceSwitch::activateSlideShow(const QString &description, int page)
{
    // Building needs only the engine ids from the request, so it does not matter that
    // sourceLocation is stored further down. A slide show replaces the current source at once,
    // without a transition.
    CPptType *slides = ChannelSourceSlot::buildSlideShow(ChannelSourceSlot::requestOf(m_state));
    // The lambda passes its own slide show along, so slidePageReported can tell a report of this
    // one from a late report of a replaced one.
    connect(slides, &CPptType::pageChanged, this, [this, slides](int reported) { slidePageReported(slides, reported); });
    // The shared pointer takes ownership here. The install comes before the loading, so reports
    // sent during it already come from the current source.
    installSource(QSharedPointer<CFileBase>(slides), true);
    m_state.sourceLocation = description;
    m_state.m_iPptPage = page;
    m_state.m_bPptLoaded = false;
    if (description.isEmpty())
        setSourceLoaded(false);
    else if (ChannelSourceSlot::configureSlideShow(slides, description, page))
        setSourceLoaded(m_state.m_bPptLoaded = true);
    else
        qWarning() << "channel item: slide show description unreadable, channel" << m_state.channelIndex;
    const ChannelSourceSlot::SlideShowOutline outline = ChannelSourceSlot::outlineOf(description);
    if (outline.found)
        m_state.m_iPptPageCount = outline.pageCount;
    // Without an outline this is 160 x 90. The size is stored before the resize, which fits the
    // slides into a rectangle worked out from it.
    m_state.setSourceSize(outline.size);
    slides->resize(m_helpers.viewRects.sourceViewRect(m_state.orientedOutputSize(), m_state.sourceSize(), false).size());
    m_helpers.look.refreshAfterSwitch(true);
}

void ChannelSourceSwitch::applyEmptyState(const CurrentSceneAutoRecordToken &token)
{
    // The recording state takes its view of the channel first, while the sources are still there
    // to be read.
    m_helpers.autoRecord.beginEmpty(ChannelAutoRecordState::channelOf(m_state, m_sources), token);
    m_state.waiting = {};
    m_sources.stopBoth();
    // During a transition the incoming source has to stay in the slot, because the outgoing one
    // still points at it; endTransition lets it go.
    if (!m_state.switchAnimationRunning)
        m_sources.setIncoming({});
    clear();
    // During a transition clear has just noted the wish, so animationFinished calls this again
    // once the sources are gone.
    completeEmptyState();
}

bool ChannelSourceSwitch::completeEmptyState()
{
    ChannelAutoRecordState::Channel channel = ChannelAutoRecordState::channelOf(m_state, m_sources);
    // The view rectangle is worked out only while an emptying is pending.
    if (m_helpers.autoRecord.hasPendingEmpty())
        channel.viewRect = m_helpers.viewRects.viewRect(m_state.orientedOutputSize());
    return m_helpers.autoRecord.completeEmpty(channel);
}

void ChannelSourceSwitch::checkStateReady()
{
    m_helpers.autoRecord.checkReady(ChannelAutoRecordState::channelOf(m_state, m_sources), this);
}

void ChannelSourceSwitch::animate(int duration, const QSharedPointer<CFileBase> &source)
{
    // The thread is gone after endAnimation, so a call that comes later does nothing.
    if (m_pAnimateThread)
        m_pAnimateThread->startAnimate(duration, source);
}

void ChannelSourceSwitch::stopAnimation()
{
    if (m_pAnimateThread)
        m_pAnimateThread->slot_forceStopAnimation();
}

void ChannelSourceSwitch::endAnimation()
{
    // The member is null before the deletion begins, so a second call, such as the destructor's
    // after an explicit one, deletes a null pointer and has no effect.
    delete std::exchange(m_pAnimateThread, nullptr);
}

manageAnimateThread *ChannelSourceSwitch::animationThread() const
{
    // Null once endAnimation has run; the object stays owned by this class.
    return m_pAnimateThread;
}
