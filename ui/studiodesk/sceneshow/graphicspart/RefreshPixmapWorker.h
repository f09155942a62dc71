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
// not the 30.3 of a 33 ms timer); a tick that ran past later frame times
// skips them rather than catching up in a burst. The ticks may be moved off
// the frame times of a source that delivers as they fall.
class RefreshPixmapWorker : public QObject
{
    Q_OBJECT

public:
    // The canvas is not kept: the worker only paces it.
    explicit RefreshPixmapWorker(OcuviGraphics::VyoGraphicsScene *scene);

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
