#pragma once

#include <QObject>
#include <QSet>

#include <memory>

class QTimer;
class XcbScreenGrabber;

// Runs on the share watcher's thread: every tick it asks the X server whether
// each watched window still exists and whether the process its _NET_WM_PID
// names still runs, and reports a window once when either has gone.
class ShareWindowWatchWorker : public QObject
{
    Q_OBJECT

public:
    ShareWindowWatchWorker();
    ~ShareWindowWatchWorker() override;

public slots:
    // Worker thread.
    void watchWindow(quint64 handle);
    // Worker thread; creates the timer there on the first call.
    void startTimer(int intervalMs);
    // Worker thread.
    void checkWindows();

signals:
    void windowGone(qulonglong handle);

private:
    std::unique_ptr<XcbScreenGrabber> m_pServer;
    QTimer *m_pTimer = nullptr;
    QSet<quint64> m_windows;
};
