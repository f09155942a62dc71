#pragma once

#include "ScreenCaptureRecords.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QRect>
#include <QVector>

#include <memory>
#include <vector>

class QTimer;
class XcbScreenGrabber;

// Captures one monitor on a timer of its own thread: the owner moves it to a
// thread and calls open there. Each picture is the monitor with the filter
// windows filled in (an X11 grab of the root cannot leave windows out, and a
// studio window showing its own share would mirror itself endlessly) and, when
// the share switch asks for it, the cursor drawn in. The newest picture is
// handed out as a shared copy under the frame lock.
class customScreenCapture : public QObject
{
    Q_OBJECT

public:
    customScreenCapture(const ShareTargetInfo &target, unsigned framesPerSecond,
                        const std::vector<quint64> &filterWindows, QObject *parent = nullptr);
    ~customScreenCapture() override;

    // Any thread.
    bool getImg(QImage &image);
    // A non-empty area (desktop coordinates) becomes the captured area of the
    // monitor; the size is kept for the owner only: pictures keep the
    // monitor's pixels.
    void changeOutput(int width, int height, const QRect &area);

    // 1000 / rate ms, at least 1 ms; a rate of 0 counts as 1.
    static int frameInterval(unsigned framesPerSecond);

signals:
    // The first picture after a start is there.
    void started();

public slots:
    bool open();
    bool close();
    bool destroy();
    bool startCapture();
    bool stopCapture();
    void captureImage();
    void setImage(QImage img, int ret);
    void slot_updateShareFilterSource(std::vector<quint64> vecFilter);

private:
    QRect captureArea() const;
    QVector<QRect> filterAreas() const;

    int m_monitorIndex = -1;
    QImage m_picture;
    mutable QMutex m_frameLock;
    QTimer *m_timer = nullptr;
    std::vector<quint64> m_filterWindows;
    QRect m_requestedArea;
    QSize m_outputSize;
    int m_frameInterval = 33;
    bool m_announceStart = false;
    QVector<MonitorInfo> m_monitors;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
