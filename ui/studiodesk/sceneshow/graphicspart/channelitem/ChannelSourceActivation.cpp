/*
 * Turns a channel's state into a newly built source and an ordered list of steps, without carrying
 * out the steps. The group picks an opener, which fills a request from the state, has
 * ChannelSourceSlot build the source and adds steps according to the path and the state. The order
 * of the list matters: an install step comes before any step that takes the size of the current
 * source, and capture starts after the install. Nothing is kept between calls.
 */
#include "ChannelSourceActivation.h"

#include "capture/CAnimationPic.h"
#include "capture/CCameraType.h"
#include "capture/CMediaType.h"
#include "capture/CPicType.h"
#include "capture/CSSCaptureType.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelControlPictures.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelDocumentView.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "SettingsDataManager.h"
#include "studiodesk/sceneshow/graphicspart/ChannelSourceFactory.h"
#include "studiodesk/share/shareSourceDataManager.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/VideoSourceManager.h"

#include <QDebug>

namespace {

// The scenario keeps the address without user and password; the camera
// store has the full one under the source's key. An address stored with
// credentials by an older version opens as it is.
QString networkCameraAddress(const ChannelItemState &state)
{
    SourceData source;
    // Without a stored record there is no key for the camera store, so the state's address is used
    // as it stands.
    if (!EpisodeInfoManager::getInstance()->getSourceData(state.sceneId, state.channelId, state.sourceId, source))
        return state.sourceLocation;
    return WebCamSourceManager::getInstance()->openingAddress(source.md5, state.sourceLocation);
}

bool isDocument(const ChannelItemState &state)
{
    return ChannelDocumentView::isDocument(state.fileType, state.isBackground());
}

} // namespace

ChannelSourceActivation::Opening ChannelSourceActivation::open(int group, Path path, const ChannelItemState &state)
{
    // Both share groups use one opener, as do both mirror groups; openShare tells window from
    // desktop by the share record, not by the group.
    switch (group) {
    case ChannelSourceFactory::Camera:
        return openCamera(path, state);
    case ChannelSourceFactory::Media:
        return openMedia(path, state);
    case ChannelSourceFactory::PictureOrDocument:
        return openPicture(path, state);
    case ChannelSourceFactory::WindowShare:
    case ChannelSourceFactory::DesktopShare:
        return openShare(path, state);
    case ChannelSourceFactory::AirPlay:
    case ChannelSourceFactory::CompanionMirror:
        return openMirror(path, state);
    case ChannelSourceFactory::AnimatedPicture:
        return openAnimatedPicture(path, state);
    default:
        qInfo() << "channel item: no source for source type" << state.sourceKind << "channel" << state.channelIndex;
        return {};
    }
}

// A missing local camera is not started; its thumbnail is off until it returns.
ChannelSourceActivation::Opening ChannelSourceActivation::openCamera(Path path, const ChannelItemState &state)
{
    Opening opening;
    std::vector<Step> &steps = opening.steps;
    const bool local = state.sourceKind == SourceType::LocalCamera;
    // Only a local camera is looked up in the device list, so a network camera never counts as
    // missing.
    const bool missing = local && !VideoSourceManager::getInstance()->isCameraExist(state.sourceLocation);
    if (missing)
        steps.push_back(Step::CameraMissing);
    // A network camera gets ThumbnailsOff without CameraMissing, a missing local one gets both,
    // and a local one that is present gets neither.
    if (missing || !local)
        steps.push_back(Step::ThumbnailsOff);
    // The full address goes into the request alone; the state is const and keeps the address it
    // had.
    ChannelSourceSlot::Request request = ChannelSourceSlot::requestOf(state);
    if (!local)
        request.location = networkCameraAddress(state);
    opening.source = QSharedPointer<CFileBase>(ChannelSourceSlot::buildCamera(request));
    const bool firstSource = path == Path::FirstSource;
    // Even a missing camera is installed and opened, so the channel has a current source; what it
    // lacks is ResumeCapture.
    steps.insert(steps.end(), {firstSource ? Step::Install : Step::InstallStoppingPrevious,
                               firstSource ? Step::TakeSizeOr640x360 : Step::TakeSize, Step::MarkLoaded, Step::Open,
                               Step::WatchCamera});
    // Restore ends here: a local camera that is present gets InstallStoppingPrevious, TakeSize,
    // MarkLoaded, Open and WatchCamera, and nothing more.
    if (!firstSource) {
        if (missing && state.isMainCamera())
            steps.push_back(Step::WatchForMissingCamera);
        return opening;
    }
    if (local)
        steps.push_back(Step::ClipPicture);
    if (!missing)
        steps.push_back(Step::ResumeCapture);
    steps.push_back(Step::ApplyCameraLook);
    // Comes last so that a hidden item ends up paused: a local camera that is present gets
    // ClipPicture, ResumeCapture, ApplyCameraLook, PauseCapture.
    if (!state.m_bVisible)
        steps.push_back(Step::PauseCapture);
    return opening;
}

