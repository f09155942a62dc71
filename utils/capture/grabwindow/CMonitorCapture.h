#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QRect>

#include <memory>

class QTimer;
class XcbScreenGrabber;

// Grabs one monitor on a timer, driven like the custom capturers: move it to a
// thread, open (makes the timer), startCapture, read with getImg, stopCapture.
class CMonitorCapture : public QObject
{
    Q_OBJECT

public:
    CMonitorCapture(quint64 monitorIndex, unsigned framesPerSecond, QObject *parent = nullptr);
    ~CMonitorCapture() override;

    // Any thread; a deep copy of the newest picture.
    bool getImg(QImage &image);

public slots:
    bool open();
    bool close();
    bool destroy();
    bool startCapture();
    bool stopCapture();
    void captureImage();
    void setImage(QImage img, int ret);

private:
    QImage m_picture;
    QMutex m_frameLock;
    QRect m_monitorRect;
    QTimer *m_timer = nullptr;
    quint64 m_monitorIndex = 0;
    int m_frameInterval = 33;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
