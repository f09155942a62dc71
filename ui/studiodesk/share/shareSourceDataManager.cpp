#include "shareSourceDataManager.h"

#include "BridgeConnector.h"
#include "SettingsDataManager.h"
#include "ShareWindowWatchWorker.h"
#include "msgTransManager.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

const int kCheckIntervalMs = 1000;

} // namespace

shareSourceDataManager *shareSourceDataManager::getInstance()
{
    static shareSourceDataManager *const manager = new shareSourceDataManager;
    return manager;
}

shareSourceDataManager::shareSourceDataManager()
    : m_pWorker(new ShareWindowWatchWorker)
{
    m_thread.setObjectName(QStringLiteral("ShareWindowWatch"));
    m_pWorker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_pWorker, &QObject::deleteLater);
    connect(this, &shareSourceDataManager::signalWatchWindow, m_pWorker, &ShareWindowWatchWorker::watchWindow);
    connect(this, &shareSourceDataManager::signalStartTimer, m_pWorker, &ShareWindowWatchWorker::startTimer);
    connect(m_pWorker, &ShareWindowWatchWorker::windowGone, this, &shareSourceDataManager::signal_appExit);
    connect(this, &shareSourceDataManager::signal_appExit, BridgeConnector::getInstance(),
            &BridgeConnector::signalUpdateShareWindowSourceThumbnail);
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &shareSourceDataManager::stopWatching);
}

void shareSourceDataManager::addWindowId(quint64 winId)
{
    m_knownWindows.insert(winId);
}

void shareSourceDataManager::watchSharedWindow(quint64 handle)
{
    emit signalWatchWindow(handle);
}

void shareSourceDataManager::startWatching()
{
    if (!m_thread.isRunning())
        m_thread.start();
    emit signalStartTimer(kCheckIntervalMs);
}

void shareSourceDataManager::stopWatching()
{
    m_thread.quit();
    m_thread.wait();
}

void shareSourceDataManager::watchWithStudioWindows()
{
    startWatching();
    for (quint64 window : msgTransManager::getInstance()->getCreatedWinIdList())
        addWindowId(window);
    if (auto *mainWindow = reinterpret_cast<QWidget *>(SettingsDataManager::Instance()->getMainWndPtr()))
        addWindowId(mainWindow->winId());
}
