#pragma once

#include "capture/ScreenCaptureRecords.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QThread;
class customScreenCapture;

// Runs a customScreenCapture on a thread of its own, started at once, and
// turns the owner's start, stop and exclusion requests into blocking queued
// calls on that thread (so they must come from another thread). Pictures and
// output changes go straight to the capturer, which guards them itself. A
// request after the capturer is gone does nothing and still reports true.
// At destruction the thread is given 200 ms to end; one that hangs is left
// running and deletes itself, with the capturer, when it finishes.
class wgcScreenShareWork : public QObject
{
    Q_OBJECT

public:
    wgcScreenShareWork(const ShareTargetInfo &target, int frameRate, const std::vector<quint64> &excludedWids,
                       QObject *parent = nullptr);
    ~wgcScreenShareWork() override;

    void changeOutput(int width, int height, const QRect &captureArea);
    // The capturer on the work's thread; null once it is gone.
    customScreenCapture *capture() const;

signals:
    void sStopCapture();
    void sStartCapture();
    void updateExcludeWids(std::vector<quint64> excludedWids);
    void started();

public slots:
    // With a place, the reader's next picture (TimedGrabWorker::takeImg).
    bool getImg(QImage &img, quint64 *place = nullptr);
    bool open();
    bool close();
    bool destroy();
    bool startCapture();
    bool stopCapture();
    bool updateShareFilterSource(std::vector<quint64> excludedWids);

private:
    QPointer<QThread> m_thread;
    QPointer<customScreenCapture> m_capture;
};
