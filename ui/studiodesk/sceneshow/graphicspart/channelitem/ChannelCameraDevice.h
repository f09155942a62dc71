#pragma once

#include <QObject>
#include <QString>

class CCameraType;
class ChannelSourceSlot;
class ChannelThumbnailFeed;
struct ChannelItemState;

// A channel's camera as a device: whether it is missing from the device
// list, what the list's changes, a network camera's failures, starts and
// restarts do to it, the main camera's device changes and the camera
// settings windows its buttons open. It reads the channel's state and
// current source; what the item must do answers by return value or by this
// object's signals. Main thread.
class ChannelCameraDevice : public QObject
{
    Q_OBJECT

public:
    // What a new device for the main camera asks of the item, in this order.
    struct MainCameraMove
    {
        // An empty device: the source goes and the item and its engine channel hide.
        bool release = false;
        bool showFirst = false;
        // The new device is stored and the camera opened on it.
        bool reopen = false;
        bool showAfter = false;
    };

    ChannelCameraDevice(const ChannelItemState &state, const ChannelSourceSlot &sources,
                        ChannelThumbnailFeed &thumbnails);

    // The camera-missing state the source openings set too.
    bool isMissing() const { return m_bMissing; }
    void setMissing(bool missing) { m_bMissing = missing; }
    bool hasWebCameraStarted() const { return m_bWebCameraStarted; }
    // A new source starts without the old camera's state.
    void resetWebCamera();

    // Follows the camera's reports; the connections end with this object. Its
    // failures and starts reach the item, which hands them back here.
    void watch(CCameraType *camera);
    // A local camera that is there captures at the channel's output size and rate.
    void followOutputFormat() const;
    // A missing main camera is looked for again 1500 ms later; found follows
    // when it is there then.
    void lookAgainLater();
    // A network camera being replaced no longer counts as failed.
    void announceNetworkCameraLeaving() const;
    // Only the main camera item whose source that is moves.
    MainCameraMove mainCameraMove(const QString &sourceId, const QString &device) const;

    // An ordinary camera stops while it is gone and captures again on its
    // return; the main camera is released and hidden. A capture the scene
    // stopped is left alone, but the state follows the list.
    void cameraListChanged();
    // Only ids are logged: an error text may carry the camera's address.
    void webCameraFailed();
    void webCameraStarted();
    // A restart only follows an error: asked for this scene and channel
    // (the source id is not compared), or for every network camera when the
    // message link came back.
    void restartRequested(const QString &sceneId, const QString &channelId, const QString &sourceId);
    void messageLinkBack();

    // The settings window of a local camera (the scene's own for the main
    // camera), which an automatic recording refuses, or of a phone mirror.
    void openCameraSettings();
    void openMirrorSettings();

signals:
    // A camera finished changing its device or format.
    void changeFinished();
    void stateChanged();
    // The source's status card came or went, or says something new.
    void statusCardChanged();
    void found();
    // The main camera left the device list; with releaseSource its source goes too.
    void mainCameraLost(bool releaseSource);
    // A settings window opens for this channel: the canvas selects it first.
    void selectionWanted();

private:
    void restartFailedCamera();
    void openSourceSettings();

    const ChannelItemState &m_state;
    const ChannelSourceSlot &m_sources;
    ChannelThumbnailFeed &m_thumbnails;
    bool m_bMissing = false;
    bool m_bWebCameraError = false;
    bool m_bWebCameraStarted = false;
};
