#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>

class QRect;
class QTimer;

// The common run of the timed screen capturers: the owner moves one to a
// thread and calls open there, which makes the timer; while started, each tick
// calls captureImage, whose picture setImage keeps under the frame lock for
// getImg on any thread.
class TimedGrabWorker : public QObject
{
    Q_OBJECT

public:
    // Streaming: open starts capturing, a start grabs at once and announces
    // its first picture, getImg shares the picture. Polled: open only makes
    // the timer and getImg hands out deep copies.
    enum class Mode { Streaming, Polled };

    ~TimedGrabWorker() override;

    // Any thread.
    bool getImg(QImage &image);
    // Any thread; the size is kept for the owner only.
    virtual void changeOutput(int width, int height, const QRect &area);

    // 1000 / rate ms, at least 1 ms; a rate of 0 counts as 1.
    static int frameInterval(unsigned framesPerSecond);

signals:
    // The first picture after a start is there.
    void started();

public slots:
    bool open();
    bool close();
    bool destroy();
    virtual bool startCapture();
    virtual bool stopCapture();
    void setImage(QImage img, int ret);

protected:
    TimedGrabWorker(Mode mode, unsigned framesPerSecond, QObject *parent);

    // Grabs one picture and hands it to setImage.
    virtual void captureImage() = 0;
    // Whether there is something to capture; runs before the timer starts.
    virtual bool prepareStart() { return true; }

private:
    const Mode m_mode;
    const int m_frameInterval;
    QTimer *m_timer = nullptr;
    QMutex m_frameLock;
    QImage m_picture;
    QSize m_outputSize;
    bool m_announceStart = false;
};
