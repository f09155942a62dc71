/*
 * Decides how a channel's current source is drawn: its size, clip, rotation, camera look,
 * background fill and document page. Picture properties collect in m_params and reach the picture
 * through the filters in m_state, while documents are drawn by m_document with the scroll offset
 * kept in m_paging. Camera settings are stored in m_cameraLook, which later output sizes and
 * transition clips read, so they must be stored before those are computed. The channel's state has
 * to describe the new source already when these methods run, since they read it afresh on each
 * call.
 */
#include "ChannelPictureLook.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelViewRects.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "capture/CFileBase.h"

#include <QDebug>

#include <utility>

ChannelPictureLook::ChannelPictureLook(const ChannelItemState &state, const ChannelSourceSlot &sources,
                                       ChannelViewRects &viewRects, DocumentPaging &paging)
    : m_state(state)
    , m_sources(sources)
    , m_viewRects(viewRects)
    , m_paging(paging)
    , m_document(paging, [this](int page, int direction) {
        emit pageTurned(m_state.channelId, m_state.sourceId, page, direction);
    })
{
}

const ChannelFilterGateway &ChannelPictureLook::stateFilters() const
{
    return m_state.filters;
}

QRect ChannelPictureLook::channelView() const
{
    return m_viewRects.sourceViewRect(outputSize());
}

QSize ChannelPictureLook::outputSize() const
{
    return m_state.orientedOutputSize();
}

bool ChannelPictureLook::isDocument() const
{
    return ChannelDocumentView::isDocument(m_state.fileType, m_state.isBackground());
}

AvatarBindInfo ChannelPictureLook::avatar() const
{
    AvatarBindInfo channel;
    channel.sceneId = m_state.sceneId;
    channel.channelId = m_state.channelId;
    channel.sourceId = m_state.sourceId;
    channel.sceneFilterId = m_state.filters.sceneFilterId();
    channel.channelFilterId = m_state.filters.channelFilterId();
    channel.mainCamera = m_state.isMainCamera();
    return channel;
}

void ChannelPictureLook::setProperty(int code, int value)
{
    const ChannelImageParams::Write write = m_params.setProperty(code, value, m_state.switchAnimationRunning);
    if (write == ChannelImageParams::Write::Nothing)
        return;
    // The size goes into m_params before the send below, so that the values sent belong to the
    // current view.
    if (write == ChannelImageParams::Write::ResizeAndSend)
        refreshChannelSize();
    m_params.sendByRule(m_params.record(), m_state.isMirrorCamera(), m_state.filters);
    // A property that affects a document's placement needs the page drawn again, at the offset
    // already scrolled to. For other sources showDocument() returns without drawing.
    if (ChannelImageParams::movesDocument(code))
        showDocument(1, m_paging.scrollOffset(), false);
}

void ChannelPictureLook::redisplay(int clip)
{
    // A document is drawn again at its present offset and the clip argument is ignored; other
    // sources take it as a property.
    if (isDocument())
        showDocument(1, m_paging.scrollOffset(), false);
    else
        setProperty(ChannelImageParams::Clip, clip);
}

ChannelDocumentView::Channel ChannelPictureLook::documentChannel() const
{
    ChannelDocumentView::Channel channel;
    channel.source = m_sources.current();
    channel.sourceId = m_state.sourceId;
    channel.fileType = m_state.fileType;
    channel.view = channelView();
    // This is the plain output size from the state, not the oriented one that outputSize() returns
    // and channelView() is computed with.
    channel.output = m_state.outputSize();
    channel.itemRect = m_viewRects.itemRect();
    channel.sourceSize = m_state.sourceSize();
    channel.mirrorCamera = m_state.isMirrorCamera();
    return channel;
}

void ChannelPictureLook::showDocument(int clipMode, int centerYOffset, bool force)
{
    qInfo() << "ZZZZ---enter iCenterYOffset:" << centerYOffset << "---m_iCenterYOffset:" << m_paging.scrollOffset();
    if (!isDocument())
        return;
    m_document.show(documentChannel(), clipMode, centerYOffset, force, m_params, m_state.filters);
    // Remembered so that sourceInstalled() can clear the page values once a source of another type
    // follows.
    m_bDocumentShown = true;
}

