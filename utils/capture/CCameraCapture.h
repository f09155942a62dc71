#pragma once

#include "FrameHandOver.h"

#include <QImage>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

// The frame pump behind one local-camera channel. Channels that show the same
// device share one device object (a process-wide map keyed by the exact
// device name); each capture keeps its own frame slot, which the studio tick
// reads, and the frames the tick has not taken yet. A device that stops
// delivering is rebuilt once, then the camera-occupied picture is put up
// until a frame comes again.
//
// Threads: init, startCapture, stopCapture, close and changeResolutionFps run
// on the thread that created the capture (the main thread); capture() runs on
// the capture's own thread; getImage and takeImage on any thread. Lock order:
// frame mutex, then map lock, then entry mutex; a frame mutex is never taken
// while the map lock or an entry mutex is held.
class CCameraCapture : public QObject
{
    Q_OBJECT

public:
    // Also sets the process-wide capture values every later device rebuild
    // uses.
    CCameraCapture(QString name, int fps, int width, int height, QObject *parent = nullptr);
    // Call stopCapture on the creating thread before the capture goes.
    ~CCameraCapture() override;

    // Opens the device entry for the name unless it has one.
    void init();
    // Copies the newest frame into out (left untouched while not opened) and
    // watches for stalls; false while the camera-occupied picture is shown.
    bool getImage(QImage &out);
    // The same for the canvas tick, which takes each frame once, in order:
    // the oldest not yet taken, else the one taken last.
    bool takeImage(QImage &out);
    void changeChannelOutput(int width, int height);

    static int captureFps();
    static int captureWidth();
    static int captureHeight();
    // The two camera-occupied pictures, loaded once.
    static QImage occupiedPicture(bool chinese);

signals:
    void cameraStateChanged();
    void signalWebCameraError(QString message);
    void signalWebCameraStarted();

public slots:
    bool close();
    bool startCapture();
    bool stopCapture();
    void onFailed();
    void changeResolutionFps(int uiFPs, int width, int height);
    void capture(QImage img);

private:
    bool readImage(QImage &out, bool take);
    void onPerformanceFps(int fps);
    void rebuildAfterStall();
    void clearFlags();
    void resetTicks();
    bool isStream() const;
    QString logName() const;

    QMutex m_frameMutex;
    bool m_opened = false;
    bool m_frameReceived = false;
    bool m_occupiedShown = false;
    QImage m_frame;
    // The frames not yet taken by the tick; under m_frameMutex as m_frame.
    FrameHandOver m_handOver;
    const QString m_name;
    quint32 m_lastFrameTick = 0;
    quint32 m_tick = 0;

    // Lives on the creating thread (the capture itself moves to a thread of
    // its own): stall rebuilds are queued to it, so they build device objects
    // where those belong and never stall the thread that noticed.
    std::unique_ptr<QObject> m_mainContext;
    QMetaObject::Connection m_performanceConnection;
};
