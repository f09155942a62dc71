/*
 * Runs a self-paced capture loop on its own thread. Starting the thread leads to run, which arms a
 * single-shot timer; every tick takes one picture, emits it and plans the next tick. Settings
 * arrive as queued slots between ticks, so they need no lock, except the window id, which is
 * atomic because the owner also writes it directly. Exit stops the timer and starts the shutdown
 * chain.
 */
#include "FrameWorker.h"

#include "grabwindow/CursorDrawSwitch.h"
#include "grabwindow/XcbScreenGrabber.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

FrameWorker::FrameWorker(bool screenMode)
    : m_screenMode(screenMode)
    , m_thread(new QThread)
    , m_grabber(std::make_unique<XcbScreenGrabber>())
    , m_composer(*m_grabber)
{
    m_thread->setObjectName(QStringLiteral("FrameWorker"));
    moveToThread(m_thread);
    connect(m_thread, &QThread::started, this, &FrameWorker::run);
    // Shutdown chain: the worker's finished signal ends the event loop, and the ended thread then
    // has worker and thread object deleted.
    connect(this, &FrameWorker::finished, m_thread, &QThread::quit);
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
}

FrameWorker::~FrameWorker() = default;

void FrameWorker::startThread()
{
    if (!m_thread->isRunning())
        m_thread->start();
}

void FrameWorker::startCapture(const std::vector<quint64> &filterWindows, const QRect &captureRect)
{
    // Once the thread runs, these plain members belong to it, and writing them from here would
    // race with a capture.
    if (m_thread->isRunning())
        return;
    m_filterWindows = filterWindows;
    m_captureRect = captureRect;
    startThread();
}

void FrameWorker::startAppCapture(qlonglong appId)
{
    m_appId = appId;
    startThread();
}

void FrameWorker::run()
{
    // Created here rather than in the constructor, so that the timer belongs to the worker's
    // thread, where it must be started and stopped.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &FrameWorker::captureFrame);
    m_timer->start(0);
}

void FrameWorker::scheduleNext(qint64 elapsed)
{
    // A picture that took 30 ms is followed by a 70 ms pause; one that took 120 ms by 5 ms, which
    // still lets queued slots run.
    m_timer->start(int(std::max<qint64>(kShortestPause, kFrameInterval - elapsed)));
}

void FrameWorker::captureFrame()
{
    if (m_exiting)
        return;
    if (m_paused) {
        // The timer keeps polling, so resuming only has to clear the flag.
        m_timer->start(kPausedPoll);
        return;
    }
    m_lastFrame.start();
    if (m_screenMode)
        captureDesktopFrame();
    else
        captureAppFrame();
    scheduleNext(m_lastFrame.elapsed());
}

void FrameWorker::captureDesktopFrame()
{
    QImage picture = m_composer.compose(m_captureRect, m_filterWindows);
    if (picture.isNull())
        return;
    if (CursorDrawSwitch::instance().isEnabled())
        m_grabber->drawCursor(picture, m_captureRect.topLeft());
    emit frameReady(picture);
}

void FrameWorker::captureAppFrame()
{
    // Read once, so the check and the signal or grab concern the same window even if the owner
    // changes it meanwhile.
    const qlonglong window = m_appId;
    if (!m_grabber->isWindow(quint64(window))) {
        emit capWndExit(window);
        return;
    }
    // An unmapped (minimised) window has no content: a null picture.
    emit frameReady(m_grabber->grabWindowWithCursor(quint64(window), CursorDrawSwitch::instance().isEnabled()));
}

void FrameWorker::pauseCapture()
{
    m_paused = true;
}

void FrameWorker::resumeCapture()
{
    m_paused = false;
}

void FrameWorker::exitCapture()
{
    qInfo() << "[FrameWorker::exitCapture] Stopping...";
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, "exitCapture", Qt::QueuedConnection);
        return;
    }
    m_exiting = true;
    if (m_timer)
        m_timer->stop();
    m_filterWindows.clear();
    emit finished();
}

void FrameWorker::updateAppId(qlonglong appid)
{
    m_appId = appid;
}

void FrameWorker::updateCaptureRect(QRect rect)
{
    m_captureRect = rect;
}

void FrameWorker::updateFilterWindows(std::vector<quint64> filterWindows)
{
    m_filterWindows = std::move(filterWindows);
}
