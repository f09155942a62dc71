/*
 * Keeps one channel's camera in step with what happens to it from outside: device list changes,
 * network camera failures and starts, restart requests and a new device for the main camera.
 * m_bMissing says the device is gone, m_bWebCameraError is what lets a restart through, and
 * m_bWebCameraStarted records a start until the next failure or reset. The handlers read the
 * item's state and current source at each call, start or stop capture themselves, and pass the
 * rest on by their own signals and through BridgeConnector. m_bMissing also works as a latch, so
 * repeated reports of the same condition are not announced to the hub again.
 */
#include "ChannelCameraDevice.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelThumbnailFeed.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/VideoSourceManager.h"
#include "capture/CCameraType.h"

#include <QDebug>
#include <QPoint>
#include <QTimer>

namespace {

const int kMissingCameraRetryMs = 1500;

} // namespace

// State, source slot and thumbnail feed are held by reference, so all three must outlive this
// object; in return every method sees the item's latest values.
ChannelCameraDevice::ChannelCameraDevice(const ChannelItemState &state, const ChannelSourceSlot &sources,
                                         ChannelThumbnailFeed &thumbnails)
    : m_state(state)
    , m_sources(sources)
    , m_thumbnails(thumbnails)
{
}

void ChannelCameraDevice::resetWebCamera()
{
    // Only the two network camera flags are cleared. m_bMissing keeps its value, so whoever opens
    // the new source has to set it through setMissing.
    m_bWebCameraError = false;
    m_bWebCameraStarted = false;
}

void ChannelCameraDevice::watch(CCameraType *camera)
{
    // Call this once per camera: the connections are not unique, so a second call for the same
    // object would deliver each report twice.
    connect(camera, &CCameraType::changeFinished, this, &ChannelCameraDevice::changeFinished);
    connect(camera, &CFileBase::cameraStateChanged, this, [this] {
        m_thumbnails.requestAgain();
        emit stateChanged();
    });
}

void ChannelCameraDevice::followOutputFormat() const
{
    if (m_state.sourceKind != SourceType::LocalCamera || m_bMissing)
        return;
    // The cast gives null for an empty slot or a source of another class, and then nothing is
    // sent.
    if (auto *camera = qobject_cast<CCameraType *>(m_sources.current().data()))
        camera->changeResolutionFps(m_state.frameRate, m_state.outputWidth, m_state.outputHeight);
}

void ChannelCameraDevice::lookAgainLater()
{
    // This looks once and does not rearm itself. The location is read when the timer fires, so a
    // source changed in the meantime is checked under its new location; the timer is dropped if
    // this object goes first.
    QTimer::singleShot(kMissingCameraRetryMs, this, [this] {
        m_bMissing = !VideoSourceManager::getInstance()->isCameraExist(m_state.sourceLocation);
        if (!m_bMissing)
            emit found();
    });
}

void ChannelCameraDevice::announceNetworkCameraLeaving() const
{
    // Kind and ids come from the live state, so this has to run before the state is overwritten
    // with the new source.
    if (m_state.sourceKind == SourceType::NetworkCamera)
        emit BridgeConnector::getInstance()->signalWebCameraStateChanged(m_state.sceneId, m_state.channelId,
                                                                         m_state.sourceId, false);
}

// A shown item stays shown; a hidden one with a device shows again.
ChannelCameraDevice::MainCameraMove ChannelCameraDevice::mainCameraMove(const QString &sourceId,
                                                                        const QString &device) const
{
    MainCameraMove move;
    if (!m_state.isMainCamera() || m_state.sourceId != sourceId)
        return move;
    if (device.isEmpty()) {
        move.release = true;
        return move;
    }
    // With nothing stored and device "A", showFirst and reopen are set and showAfter is not. With
    // "A" stored, "A" given and the item hidden, only showAfter is set. Nothing is changed here;
    // the caller carries the steps out.
    move.showFirst = m_state.sourceLocation.isEmpty();
    move.reopen = device != m_state.sourceLocation;
    move.showAfter = !move.showFirst && !m_state.m_bVisible;
    return move;
}

