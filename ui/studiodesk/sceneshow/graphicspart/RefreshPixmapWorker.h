#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;

namespace OcuviGraphics {
class VyoGraphicsScene;
}

// The clock of a scene canvas's refresh thread: one refresh tick per frame
// of the rate, emitted on the worker's own thread. Ticks keep to the frame
// times counted from the start (no drift, so 30 fps is 30 ticks a second,
// not the 30.3 of a 33 ms timer). A tick that ran past the next frame time
// has the next tick at once, so every frame time still gets its tick and a
// source's frames are taken at its rate; past more than one (a stall), the
// frame times passed get their ticks one after another, so a video's frames
// waiting meanwhile still reach the outputs, each once; of a longer stall
// only the last kMadeUpFrames. The ticks may be moved off the frame times of
// a source that delivers as they fall.
class RefreshPixmapWorker : public QObject
{
    Q_OBJECT

public:
    // The canvas is not kept: the worker only paces it.
    explicit RefreshPixmapWorker(OcuviGraphics::VyoGraphicsScene *scene);

    // The most frame times a stall has made up: as many as a video's frames
    // wait for the ticks beyond those handed over ahead of its clock.
    static constexpr int kMadeUpFrames = 4;

    // The frame time of the tick after the one of nextNs, when the clock
    // reads now: a frame later, or, after a longer stall, the first of the
    // last kMadeUpFrames frame times passed.
    static qint64 followingTick(qint64 nextNs, qint64 now, qint64 periodNs);

signals:
    void sig_refreshPixmap();

public slots:
    // Restarts the ticks at fps frames a second; running ticks stop first.
    void slot_startRefreshTimer(int fps);
    void slot_stopRefreshTimer();
    // The ticks after the one scheduled next fall a quarter of a frame
    // later, for good; from within a tick, already the next one.
    void slot_moveTicks();

private:
    void onTimeout();
    void scheduleNext();

    QTimer *m_pTimer = nullptr;
    QElapsedTimer m_clock;
    qint64 m_periodNs = 0;
    // The frame time of the next tick, since the start.
    qint64 m_nextNs = 0;
};
