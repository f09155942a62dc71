#pragma once

#include "DesktopComposer.h"
#include "ScreenCaptureRecords.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QRect>

#include <atomic>
#include <memory>
#include <vector>

class QThread;
class QTimer;
class XcbScreenGrabber;

// The capture thread of a composed share. About ten times a second it takes
// one picture from Composite window pixmaps: in desktop mode the capture
// rectangle of the desktop as DesktopComposer puts it together without the
// filter windows; in application mode the one window. Pictures leave through frameReady on the
// worker's thread. The worker lives on a thread of its own that it creates;
// when that thread finishes, both delete themselves. Unless said otherwise,
// slots run on the worker's thread (the owner reaches them queued).
class FrameWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFrameInterval = 100;    // ms between two pictures
    static constexpr int kShortestPause = 5;      // ms after a slow picture
    static constexpr int kPausedPoll = 66;        // ms between looks while paused

    // Owner's thread: makes the thread and moves the worker onto it.
    explicit FrameWorker(bool screenMode);
    ~FrameWorker() override;

    // Owner's thread, before the thread runs: stores the desktop share and
    // starts the thread; ignored once it runs. Pictures start once a valid
    // capture rectangle (desktop coordinates) is there.
    void startCapture(const std::vector<quint64> &filterWindows, const QRect &captureRect);
    // Owner's thread: the window to share; starts the thread on the first call.
    void startAppCapture(qlonglong appId);

signals:
    void frameReady(QImage frame);
    void finished();
    void capWndExit(qlonglong capAppWid);

public slots:
    void pauseCapture();
    void resumeCapture();
    // Any thread; carried out on the worker's thread.
    void exitCapture();
    void updateAppId(qlonglong appid);
    void updateCaptureRect(QRect rect);
    void updateFilterWindows(std::vector<quint64> filterWindows);

private:
    void run();
    void captureFrame();
    void scheduleNext(qint64 elapsed);
    void startThread();
    void captureDesktopFrame();
    void captureAppFrame();

    const bool m_screenMode;
    QThread *m_thread = nullptr;
    QTimer *m_timer = nullptr;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
    DesktopComposer m_composer;
    QElapsedTimer m_lastFrame;   // monotonic: the pace survives clock changes
    std::atomic<qlonglong> m_appId{0};
    std::vector<quint64> m_filterWindows;
    QRect m_captureRect;   // desktop coordinates; not valid until set
    bool m_paused = false;
    bool m_exiting = false;
};