void ChannelCameraDevice::cameraListChanged()
{
    qInfo("AAAAA--slot_CurLocalCameraChanged");
    // The local shared pointer keeps the source alive to the end of the method, even if a slot of
    // the signals below drops it from the channel.
    const QSharedPointer<CFileBase> source = m_sources.current();
    if (!source || m_state.sourceLocation.isEmpty())
        return;
    const bool mainCamera = m_state.isMainCamera();
    if (!mainCamera && m_state.sourceKind != SourceType::LocalCamera)
        return;
    // A main camera of the network kind stores a URL as its location, so it is turned into a
    // camera id before the device list is asked.
    const QString device = mainCamera && m_state.sourceKind == SourceType::NetworkCamera
                               ? SettingsDataManager::Instance()->getWebCamIDByUrl(m_state.sourceLocation)
                               : m_state.sourceLocation;
    const bool present = VideoSourceManager::getInstance()->isCameraExist(device);
    // Only a change goes further: present with m_bMissing false, or absent with it true, is
    // already known and ends here.
    if (present == !m_bMissing)
        return;
    m_bMissing = !present;
    const bool stopped = m_state.m_bCaptureStopped;
    if (mainCamera) {
        // A main camera that is back only has its flag cleared; no capture is started and no
        // signal sent.
        if (present)
            return;
        if (!stopped)
            source->stopCapture();
        emit mainCameraLost(!stopped);
        emit BridgeConnector::getInstance()->signalCurMainCameraLost();
        return;
    }
    if (present) {
        if (!stopped)
            source->startCapture();
        m_thumbnails.requestAgain();
    } else if (!stopped) {
        source->stopCapture();
    }
}

void ChannelCameraDevice::webCameraFailed()
{
    qWarning() << "WWWWW--slot_WebCamError: channel" << m_state.channelId << "source" << m_state.sourceId;
    m_bWebCameraError = true;
    m_bWebCameraStarted = false;
    emit statusCardChanged();
    // The status card is refreshed on every failure, but the hub hears only of the first one until
    // m_bMissing is cleared again.
    if (m_bMissing)
        return;
    m_bMissing = true;
    emit BridgeConnector::getInstance()->signalWebCameraStateChanged(m_state.sceneId, m_state.channelId,
                                                                     m_state.sourceId, true);
}

// Started while its scene is paused, the camera stops again and asks for no
// thumbnail.
void ChannelCameraDevice::webCameraStarted()
{
    qInfo("WWWWW--slot_WebCamStarted");
    m_bWebCameraError = false;
    m_bWebCameraStarted = true;
    emit statusCardChanged();
    const QSharedPointer<CFileBase> source = m_sources.current();
    if (m_state.filters.isScenePaused() && m_state.sourceKind == SourceType::NetworkCamera && source) {
        // Returning here leaves m_bMissing untouched, so a camera that had failed still announces
        // its recovery at its next start outside a pause.
        source->stopCapture();
        qInfo("WWWWW--m_bScenePaused is true,need stop web camera");
        return;
    }
    if (m_bMissing) {
        m_bMissing = false;
        emit BridgeConnector::getInstance()->signalWebCameraStateChanged(m_state.sceneId, m_state.channelId,
                                                                         m_state.sourceId, false);
    }
    m_thumbnails.requestAfterCameraStart();
}

void ChannelCameraDevice::restartRequested(const QString &sceneId, const QString &channelId, const QString &sourceId)
{
    qInfo() << "AAAAA--slot_webCameraNeedRestart---sceneId:" << sceneId << "--channelId:" << channelId
            << "---sourceId:" << sourceId << "---m_bWebCameraError:" << m_bWebCameraError;
    if (sceneId == m_state.sceneId && channelId == m_state.channelId)
        restartFailedCamera();
}

void ChannelCameraDevice::messageLinkBack()
{
    qInfo("AAAAA--slot_webSocketReconnected");
    restartFailedCamera();
}

void ChannelCameraDevice::restartFailedCamera()
{
    const QSharedPointer<CFileBase> source = m_sources.current();
    // The error flag is not cleared here but by webCameraStarted, so further requests start the
    // capture again until the camera reports a start.
    if (m_bWebCameraError && m_state.sourceKind == SourceType::NetworkCamera && source)
        source->startCapture();
}

void ChannelCameraDevice::openCameraSettings()
{
    if (rejectManualChannelAction(m_state.sceneId, m_state.channelId, m_state.sourceId,
                                  QStringLiteral("channel-settings")))
        return;
    if (m_state.sourceKind != SourceType::LocalCamera)
        return;
    if (m_state.isMainCamera()) {
        emit BridgeConnector::getInstance()->signalShowMainCameraSettngsWid();
        return;
    }
    openSourceSettings();
}

void ChannelCameraDevice::openMirrorSettings()
{
    qInfo("AAAAA---slot_airplaySetBtnClicked()");
    if (m_state.isMirrorSource())
        openSourceSettings();
}

void ChannelCameraDevice::openSourceSettings()
{
    emit selectionWanted();
    QPoint position;
    emit BridgeConnector::getInstance()->signalShowCameraSourceSetWindow(m_state.sceneId, m_state.channelId,
                                                                        m_state.sourceId, position);
}
