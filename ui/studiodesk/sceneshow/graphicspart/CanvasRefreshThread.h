#pragma once

#include <QObject>

class CanvasTickWorker;
class QThread;
class RefreshPixmapWorker;
class VirtualCamWorker;

// The two threads a scene canvas owns. On the refresh thread a precise
// timer ticks every 1000 / fps ms and a tick worker, handed in by the
// canvas, runs each tick; the thread lives as long as the canvas, also while
// the scene is switched away, unless a stop is to end it (then the next
// start makes it anew). The virtual-camera thread takes the composed
// pictures. Every member runs on the canvas's thread.
class CanvasRefreshThread : public QObject
{
    Q_OBJECT

public:
    // The refresh thread starts with the canvas's first tick worker.
    explicit CanvasRefreshThread(CanvasTickWorker *ticks);
    // Ends both threads, waiting for them.
    ~CanvasRefreshThread() override;

    QThread *refreshThread() const { return m_pRefreshThread; }
    QThread *virtualCamThread() const { return m_pVirtualCamThread; }
    VirtualCamWorker *virtualCam() const { return m_pVirtualCamWorker; }
    // The refresh thread was told to quit: a start needs a new one, with a
    // new tick worker.
    bool hasEnded() const { return m_bEnded; }
    // Waits for the ended thread, which has no tick to finish, so this is
    // short, and starts it again; its workers went with it.
    void restart(CanvasTickWorker *ticks);
    // true: a stop only stops the ticks and the thread stays up
    // (switched-away scenes); false: a stop ends the thread as well.
    void keepOnStop(bool keep) { m_bQuitOnStop = !keep; }
    // The thread is told to quit once a stop ends it.
    bool isQuitOnStop() const { return m_bQuitOnStop; }

    // The ticks start at that many frames a second; a stop ends them, and
    // the thread too unless it is kept. Never waits for the refresh thread.
    void startTicks(int fps);
    void stopTicks();
    // Ends the virtual camera's thread, then the refresh thread, waiting for
    // both; nothing is ticked or handed over afterwards.
    void end();

signals:
    void ticksStarted(int fps);
    void ticksStopped();

private:
    void createWorkers(CanvasTickWorker *ticks);
    static void endThread(QThread *&thread);

    QThread *m_pRefreshThread = nullptr;
    RefreshPixmapWorker *m_pRefreshWorker = nullptr;
    QThread *m_pVirtualCamThread = nullptr;
    VirtualCamWorker *m_pVirtualCamWorker = nullptr;
    bool m_bQuitOnStop = true;
    bool m_bEnded = false;
};
