#pragma once

#include "ScreenCaptureRecords.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVector>

#include <vector>

class FrameWorker;

// The composed share: a FrameWorker thread puts the desktop (or one window)
// together from window pixmaps about ten times a second, leaving out the
// filter windows, so what lies below them shows. The newest picture is kept
// under the frame mutex; before the first one it is the loading placeholder.
// Lives on the owner's (interface) thread; updateFrame runs on the worker's.
// A stop ends the worker; a later start makes a fresh one.
class DWMScreenCapture : public QObject
{
    Q_OBJECT

public:
    DWMScreenCapture();
    ~DWMScreenCapture() override;

    // False when there is no monitor or the X server cannot name window
    // pixmaps (Composite 0.2): no desktop can be put together then.
    bool initScreenShare(const QVector<MonitorInfo> &monitorInfos, const std::vector<quint64> &filterWindows);
    void startScreenShare();
    void startAppShare(qlonglong appId);
    // With a worker: resumeCapture; without (after a stop): the last share
    // starts again on a fresh worker.
    void resumeShare();
    void stopScreenShare();
    void stopAppShare();
    // A non-empty rectangle becomes the capture rectangle.
    void changeOutput(int width, int height, const QRect &rect);
    // The capture rectangle, also for workers made later.
    void setCaptureRect(const QRect &rect);
    // The filter windows, also for workers made later.
    void setFilterWindows(const std::vector<quint64> &filterWindows);

    // Any thread.
    void getFrame(QImage &image);
    void getScaledFrame(QImage &image);

    RENDER_REC_INFO renderInfo() const;
    // The render record of a set of monitors, accumulated into start.
    static RENDER_REC_INFO computeRenderInfo(const QVector<MonitorInfo> &monitors, RENDER_REC_INFO start);
    // The loading placeholder for a language: Chinese for exactly "zh".
    static QString placeholderPath(const QString &language);

signals:
    // The first picture after a start is there; emitted on the worker's thread.
    void started();
    void capWndExit(qlonglong capAppWid);
    void pauseCapture();
    void resumeCapture();
    void updateAppId(qlonglong appid);
    void updateCaptureRect(QRect rect);
    void updateFilterWindows(std::vector<quint64> filterWindows);
    void exitCapture();

public slots:
    // Worker's thread.
    void updateFrame(QImage frame);

private:
    void connectWorker();
    void stopShare();

    QVector<MonitorInfo> m_monitors;
    std::vector<quint64> m_filterWindows;
    QPointer<FrameWorker> m_worker;   // deletes itself when its thread ends
    RENDER_REC_INFO m_renderInfo;
    RENDER_REC_INFO m_newRenderInfo;
    QRect m_captureRect;
    qlonglong m_appId = 0;
    bool m_screenMode = true;
    mutable QMutex m_frameMutex;
    QImage m_frame;
    bool m_announceStart = false;   // guarded by the frame mutex
};
