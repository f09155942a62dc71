#pragma once

#include "capture/ScreenCaptureRecords.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>

class QThread;
class customAppCapture;

// Runs a customAppCapture on a thread of its own, as wgcScreenShareWork does
// for a monitor: start, stop and resume become blocking queued calls on that
// thread; pictures and output changes go straight to the capturer.
class wgcAppShareWork : public QObject
{
    Q_OBJECT

public:
    wgcAppShareWork(const ShareTargetInfo &target, int frameRate, QObject *parent = nullptr);
    ~wgcAppShareWork() override;

    bool startCapture();
    bool stopCapture();
    bool resumeCapture();
    // With a place, the reader's next picture (TimedGrabWorker::takeImg).
    bool getImg(QImage &img, quint64 *place = nullptr);
    // Windows are captured whole: the area is not passed on.
    void changeOutput(int width, int height, const QRect &captureArea);

signals:
    void sStartCapture();
    void sStopCapture();
    void sResumeCapture();
    void started();

private:
    QPointer<QThread> m_thread;
    QPointer<customAppCapture> m_capture;
};