ChannelSourceActivation::Opening ChannelSourceActivation::openMedia(Path path, const ChannelItemState &state)
{
    const QString audioPicture =
        state.sourceKind == SourceType::Audio ? ChannelControlPictures::audioPicture() : QString();
    Opening opening;
    opening.source =
        QSharedPointer<CFileBase>(ChannelSourceSlot::buildMedia(ChannelSourceSlot::requestOf(state), audioPicture));
    // WatchMedia precedes Open and StartMedia, so the watch is in place before playback begins.
    opening.steps = {Step::WatchMedia, Step::Install};
    // With no location the source is still installed, but nothing is opened or started and no
    // duration is reported.
    if (state.sourceLocation.isEmpty())
        opening.steps.push_back(Step::MarkUnloaded);
    else
        opening.steps.insert(opening.steps.end(), {Step::Open, Step::StartMedia, Step::MarkLoaded, Step::ReportDuration});
    // Also reached without a location; a size with a zero side, such as 1920 x 0, then leaves the
    // channel's old size.
    if (path == Path::FirstSource)
        opening.steps.insert(opening.steps.end(), {Step::TakeSizeUnlessEmpty, Step::RefreshPicture});
    return opening;
}

// The background item shows a picture over the whole visible canvas; a
// document goes through the document filter instead of the geometry filter.
ChannelSourceActivation::Opening ChannelSourceActivation::openPicture(Path path, const ChannelItemState &state)
{
    // Both the way the picture is built and the whole-canvas step depend on this; a restored
    // background gets neither.
    const bool firstBackground = path == Path::FirstSource && state.isBackground();
    Opening opening;
    opening.source =
        QSharedPointer<CFileBase>(ChannelSourceSlot::buildPicture(ChannelSourceSlot::requestOf(state), firstBackground));
    const bool loaded = !state.sourceLocation.isEmpty();
    opening.steps = {Step::Install, loaded ? Step::MarkLoaded : Step::MarkUnloaded};
    if (firstBackground)
        opening.steps.push_back(Step::FillWholeCanvas);
    opening.steps.push_back(Step::TakeSize);
    // Restore takes the document step whatever the file type; RefreshPicture is left for a first
    // source that is not a document.
    opening.steps.push_back(path == Path::Restore || isDocument(state) ? Step::ShowDocumentFromTop
                                                                        : Step::RefreshPicture);
    // A first background picture with a file that is no document thus gets Install, MarkLoaded,
    // FillWholeCanvas, TakeSize, RefreshPicture, FillBackground.
    if (loaded && state.isBackground() && !isDocument(state))
        opening.steps.push_back(Step::FillBackground);
    return opening;
}

