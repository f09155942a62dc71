#pragma once

#include "studiodesk/shareScreenInfo.h"

#include <QSharedPointer>
#include <QString>
#include <QTimer>

class CFileBase;
class ChannelThumbnailFeed;
class QObject;

// What a channel does about news of its source from outside a source switch:
// a camera leaving or joining the device list, a network camera failing,
// starting and restarting, a shared window hidden, closed or brought to the
// front, and monitors coming and going (a burst settles into one thumbnail
// 500 ms after its last change). It keeps the network camera's state. Main
// thread.
class ChannelSourceEvents
{
public:
    // What the events read of the channel.
    struct Channel
    {
        int sourceKind = 0;
        bool mainCamera = false;
        // The camera's device name or the network camera's address.
        QString location;
        QString sceneId;
        QString channelId;
        QString sourceId;
        // The scene has stopped this channel's capture.
        bool captureStopped = false;
        bool scenePaused = false;
        shareScreenInfo share;
    };

    class Host
    {
    public:
        virtual Channel eventChannel() const = 0;
        virtual QSharedPointer<CFileBase> eventSource() const = 0;
        // The camera-missing state the channel's source openings keep too.
        virtual bool isEventCameraMissing() const = 0;
        virtual void setEventCameraMissing(bool missing) = 0;
        // The lost main camera: its source released, the item and its
        // engine channel hidden.
        virtual void releaseMainCamera(bool releaseSource) = 0;

    protected:
        ~Host() = default;
    };

    ChannelSourceEvents(Host &host, ChannelThumbnailFeed &thumbnails, QObject *context);

    void cameraListChanged();
    // Only ids are logged: an error text may carry the camera's address.
    void webCameraFailed();
    void webCameraStarted();
    // A restart only follows an error: asked for this scene and channel
    // (the source id is not compared), or for every network camera when the
    // message link came back.
    void restartRequested(const QString &sceneId, const QString &channelId, const QString &sourceId);
    void messageLinkBack();
    bool hasWebCameraFailed() const { return m_bWebCameraError; }
    bool hasWebCameraStarted() const { return m_bWebCameraStarted; }
    // A new source starts without the old camera's state.
    void resetWebCamera();

    void sharedWindowClosed(quint64 window);
    void sharedWindowHidden(quint64 window);
    // "Show source": activated through the window manager, which maps and
    // raises a hidden or minimised window too.
    void showSharedWindow();
    void screensChanged();

private:
    bool isOwnWindow(quint64 window, QSharedPointer<CFileBase> &source) const;
    void restartFailedCamera();

    Host &m_host;
    ChannelThumbnailFeed &m_thumbnails;
    bool m_bWebCameraError = false;
    bool m_bWebCameraStarted = false;
    QTimer m_screenTimer;
};
