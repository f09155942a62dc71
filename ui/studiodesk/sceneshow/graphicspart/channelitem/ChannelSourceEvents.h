#pragma once

#include <QTimer>

#include <functional>

// What a channel does about news of its source from outside a source switch:
// a camera leaving or joining the device list, a network camera failing and
// starting, and monitors coming and going. It keeps the network camera's
// state and settles bursts of monitor changes; the item carries out the
// steps it answers. Main thread.
class ChannelSourceEvents
{
public:
    // The device list changed.
    enum class CameraStep {
        None,
        StopCapture,
        // Back in the list: capture again (unless the scene stopped it) and
        // a thumbnail after the usual wait.
        StartCapture,
        // The main camera is gone: released (unless the scene stopped it),
        // hidden with its engine channel, its loss announced.
        LoseMainCamera,
    };
    struct CameraCheck
    {
        int sourceKind = 0;
        bool mainCamera = false;
        // The device (for the main camera's network camera, its id) is listed.
        bool present = false;
        bool captureStopped = false;
    };
    // missing: the channel's camera-missing flag, updated here.
    static CameraStep cameraListChanged(const CameraCheck &check, bool &missing, bool &captureToChange);

    // A network camera's error: true when the loss is to be announced (the
    // first error since the camera last started).
    bool webCameraFailed(bool &missing);
    enum class StartStep {
        // The scene is paused: the camera stops again, without a thumbnail.
        StopAgain,
        // Back after a loss: announced, then a thumbnail after its wait.
        AnnounceReturn,
        Thumbnail,
    };
    StartStep webCameraStarted(bool scenePaused, bool networkCameraShown, bool &missing);
    bool hasWebCameraFailed() const { return m_bWebCameraError; }
    bool hasWebCameraStarted() const { return m_bWebCameraStarted; }
    // A new source starts without the old camera's state.
    void resetWebCamera();

    // Monitor changes settle 500 ms after the last one, then call back once.
    void watchScreens(QObject *context, std::function<void()> settled);
    void screensChanged();

private:
    bool m_bWebCameraError = false;
    bool m_bWebCameraStarted = false;
    QTimer m_screenTimer;
};