ChannelSourceActivation::Opening ChannelSourceActivation::openShare(Path path, const ChannelItemState &state)
{
    const ChannelSourceSlot::Request request = ChannelSourceSlot::requestOf(state);
    const int mode = ChannelSourceFactory::shareCaptureMode(request.share.type);
    const bool firstSource = path == Path::FirstSource;
    Opening opening;
    opening.source = QSharedPointer<CFileBase>(ChannelSourceSlot::buildShare(request, firstSource));
    bool lost = false;
    // The program is looked for on the first source only; on restore lost stays false and
    // StartCapture is always listed.
    if (firstSource && mode == SSCapture_Window) {
        lost = !shareSourceDataManager::getInstance()->checkAppIsExist(request.share.target.hwnd);
        opening.steps = {lost ? Step::SharedWindowLost : Step::SharedWindowFound,
                         lost ? Step::ThumbnailsOff : Step::ThumbnailsOn};
    }
    // Listed ahead of StartCapture, so the desktop watch is set up before capturing begins.
    if (mode == SSCapture_Screen)
        opening.steps.push_back(Step::WatchDesktopShare);
    opening.steps.insert(opening.steps.end(), {Step::InstallStoppingPrevious, Step::MarkLoaded});
    // A lost window is still installed and marked loaded: SharedWindowLost, ThumbnailsOff,
    // InstallStoppingPrevious, MarkLoaded, RefreshPicture.
    if (!lost)
        opening.steps.push_back(Step::StartCapture);
    if (firstSource)
        opening.steps.push_back(Step::RefreshPicture);
    return opening;
}

// A record naming neither mirroring class creates nothing; on restore the old
// source is stopped all the same and stays current.
ChannelSourceActivation::Opening ChannelSourceActivation::openMirror(Path path, const ChannelItemState &state)
{
    Opening opening;
    // Stopping comes as a step of its own, ahead of the build's outcome, which is why a plain
    // Install is enough below.
    if (path == Path::Restore)
        opening.steps.push_back(Step::StopCurrent);
    opening.source = ChannelSourceSlot::buildMirror(ChannelSourceSlot::requestOf(state), path == Path::Restore);
    if (!opening.source)
        qInfo() << "MIRR--mirroring record names no mirroring class, channel" << state.channelIndex;
    else
        opening.steps.insert(opening.steps.end(), {Step::Install, Step::MarkLoaded, Step::JoinMirror, Step::StartCapture});
    // A restore that built nothing therefore answers StopCurrent alone, while a first source goes
    // on to RefreshPicture even with a null source.
    if (path == Path::Restore)
        return opening;
    opening.steps.push_back(Step::RefreshPicture);
    if (SettingsDataManager::Instance()->isEnableAirSettings())
        opening.steps.push_back(Step::ApplyCameraLook);
    return opening;
}

ChannelSourceActivation::Opening ChannelSourceActivation::openAnimatedPicture(Path path, const ChannelItemState &state)
{
    Opening opening;
    opening.source = QSharedPointer<CFileBase>(ChannelSourceSlot::buildAnimation(ChannelSourceSlot::requestOf(state)));
    const bool hasFile = !state.sourceLocation.isEmpty();
    const bool fill = state.isBackground() && hasFile;
    opening.steps = {Step::Install, hasFile ? Step::MarkLoaded : Step::MarkUnloaded};
    // Only a first source starts the capture here, and only with a file; a background item takes
    // the whole canvas even without one.
    if (path == Path::FirstSource) {
        if (hasFile)
            opening.steps.push_back(Step::StartCapture);
        if (state.isBackground())
            opening.steps.push_back(Step::FillWholeCanvasAnnounced);
    }
    opening.steps.push_back(Step::TakeSize);
    if (path == Path::FirstSource)
        opening.steps.push_back(Step::RefreshPicture);
    // Applies to both paths: a restored background with a file gets Install, MarkLoaded, TakeSize,
    // FillBackground.
    if (fill)
        opening.steps.push_back(Step::FillBackground);
    return opening;
}
