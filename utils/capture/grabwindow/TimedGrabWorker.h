#pragma once

#include "App.h"
#include "RecentFrames.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QRect>
#include <QSize>

#include <memory>

class QTimer;

// The common run of the screen capturers: the owner moves one to a thread
// and calls open there, which makes the timer. A start runs the capture
// session that makeSession gives, when it gives one; otherwise each tick of
// the timer calls captureImage. Pictures of either reach setImage, which
// keeps the last ones for getImg on any thread.
class TimedGrabWorker : public QObject
{
    Q_OBJECT

public:
    // Streaming: open starts capturing, a start grabs at once and announces
    // its first picture, getImg shares the picture. Polled: open only makes
    // the timer and getImg hands out deep copies.
    enum class Mode { Streaming, Polled };

    ~TimedGrabWorker() override;

    // Any thread: the newest picture.
    bool getImg(QImage &image);
    // Any thread, streaming: the picture after the reader's place (see
    // RecentFrames); true when it is a new one.
    bool takeImg(QImage &image, quint64 &place) const;
    // Any thread: the maximum output size and the crop area (picture
    // pixels) of the session, the present one and later ones.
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
    // Whether there is something to capture; runs before a start.
    virtual bool prepareStart() { return true; }
    // The session to run in place of the timer; null: the timer runs.
    virtual std::unique_ptr<App> makeSession() { return nullptr; }
    App *session() const;
    int frameInterval() const;

private:
    bool startSession();
    void applyOutput();

    const Mode m_mode;
    const int m_frameInterval;
    QTimer *m_timer = nullptr;
    QMutex m_frameLock;
    RecentFrames m_frames;
    QSize m_outputSize;   // guarded by the frame lock, as is the area
    QRect m_outputArea;
    bool m_announceStart = false;
    std::unique_ptr<App> m_session;
};
