/*
 * Turns successive window listings into reports of windows that were hidden or closed. The
 * constructor takes a first listing as the baseline and wires a worker on a second thread; each
 * listing the worker sends is compared with the baseline here and then replaces it. Start and stop
 * requests go to the worker as blocking signals, so they need its thread to be running. Results
 * leave as signals forwarded to the hub.
 */
#include "shareSourceDataManager.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "VyoUtils.h"
#include "msgTransManager.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/share/workTimerForGetShareInfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QWidget>

shareSourceDataManager *shareSourceDataManager::getInstance()
{
    static shareSourceDataManager *const manager = new shareSourceDataManager;
    return manager;
}

shareSourceDataManager::shareSourceDataManager()
{
    // A queued signal copies its arguments between threads, which Qt can do only for a registered
    // type.
    qRegisterMetaType<std::map<quint64, quint64>>("std::map<quint64,quint64>");
    // Filled before the worker reports, so the first comparison has something to compare with.
    slot_getCurrentSourceApp(m_mapInfo);
    m_pWorker = new workTimerForGetShareInfo;
    m_pThread = new QThread;
    m_pThread->setObjectName(QStringLiteral("ShareAppWatcher"));
    m_pWorker->moveToThread(m_pThread);
    // Blocking delivery makes the emit return only after the worker's slot has run in its own
    // thread.
    connect(this, &shareSourceDataManager::signal_startTimer, m_pWorker, &workTimerForGetShareInfo::slot_startTimer,
            Qt::BlockingQueuedConnection);
    connect(this, &shareSourceDataManager::signal_stopTimer, m_pWorker, &workTimerForGetShareInfo::slot_stopTimer,
            Qt::BlockingQueuedConnection);
    // The worker lives in another thread, so its report is queued and m_mapInfo is touched only in
    // this object's thread.
    connect(m_pWorker, &workTimerForGetShareInfo::signal_refreshShareInfo, this,
            &shareSourceDataManager::slot_loopGetAppSourceInfo);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(this, &shareSourceDataManager::signal_appExit, hub,
            &BridgeConnector::signalUpdateShareWindowSourceThumbnail);
    connect(this, &shareSourceDataManager::signal_appHide, hub, &BridgeConnector::signalShareWindowSourceHide);
    // The thread must not outlive the application object it posts to.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &shareSourceDataManager::endThread);
}

shareSourceDataManager::~shareSourceDataManager()
{
    // The thread has to finish before the worker living in it is deleted.
    endThread();
    delete m_pWorker;
    delete m_pThread;
}

void shareSourceDataManager::endThread()
{
    // Makes a second call harmless, as when the destructor follows aboutToQuit.
    if (!m_pThread->isRunning())
        return;
    // Comes before quit(), because the blocking stop request needs the thread's event loop to
    // answer it.
    stopWatching();
    m_pThread->quit();
    m_pThread->wait();
}

void shareSourceDataManager::slot_getCurrentSourceApp(std::map<quint64, quint64> &mapInfo)
{
    std::vector<quint64> windows;
    listShareableWindows(&windows);
    for (quint64 window : windows)
        mapInfo.emplace(window, window);
}

void shareSourceDataManager::startWatching(int periodMs)
{
    // Must precede the emit, which waits for the new thread's event loop to handle the request.
    m_pThread->start();
    emit signal_startTimer(periodMs);
}

// A blocking request to a thread that never ran would wait for ever.
void shareSourceDataManager::stopWatching()
{
    if (!m_pThread->isRunning())
        return;
    emit signal_stopTimer();
}

void shareSourceDataManager::addWindowId(quint64 winId)
{
    m_vecWindowIds.push_back(winId);
}

void shareSourceDataManager::watchWithStudioWindows()
{
    startWatching();
    for (quint64 window : msgTransManager::getInstance()->getCreatedWinIdList())
        addWindowId(window);
    if (QWidget *mainWindow = VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr()))
        addWindowId(mainWindow->winId());
}

std::vector<quint64> shareSourceDataManager::getWindowIds() const
{
    return m_vecWindowIds;
}

bool shareSourceDataManager::checkAppIsExist(quint64 hwnd) const
{
    const bool running = VyoUtils::checkProcessIsRunningByWndId(hwnd);
    qInfo() << "shareSourceDataManager::checkAppIsExist return:" << running;
    return running;
}

void shareSourceDataManager::slot_loopGetAppSourceInfo(const std::map<quint64, quint64> &mapInfo)
{
    // Compare first: once m_mapInfo holds the new listing, the windows that dropped out can no
    // longer be found.
    getDiffByCompareMap(m_mapInfo, mapInfo);
    m_mapInfo = mapInfo;
    for (quint64 hwnd : shareAppHWndManager::getInstance()->getSharedWindows()) {
        if (!VyoUtils::checkProcessIsRunningByWndId(hwnd))
            emit signal_appExit(hwnd);
    }
}

// An empty listing is taken for a failed one, not for every window closing.
void shareSourceDataManager::getDiffByCompareMap(std::map<quint64, quint64> &previous,
                                                 std::map<quint64, quint64> current)
{
    if (current.empty())
        return;
    const X11Windows &display = X11Windows::shared();
    // With 10, 20 and 30 before and 10 and 30 now, only 20 is reported: hidden if the display
    // still knows it, otherwise closed. Newly opened windows are not reported.
    for (const auto &entry : previous) {
        if (current.count(entry.first))
            continue;
        if (display.isWindow(entry.first)) {
            qInfo() << "----- ##### Hide App Window Id:" << entry.first;
            emit signal_appHide(entry.first);
        } else {
            qInfo() << "----- ##### Closed App Window Id:" << entry.first;
            emit signal_appExit(entry.first);
        }
    }
}
