/*
 * Polls a set of window handles from a timer and emits windowGone for a handle after taking it out
 * of the set.
 */
#include "ShareWindowWatchWorker.h"

#include "platform/ProcessPresence.h"
#include "capture/grabwindow/XcbScreenGrabber.h"

#include <QTimer>

ShareWindowWatchWorker::ShareWindowWatchWorker() = default;

ShareWindowWatchWorker::~ShareWindowWatchWorker() = default;

void ShareWindowWatchWorker::watchWindow(quint64 handle)
{
    if (handle != 0)
        m_windows.insert(handle);
}

void ShareWindowWatchWorker::startTimer(int intervalMs)
{
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &ShareWindowWatchWorker::checkWindows);
    }
    m_pTimer->start(intervalMs);
}

void ShareWindowWatchWorker::checkWindows()
{
    if (!m_pServer)
        m_pServer = std::make_unique<XcbScreenGrabber>();
    // Without a connection nothing can be said about the windows, so the tick is skipped and none
    // is reported gone.
    if (!m_pServer->isConnected())
        return;
    // Iterating over a copy allows removal from m_windows inside the loop.
    const QSet<quint64> windows = m_windows;
    for (quint64 handle : windows) {
        const int pid = m_pServer->isWindow(handle) ? m_pServer->windowProcessId(handle) : -1;
        const bool alive = pid == 0 || (pid > 0 && ProcessPresence::isAlive(pid));
        if (alive)
            continue;
        m_windows.remove(handle);
        emit windowGone(handle);
    }
}