void ChannelPictureLook::sourceInstalled(int sourceKind)
{
    m_params.setFileType(ChannelImageParams::fileTypeOfKind(sourceKind));
    // The exchange runs only for a source that is no document, so the clean-up happens once, on
    // the first such source after a document was shown. A change from one document to another
    // keeps the flag.
    if (isDocument() || !std::exchange(m_bDocumentShown, false))
        return;
    m_params.clearPage();
    m_paging.setScroll(0, false);
    refresh();
}

void ChannelPictureLook::resetDocumentPage(const QString &sourceId)
{
    // Only a scrolled long page has an offset to take back, so other documents are not drawn
    // again.
    if (m_state.ownsSource(sourceId) && isDocument() && m_paging.isLongPageScrolling())
        showDocument(1, 0, false);
}

void ChannelPictureLook::loadAdjacentPage(const QString &picture)
{
    m_document.loadAdjacentPage(m_sources.current(), picture);
}

bool ChannelPictureLook::measureLongPage()
{
    return m_document.measureLongPage(m_state.sourceSize(), m_params.rotation());
}

void ChannelPictureLook::prepareTransitionClip()
{
    // No transition is set up, so the source needs no clip for one.
    if (m_state.animationDuration == 0 || m_state.animationType == -1)
        return;
    const QRect view = channelView();
    int clipType = 0;
    if (isDocument())
        clipType = m_document.transitionClip(documentChannel(), m_params.rotation());
    else if (m_state.sourceKind == SourceType::LocalCamera)
        clipType = m_cameraLook.settings().isCircle ? 3 : 1;
    if (const QSharedPointer<CFileBase> source = m_sources.current())
        source->setDstClipType(clipType, view.width(), view.height());
}

void ChannelPictureLook::updateSourceOutputSize()
{
    const QSharedPointer<CFileBase> source = m_sources.current();
    if (!source)
        return;
    const QRect view = channelView();
    int width = view.width();
    int height = view.height();
    // Text that is no number reads as 0 and leaves the view size unchanged. A zoom of 25 gives a
    // factor of 2, so a view of 640 by 360 asks the source for 1280 by 720.
    const int zoom = m_cameraLook.settings().zoom.toInt();
    if (zoom != 0) {
        const float factor = float(zoom) / 25 + 1;
        width = int(width * factor);
        height = int(height * factor);
    }
    source->changeOutput(width, height, QRect(0, 0, 0, 0));
}

void ChannelPictureLook::fillBackground(int fileType)
{
    if (!m_state.isBackground())
        return;
    const QString name = BridgeConnector::getInstance()->getSourceTypeName(fileType);
    // Other file types leave the background's parameters untouched.
    if (name != QLatin1String("Image") && name != QLatin1String("AnimationPic"))
        return;
    m_params.fillBackground(channelView().size(), m_state.outputSize(), m_state.filters);
}

void ChannelPictureLook::setClipForChannel(int channelType)
{
    const bool camera = channelType == ChannelType::Camera || channelType == ChannelItemState::kMainCameraChannel;
    m_params.setClipForChannel(camera, m_state.sourceKind);
}

void ChannelPictureLook::refreshChannelSize()
{
    m_params.setChannelSize(channelView().size(), outputSize());
}

void ChannelPictureLook::applyCameraSettings(const CameraSettings &settings, bool apply)
{
    ChannelCameraLook::Target target;
    target.sourceKind = m_state.sourceKind;
    target.mirrorCamera = m_state.isMirrorCamera();
    target.transition = m_state.hasTransition();
    target.longPageScrolling = m_paging.isLongPageScrolling();
    // The flag for separate beauty levels follows the interface language, not the camera or its
    // settings.
    target.separateBeautyLevels = m_state.chineseInterface;
    target.channelSize = channelView().size();
    target.outputSize = outputSize();
    target.channel = avatar();
    ChannelCameraLook::apply(settings, apply, target, m_params, m_state.filters);
}

void ChannelPictureLook::updateCameraSettings(const CameraSettings &settings, int fileType)
{
    m_cameraLook.setSettings(settings);
    // The given settings are only stored at this point; the call receives default settings with
    // apply false.
    applyCameraSettings(CameraSettings(), false);
    if (m_state.portrait)
        fillBackground(fileType);
}

