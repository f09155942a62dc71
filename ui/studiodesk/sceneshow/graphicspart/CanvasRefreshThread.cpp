#include "CanvasRefreshThread.h"

#include "studiodesk/sceneshow/graphicspart/CanvasTickWorker.h"
#include "studiodesk/sceneshow/graphicspart/RefreshPixmapWorker.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamWorker.h"

#include <QThread>

CanvasRefreshThread::CanvasRefreshThread(CanvasTickWorker *ticks)
    : m_pRefreshThread(new QThread)
    , m_pVirtualCamThread(new QThread)
    , m_pVirtualCamWorker(new VirtualCamWorker)
{
    createWorkers(ticks);
    m_pRefreshThread->start(QThread::InheritPriority);
    m_pVirtualCamWorker->moveToThread(m_pVirtualCamThread);
    connect(m_pVirtualCamThread, &QThread::finished, m_pVirtualCamWorker, &QObject::deleteLater);
    m_pVirtualCamThread->start(QThread::InheritPriority);
}

CanvasRefreshThread::~CanvasRefreshThread()
{
    end();
}

// The timer and the tick live on the refresh thread and go with it.
void CanvasRefreshThread::createWorkers(CanvasTickWorker *ticks)
{
    m_pRefreshWorker = new RefreshPixmapWorker(nullptr);
    m_pRefreshWorker->moveToThread(m_pRefreshThread);
    ticks->moveToThread(m_pRefreshThread);
    connect(m_pRefreshThread, &QThread::finished, m_pRefreshWorker, &QObject::deleteLater);
    connect(m_pRefreshThread, &QThread::finished, ticks, &QObject::deleteLater);
    connect(this, &CanvasRefreshThread::ticksStarted, m_pRefreshWorker, &RefreshPixmapWorker::slot_startRefreshTimer);
    connect(this, &CanvasRefreshThread::ticksStopped, m_pRefreshWorker, &RefreshPixmapWorker::slot_stopRefreshTimer);
    connect(this, &CanvasRefreshThread::ticksStarted, ticks, &CanvasTickWorker::slot_restartThrottle);
    connect(m_pRefreshWorker, &RefreshPixmapWorker::sig_refreshPixmap, ticks, &CanvasTickWorker::slot_tick,
            Qt::DirectConnection);
    connect(ticks, &CanvasTickWorker::sig_ticksOnSourceTimes, m_pRefreshWorker, &RefreshPixmapWorker::slot_moveTicks,
            Qt::DirectConnection);
}

void CanvasRefreshThread::restart(CanvasTickWorker *ticks)
{
    m_pRefreshThread->wait();
    createWorkers(ticks);
    m_pRefreshThread->start(QThread::InheritPriority);
    m_bEnded = false;
}

void CanvasRefreshThread::startTicks(int fps)
{
    emit ticksStarted(fps);
}

// The stop goes to the worker before the thread is told to quit: a queued
// call made while the ending thread deletes its worker leaks the
// connection's slot object in Qt 5. For that reason a stop once the thread
// was told to quit (a canvas stopped, then destroyed) posts nothing: its
// worker ticks no more and may be going.
void CanvasRefreshThread::stopTicks()
{
    if (m_bEnded)
        return;
    emit ticksStopped();
    if (m_bQuitOnStop && m_pRefreshThread) {
        m_pRefreshThread->quit();
        m_bEnded = true;
    }
}

// Also when switched away: the refresh thread must not outlive the canvas it ticks.
void CanvasRefreshThread::end()
{
    endThread(m_pVirtualCamThread);
    endThread(m_pRefreshThread);
}

// Waited for also when it ended already: the wait returns at once and
// orders what its last deletions did before the canvas goes.
void CanvasRefreshThread::endThread(QThread *&thread)
{
    if (!thread)
        return;
    thread->quit();
    thread->wait();
    delete thread;
    thread = nullptr;
}
