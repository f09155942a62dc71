#pragma once

#include "ScreenCaptureRecords.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>

#include <memory>

class QTimer;
class XcbScreenGrabber;

// Captures one application window on a timer of its own thread (the owner
// moves it there and calls open). The window's own content is read, also
// where other windows cover it; a window that is not viewable (minimised,
// closed) gives a null picture. The cursor is drawn in when the share switch
// asks for it and the cursor is over the window.
class customAppCapture : public QObject
{
    Q_OBJECT

public:
    customAppCapture(const ShareTargetInfo &target, unsigned framesPerSecond, QObject *parent = nullptr);
    ~customAppCapture() override;

    // Any thread.
    bool getImg(QImage &image);
    void changeOutput(int width, int height, const QRect &area);

signals:
    // The first picture after a start is there.
    void started();

public slots:
    bool open();
    bool close();
    bool destroy();
    bool startCapture();
    bool stopCapture();
    bool resumeCapture();
    void captureImage();
    void setImage(QImage img, int ret);

private:
    QImage m_picture;
    mutable QMutex m_frameLock;
    quint64 m_window = 0;
    int m_frameInterval = 33;
    bool m_announceStart = false;
    QSize m_outputSize;
    QTimer *m_timer = nullptr;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
