/*
 * Turns outside news about a channel's source into calls on that source, on the host and on the
 * thumbnail feed. The handlers read the channel and its source from the host at the moment the
 * news arrives, so between calls this object keeps just two network camera flags and a settle
 * timer. The camera-missing flag lives in the host; camera handlers compare it before they write
 * it, so a state signal marks a change and not a repeated report.
 */
#include "ChannelSourceEvents.h"

#include "BridgeConnector.h"
#include "ChannelThumbnailFeed.h"
#include "SettingsDataManager.h"
#include "SourceType.h"
#include "VideoSourceManager.h"
#include "VyoUtils.h"
#include "capture/CFileBase.h"
#include "share/shareAppHWndManager.h"

#include <QDebug>

namespace {

const int kScreenSettleMs = 500;

} // namespace

ChannelSourceEvents::ChannelSourceEvents(Host &host, ChannelThumbnailFeed &thumbnails, QObject *context)
    : m_host(host)
    , m_thumbnails(thumbnails)
{
    // Single shot matters for the settling: starting a running timer again restarts its interval,
    // so changes at 0, 200 and 400 ms give one timeout at 900 ms. The timer is a member, so the
    // lambda's this cannot outlive the connection.
    m_screenTimer.setSingleShot(true);
    m_screenTimer.setInterval(kScreenSettleMs);
    QObject::connect(&m_screenTimer, &QTimer::timeout, context, [this] { m_thumbnails.requestKeepingWait(); });
}

// An ordinary camera stops while it is gone and captures again on its
// return; the main camera is released and hidden. A capture the scene
// stopped is left alone, but the state follows the list.
void ChannelSourceEvents::cameraListChanged()
{
    qInfo("AAAAA--slot_CurLocalCameraChanged");
    const Channel channel = m_host.eventChannel();
    const QSharedPointer<CFileBase> source = m_host.eventSource();
    if (!source || channel.location.isEmpty())
        return;
    if (!channel.mainCamera && channel.sourceKind != SourceType::LocalCamera)
        return;
    // A main camera fed by a network camera is stored by its address, while the device check wants
    // an id, so the address is translated first. Other cameras are looked up by their location
    // directly.
    const QString device = channel.mainCamera && channel.sourceKind == SourceType::NetworkCamera
                               ? SettingsDataManager::Instance()->getWebCamIDByUrl(channel.location)
                               : channel.location;
    const bool present = VideoSourceManager::getInstance()->isCameraExist(device);
    const bool missing = m_host.isEventCameraMissing();
    // The list and the stored flag already agree: present and not missing, or absent and missing.
    // A list change caused by another device ends here.
    if (present == !missing)
        return;
    m_host.setEventCameraMissing(!present);
    if (channel.mainCamera) {
        // The return of a main camera clears the missing flag and does no more; nothing is
        // restarted or shown from here.
        if (present)
            return;
        if (!channel.captureStopped)
            source->stopCapture();
        // The argument is false when the scene had stopped the capture, and the host is then told
        // to hide the camera without releasing its source.
        m_host.releaseMainCamera(!channel.captureStopped);
        emit BridgeConnector::getInstance()->signalCurMainCameraLost();
        return;
    }
    if (present) {
        if (!channel.captureStopped)
            source->startCapture();
        m_thumbnails.requestAgain();
    } else if (!channel.captureStopped) {
        source->stopCapture();
    }
}

void ChannelSourceEvents::webCameraFailed()
{
    const Channel channel = m_host.eventChannel();
    qWarning() << "WWWWW--slot_WebCamError: channel" << channel.channelId << "source" << channel.sourceId;
    // Both flags are set before the early return, so a repeated failure still leaves the camera
    // open to a restart although no second signal is sent.
    m_bWebCameraError = true;
    m_bWebCameraStarted = false;
    if (m_host.isEventCameraMissing())
        return;
    m_host.setEventCameraMissing(true);
    emit BridgeConnector::getInstance()->signalWebCameraStateChanged(channel.sceneId, channel.channelId,
                                                                     channel.sourceId, true);
}

