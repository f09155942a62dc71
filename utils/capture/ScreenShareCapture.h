#pragma once

#include "ScreenCaptureRecords.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class DWMScreenCapture;
class QWidget;
class XcbScreenGrabber;
class wgcAppShareWork;
class wgcScreenShareWork;

// What a share source asks of its capture.
struct ScreenShareCaptureParams
{
    QRect captureRect;                // not read: the whole chosen monitor is captured
    int screenIndex = 0;
    int captureMode = SSCapture_Screen;   // any mode but the screen behaves as a window
    quint64 windowId = 0;             // X11 window id of a window share
    QSize outputSize = QSize(1920, 1080);
    // Windows that must not show in a monitor picture; null entries skipped.
    QList<QWidget *> excludedWidgets;
    // Allows the session technique.
    bool allowGraphicsCapture = false;
    // What the X server offers; not set: asked of the server. Tests set it to
    // pick a technique.
    std::optional<X11CaptureSupport> offered;
};

// Captures one monitor or one window of the X screen for a share source, by
// one of three techniques fixed at construction (chooseTechnique):
// - session: wgcScreenShareWork / wgcAppShareWork run a capture session on a
//   thread of their own that follows DAMAGE at the share's 30 pictures a
//   second; excluded windows are filled;
// - composed: DWMScreenCapture's worker puts the desktop together from
//   window pixmaps ten times a second; excluded windows are left out and
//   what lies below them shows; a desktop start that fails falls back to
//   the per-grab copy;
// - per-grab copy: the monitor is copied on the caller's thread at each
//   grab; excluded windows are filled.
// grabImage copies the newest picture under the capturer's lock, so it may
// be called from any thread. Everything else runs on the owner's thread. A
// stop pauses the capturer until the next start.
class ScreenShareCapture : public QObject
{
    Q_OBJECT

public:
    ScreenShareCapture(ScreenShareCaptureParams &params, QObject *parent = nullptr);
    ~ScreenShareCapture() override;

    // The technique for what the server offers, in order: session (allowed,
    // with MIT-SHM, DAMAGE and XFIXES), composed (Composite 0.2), per-grab
    // copy (any connection), none.
    static ShareTechnique chooseTechnique(const X11CaptureSupport &offered, bool allowGraphicsCapture);
    ShareTechnique technique() const;

    void startCapture();
    // The capturer stops taking pictures until the next start; the newest
    // picture stays.
    void stopCapture();
    // Monitor: the newest picture, or an opaque black 1280x720 one for a
    // monitor that does not exist. Window: WndNotFound and image untouched
    // when the id is no window (any more). True when image is not null.
    // With a place, a session hands the reader's next picture rather than
    // the newest (TimedGrabWorker::takeImg), so a reader keeps each one.
    bool grabImage(QImage &image, quint64 *place = nullptr);
    // A non-empty rectangle becomes the captured area of a monitor (desktop
    // coordinates); windows are always captured whole.
    void changeOutput(int width, int height, const QRect &rect);
    // Session window share: the capture starts again.
    void resumeWGCCapture();
    // Both: windows kept out of monitor pictures from the next picture on,
    // besides the excluded widgets, in place of the list given before.
    void updateExcludedWids(const std::vector<quint64> &windows);
    void updateFilterWindows(const std::vector<quint64> &windows);

signals:
    void WndNotFound();
    void WndCapFailed();
    void WndNoMem();
    void imageReady(QImage img);
    void capWndExit(qlonglong capAppWid);
    // The capturer delivered its first picture after a start; emitted on the
    // capturer's thread.
    void started();

private:
    void enumerateMonitors();
    bool monitorExists() const;
    void startScreenCapture();
    void startAppCapture();
    void startComposed();
    std::vector<quint64> filterWindows() const;
    void grabScreen(QImage &image, quint64 *place);
    void copyScreen(QImage &image);
    bool grabWindow(quint64 window, QImage &image, quint64 *place);

    QVector<MonitorInfo> m_monitors;
    int m_monitorIndex = -1;
    QList<QPointer<QWidget>> m_excludedWidgets;
    std::vector<quint64> m_filterWindows;   // the latest list given
    std::atomic<ShareTechnique> m_technique{ShareTechnique::None};
    QRect m_captureRect;
    int m_captureMode = SSCapture_Screen;
    quint64 m_windowId = 0;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
    // Made by the first start, kept until destruction; grabImage reads them.
    std::atomic<wgcScreenShareWork *> m_screenWork{nullptr};
    std::atomic<wgcAppShareWork *> m_appWork{nullptr};
    std::unique_ptr<DWMScreenCapture> m_composed;
};
