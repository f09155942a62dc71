/*
 * Holds the interface thread's side of a background task: a shared stop flag and the connections
 * to cut when its reports are no longer wanted.
 */
#include "FileRunningTask.h"

#include "studiodesk/filetransfermanager/FileContentFolder.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

void FileRunningTask::hold(std::shared_ptr<std::atomic_bool> stop, QList<QMetaObject::Connection> connections)
{
    m_stop = std::move(stop);
    m_connections = std::move(connections);
}

void FileRunningTask::release()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    m_stop.reset();
}

void FileRunningTask::stop()
{
    // The flag is set before release() drops this side's share of it.
    if (m_stop)
        *m_stop = true;
    release();
}

void FileRunningTask::removeAgainWhenRenderingEnds(const FileContentFolder &folder) const
{
    if (!m_renderingThread)
        return;
    // The folder is captured by value and qApp is the context, so the removal still happens when
    // this object is gone.
    QObject::connect(m_renderingThread, &QThread::finished, qApp, [folder] { folder.removeAll(); });
    // Covers a thread that ended before the connection was made.
    if (m_renderingThread->isFinished())
        folder.removeAll();
}