// Started while its scene is paused, the camera stops again and asks for no
// thumbnail.
void ChannelSourceEvents::webCameraStarted()
{
    qInfo("WWWWW--slot_WebCamStarted");
    m_bWebCameraError = false;
    m_bWebCameraStarted = true;
    const Channel channel = m_host.eventChannel();
    const QSharedPointer<CFileBase> source = m_host.eventSource();
    if (channel.scenePaused && channel.sourceKind == SourceType::NetworkCamera && source) {
        source->stopCapture();
        qInfo("WWWWW--m_bScenePaused is true,need stop web camera");
        return;
    }
    // The signal goes out just for a camera that had been marked missing; its last argument is
    // false here and true in webCameraFailed.
    if (m_host.isEventCameraMissing()) {
        m_host.setEventCameraMissing(false);
        emit BridgeConnector::getInstance()->signalWebCameraStateChanged(channel.sceneId, channel.channelId,
                                                                         channel.sourceId, false);
    }
    m_thumbnails.requestAfterCameraStart();
}

void ChannelSourceEvents::restartRequested(const QString &sceneId, const QString &channelId, const QString &sourceId)
{
    qInfo() << "AAAAA--slot_webCameraNeedRestart---sceneId:" << sceneId << "--channelId:" << channelId
            << "---sourceId:" << sourceId << "---m_bWebCameraError:" << m_bWebCameraError;
    const Channel channel = m_host.eventChannel();
    if (sceneId == channel.sceneId && channelId == channel.channelId)
        restartFailedCamera();
}

void ChannelSourceEvents::messageLinkBack()
{
    qInfo("AAAAA--slot_webSocketReconnected");
    restartFailedCamera();
}

void ChannelSourceEvents::restartFailedCamera()
{
    const Channel channel = m_host.eventChannel();
    const QSharedPointer<CFileBase> source = m_host.eventSource();
    // The error flag stays set after this start. It falls in webCameraStarted or resetWebCamera,
    // so further requests keep trying until the camera reports that it runs.
    if (m_bWebCameraError && channel.sourceKind == SourceType::NetworkCamera && source)
        source->startCapture();
}

void ChannelSourceEvents::resetWebCamera()
{
    m_bWebCameraError = false;
    m_bWebCameraStarted = false;
}

bool ChannelSourceEvents::isOwnWindow(quint64 window, QSharedPointer<CFileBase> &source) const
{
    const Channel channel = m_host.eventChannel();
    // The source is handed out even when the answer is false, and it may be null then; callers use
    // it after a true result.
    source = m_host.eventSource();
    return channel.sourceKind == SourceType::SharedWindow && channel.share.target.hwnd == window && source;
}

// Without a capture session the window may close while its program goes on:
// the picture is cleared only once the program has ended.
void ChannelSourceEvents::sharedWindowClosed(quint64 window)
{
    QSharedPointer<CFileBase> source;
    if (!isOwnWindow(window, source))
        return;
    if (!SettingsDataManager::Instance()->isSupportWGCCapture() && VyoUtils::checkProcessIsRunningByWndId(window))
        return;
    source->clearImage();
}

void ChannelSourceEvents::sharedWindowHidden(quint64 window)
{
    QSharedPointer<CFileBase> source;
    if (isOwnWindow(window, source) && SettingsDataManager::Instance()->isSupportWGCCapture())
        source->hideAppWindow();
}

void ChannelSourceEvents::showSharedWindow()
{
    const Channel channel = m_host.eventChannel();
    // This tests the share record's type, where isOwnWindow tests the channel's source kind. A
    // window that cannot be raised is logged, and the capture is resumed all the same.
    if (channel.share.type != SourceType::SharedWindow)
        return;
    if (!bringWindowToForeground(channel.share.target.hwnd))
        qInfo() << "channel item: shared window" << channel.share.target.hwnd << "could not be brought to the front";
    const QSharedPointer<CFileBase> source = m_host.eventSource();
    if (source && SettingsDataManager::Instance()->isSupportWGCCapture())
        source->resumeCapture();
}

void ChannelSourceEvents::screensChanged()
{
    if (m_host.eventChannel().sourceKind == SourceType::SharedScreen)
        m_screenTimer.start();
}
