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
#include <vector>

class QThread;
class QWidget;
class XcbScreenGrabber;
class customAppCapture;
class customScreenCapture;

// What a share source asks of its capture.
struct ScreenShareCaptureParams
{
    QRect captureRect;                // not read: the whole chosen monitor is captured
    int screenIndex = 0;
    int captureMode = SSCapture_Screen;   // any mode but the screen behaves as a window
    quint64 windowId = 0;             // X11 window id of a window share
    QSize outputSize = QSize(1920, 1080);
    // Filled in monitor pictures (a grab of the X root cannot leave windows
    // out); null entries skipped.
    QList<QWidget *> excludedWidgets;
    bool allowGraphicsCapture = false;    // no such technique on X11: never used
};

// Captures one monitor or one window of the X screen for a share source. The
// capturing runs on a worker thread of its own, one picture every 100 ms;
// grabImage copies the newest one under the worker's lock, so it may be called
// from any thread. Everything else runs on the owner's thread. A capture runs
// from its first start until it is destroyed.
class ScreenShareCapture : public QObject
{
    Q_OBJECT

public:
    ScreenShareCapture(ScreenShareCaptureParams &params, QObject *parent = nullptr);
    ~ScreenShareCapture() override;

    void startCapture();
    // Changes nothing: the capture ends with its destruction.
    void stopCapture();
    // Monitor: the newest picture, or an opaque black 1280x720 one for a
    // monitor that does not exist. Window: WndNotFound and image untouched
    // when the id is no window (any more). True when image is not null.
    bool grabImage(QImage &image);
    // A non-empty rectangle becomes the captured area of a monitor (desktop
    // coordinates); windows are always captured whole.
    void changeOutput(int width, int height, const QRect &rect);
    // No Windows.Graphics.Capture here: both do nothing.
    void resumeWGCCapture();
    void updateExcludedWids(const std::vector<quint64> &windows);
    // Windows filled in monitor pictures, in place of those given before.
    void updateFilterWindows(const std::vector<quint64> &windows);

signals:
    void WndNotFound();
    void WndCapFailed();
    void WndNoMem();
    void imageReady(QImage img);
    void capWndExit(qlonglong capAppWid);
    // The worker delivered its first picture; emitted on the worker's thread.
    void started();

private:
    void enumerateMonitors();
    bool monitorExists() const;
    void startScreenCapture();
    void startAppCapture();
    void runOnWorkerThread(QObject *work);
    std::vector<quint64> filterWindows() const;
    void grabScreen(QImage &image);
    bool grabWindow(quint64 window, QImage &image);

    QVector<MonitorInfo> m_monitors;
    int m_monitorIndex = -1;
    QList<QPointer<QWidget>> m_excludedWidgets;
    std::vector<quint64> m_filterWindows;
    int m_captureMode = SSCapture_Screen;
    quint64 m_windowId = 0;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
    QThread *m_workerThread = nullptr;
    std::atomic<customScreenCapture *> m_screenWork{nullptr};
    std::atomic<customAppCapture *> m_appWork{nullptr};
};
