#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>

#include <memory>

class CFormsCapture;
class QTimer;
class XcbScreenGrabber;

// Grabs the windows of one application on a timer (through CFormsCapture),
// driven like CMonitorCapture.
class CWindowCapture : public QObject
{
    Q_OBJECT

public:
    CWindowCapture(quint64 window, unsigned framesPerSecond, QObject *parent = nullptr);
    ~CWindowCapture() override;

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
    quint64 m_window = 0;
    int m_frameInterval = 33;
    QTimer *m_timer = nullptr;
    std::unique_ptr<CFormsCapture> m_formsCapture;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
