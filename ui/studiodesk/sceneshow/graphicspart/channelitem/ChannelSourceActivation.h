#pragma once

#include "ChannelSourceSlot.h"

#include <QSharedPointer>
#include <QSize>
#include <QString>

class CCameraType;
class CFileBase;
class CMediaType;
class CSSCaptureType;

// Opens a channel's source of one kind: builds it with the channel's engine
// ids, makes it current through the host and runs the follow-ups of its kind
// (natural size, filters, background fill, camera look). Restore reopens the
// source a scenario names; FirstSource is the first source an empty channel
// shows. Keeps what an opening learns: whether the camera is missing and
// whether the shared window is gone. Main thread.
class ChannelSourceActivation
{
public:
    enum class Path { Restore, FirstSource };

    // What an opening reads of the channel.
    struct Channel
    {
        int sourceKind = 0;
        QString sceneId;
        QString channelId;
        QString sourceId;
        bool background = false;
        bool mainCamera = false;
        bool visible = true;
        bool document = false;   // the picture shows through the document filter
        ChannelSourceSlot::Request request;
    };

    // What an opening does to the channel.
    class Host
    {
    public:
        virtual Channel activationChannel() const = 0;
        // Makes the source current; stopPrevious stops the old one's capture first.
        virtual void installSource(const QSharedPointer<CFileBase> &source, bool stopPrevious) = 0;
        virtual void stopCurrentSource() = 0;
        virtual void markSourceLoaded(bool loaded) = 0;
        // fallback replaces a 0x0 picture; keepOnEmpty keeps the old size when either side is 0.
        virtual void takeSourceSize(const QSize &fallback, bool keepOnEmpty) = 0;
        virtual void resumeCapture() = 0;
        virtual void pauseCapture() = 0;
        virtual void enableThumbnails(bool enabled) = 0;
        virtual void refreshPicture() = 0;
        virtual void applyCameraLook() = 0;
        virtual void clipPicture() = 0;
        virtual void showDocumentFromTop() = 0;
        virtual void fillBackground() = 0;
        // announce: the canvas hears of the new rectangle.
        virtual void fillWholeCanvas(bool announce) = 0;
        virtual void watchCamera(CCameraType *camera) = 0;
        // A missing main camera is looked for again a moment later.
        virtual void watchForMissingCamera() = 0;
        virtual void watchMedia(CMediaType *media) = 0;
        virtual void startMedia(CMediaType *media) = 0;
        virtual void reportMediaDuration(qint64 milliseconds) = 0;
        virtual void watchDesktopShare(CSSCaptureType *share) = 0;

    protected:
        ~Host() = default;
    };

    explicit ChannelSourceActivation(Host &host);

    // Opens the source of a switch group (ChannelSourceFactory::Group).
    void activate(int group, Path path);
    void activateCamera(Path path);

    bool isCameraMissing() const { return m_bCameraMissing; }
    void setCameraMissing(bool missing) { m_bCameraMissing = missing; }
    bool isSharedWindowLost() const { return m_bSharedWindowLost; }
    void setSharedWindowLost(bool lost) { m_bSharedWindowLost = lost; }

private:
    static QString networkCameraAddress(const Channel &channel);
    void activateMedia(Path path);
    void activatePicture(Path path);
    void activateShare(Path path);
    void activateMirror(Path path);
    void activateAnimatedPicture(Path path);

    Host &m_host;
    bool m_bCameraMissing = false;
    bool m_bSharedWindowLost = false;
};
