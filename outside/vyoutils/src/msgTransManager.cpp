/*
 * Collects the ids of windows to be filtered from screen recording and announces each by signal,
 * with one mutex guarding the set for callers on several threads.
 */
#include "msgTransManager.h"

#include <QCoreApplication>

#include <algorithm>
#include <QMutexLocker>

msgTransManager *msgTransManager::getInstance()
{
    // Lives until the process ends; on the application's thread so queued
    // connections to it are delivered there.
    static msgTransManager *const manager = [] {
        auto *created = new msgTransManager;
        if (QCoreApplication *app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return manager;
}

void msgTransManager::addWinIdBeforeExec(quint64 winId)
{
    {
        QMutexLocker locker(&m_mutex);
        m_filteredWinIds.insert(winId);
    }
    // Emitted after the lock is released, so a directly connected slot may call filteredWinIds()
    // without a deadlock. A repeated id is signalled again.
    emit signalAddFilterWidgetToRecordScreen(winId);
}

QSet<quint64> msgTransManager::filteredWinIds() const
{
    QMutexLocker locker(&m_mutex);
    return m_filteredWinIds;
}

QList<quint64> msgTransManager::getCreatedWinIdList() const
{
    QList<quint64> ids = filteredWinIds().values();
    std::sort(ids.begin(), ids.end());
    return ids;
}
