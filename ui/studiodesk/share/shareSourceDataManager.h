#pragma once

#include <QObject>

#include <map>
#include <vector>

class QThread;
class workTimerForGetShareInfo;

// The shared-application watcher: once a second its worker lists the
// shareable windows on a thread of its own; the comparison with the previous
// listing, on the interface thread, reports windows that dropped out as
// hidden (still a window) or closed, and every shared window whose program
// ended as closed; both reach the signal hub. It also keeps the studio's own
// windows that screen shares leave out. Interface thread, except where said.
class shareSourceDataManager : public QObject
{
    Q_OBJECT

public:
    static shareSourceDataManager *getInstance();
    ~shareSourceDataManager() override;

    // Starts the thread (a running one keeps running) and a fresh period of
    // periodMs; returns once the worker's timer runs.
    void startWatching(int periodMs = 1000);
    // Stops the timer; returns at once when the thread never started.
    void stopWatching();
    void addWindowId(quint64 winId);
    // Starts watching and learns the studio's own windows: those it created
    // and the main window.
    void watchWithStudioWindows();
    std::vector<quint64> getWindowIds() const;
    bool checkAppIsExist(quint64 hwnd) const;
    // Reports the windows of previous that new lacks; nothing when new is empty.
    void getDiffByCompareMap(std::map<quint64, quint64> &previous, std::map<quint64, quint64> current);

signals:
    void signal_appExit(quint64 appWinId);
    void signal_startTimer(int iTime);
    void signal_stopTimer();
    void signal_appHide(quint64 appWinId);

protected slots:
    void slot_getCurrentSourceApp(std::map<quint64, quint64> &mapInfo);
    void slot_loopGetAppSourceInfo(const std::map<quint64, quint64> &mapInfo);

protected:
    // The studio has the one instance; tests and benchmarks make their own.
    shareSourceDataManager();

private:
    Q_DISABLE_COPY(shareSourceDataManager)

    void endThread();

    std::map<quint64, quint64> m_mapInfo;
    workTimerForGetShareInfo *m_pWorker = nullptr;
    QThread *m_pThread = nullptr;
    std::vector<quint64> m_vecWindowIds;
};
