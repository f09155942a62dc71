#pragma once

#include <QObject>
#include <QSet>
#include <QThread>

class ShareWindowWatchWorker;

// The share watcher: knows the studio's own windows, which a share must not
// offer, and watches the shared application windows on a thread of its own,
// reporting a window that has gone.
class shareSourceDataManager : public QObject
{
    Q_OBJECT

public:
    static shareSourceDataManager *getInstance();

    void addWindowId(quint64 winId);
    bool isKnownWindow(quint64 winId) const { return m_knownWindows.contains(winId); }
    // A window shared as a source, watched from now on.
    void watchSharedWindow(quint64 handle);
    // Starts the thread (a running one keeps running) and its 1000 ms check.
    void startWatching();
    // Starts watching and learns the studio's own windows: those it created
    // and the main window.
    void watchWithStudioWindows();
    bool isWatching() const { return m_thread.isRunning(); }

signals:
    void signal_appExit(qulonglong handle);
    void signalWatchWindow(quint64 handle);
    void signalStartTimer(int intervalMs);

private:
    shareSourceDataManager();
    Q_DISABLE_COPY(shareSourceDataManager)

    void stopWatching();

    QSet<quint64> m_knownWindows;
    QThread m_thread;
    ShareWindowWatchWorker *m_pWorker = nullptr;
};