void ChannelPictureLook::setCameraSettings(const QString &sourceId, const CameraSettings &settings)
{
    if (sourceId != m_state.sourceId)
        return;
    m_cameraLook.setSettings(settings);
    applyCameraSettings(settings, true);
    // Must come after setSettings(), because the output size is computed from the stored zoom.
    updateSourceOutputSize();
}

void ChannelPictureLook::replaceCameraSettings(const CameraSettings &settings)
{
    m_cameraLook.setSettings(settings);
    updateSourceOutputSize();
}

void ChannelPictureLook::reapplyCameraSettings()
{
    if (m_state.sourceKind == SourceType::LocalCamera || m_state.sourceKind == SourceType::NetworkCamera
        || m_state.isMirrorCamera()) {
        applyStoredCameraSettings();
    } else if (!m_state.isMirrorSource() && isDocument()) {
        // A document gets its output size before it is drawn and then returns, while the other
        // branches set the size last. Its page starts again at offset 0.
        updateSourceOutputSize();
        showDocument(1, 0, false);
        fillBackground(m_state.fileType);
        return;
    } else {
        refresh();
        fillBackground(m_state.fileType);
    }
    updateSourceOutputSize();
}

void ChannelPictureLook::setCameraShape(bool circle)
{
    setProperty(ChannelImageParams::Circle, circle ? 1 : 0);
    // The picture property alone would be lost to later readers of the camera look, such as
    // prepareTransitionClip(), so the shape is stored as well.
    storeCameraShape(circle);
}

// The stored look takes the shape and the scenario hears of it.
void ChannelPictureLook::storeCameraShape(bool circle)
{
    m_cameraLook.setCircle(circle);
    emit BridgeConnector::getInstance()->signalUpdateCameraShapeConfigSet(m_state.channelId, m_state.sourceId, circle);
}

void ChannelPictureLook::restoreAvatar(const QString &sourceId, const CameraSettings &settings) const
{
    if (sourceId == m_state.sourceId)
        ChannelCameraLook::restoreAvatar(settings, avatar(), m_state.filters);
}

// The avatar comes from the stored camera look rather than from a caller.
void ChannelPictureLook::reapplyAvatar() const
{
    const bool avatarKind = m_state.sourceKind == SourceType::LocalCamera || m_state.isMirrorSource();
    if (!avatarKind || !SettingsDataManager::Instance()->getV3DSupportState())
        return;
    // Passing the channel's own source id makes the id test in restoreAvatar() hold.
    restoreAvatar(m_state.sourceId, m_cameraLook.settings());
}

bool ChannelPictureLook::toggleMirrorClip()
{
    qInfo("AAAAA---slot_airplayClipBtnClicked()");
    const bool clip = !m_params.isAirplayClipOn();
    // Only the flag changes here; the shared setting and the picture follow in finishMirrorClip().
    m_params.setAirplayClipOn(clip);
    return clip;
}

void ChannelPictureLook::finishMirrorClip(bool clip)
{
    // The shared setting is written even when this channel shows no mirror source; only the
    // picture work below depends on that.
    SettingsDataManager::Instance()->setIsCurAirplayClip(clip);
    if (!m_state.isMirrorSource())
        return;
    refreshChannelSize();
    // Taking the clip off also ends the circle shape, in the parameters as well as in the stored
    // look.
    if (!clip) {
        m_params.setProperty(ChannelImageParams::Circle, 0, false);
        storeCameraShape(false);
    }
    m_params.setProperty(ChannelImageParams::Clip, clip ? 1 : 0, false);
    // Both properties are written first and sent together, so the circle and clip changes reach
    // the filters in one step.
    m_params.send(m_state.filters);
}

void ChannelPictureLook::dropMirrorClip()
{
    if (!m_state.isMirrorCamera())
        return;
    // Clears the flag in m_params and the shared setting together, so the two agree. Nothing is
    // sent, and the picture keeps its look until the next send.
    m_params.setAirplayClipOn(false);
    SettingsDataManager::Instance()->setIsCurAirplayClip(false);
}
