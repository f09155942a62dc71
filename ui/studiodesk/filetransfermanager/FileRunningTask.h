#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <memory>

class FileContentFolder;
class QThread;

// The download or rendering of one file that runs off the interface thread:
// the flag that asks it to stop, the connections that bring its reports and
// the rendering's own thread. It stands alone because the task itself may be
// gone on its thread at any time: only the flag is shared with it. Its
// functions run on the interface thread.
class FileRunningTask
{
public:
    // The task just started, with its stop flag and its reports' connections.
    void hold(std::shared_ptr<std::atomic_bool> stop, QList<QMetaObject::Connection> connections);
    // Its reports no longer arrive.
    void release();
    // Asks it to stop, then releases it.
    void stop();
    // The rendering's thread, which deletes itself once it has ended.
    void setRenderingThread(QThread *thread) { m_renderingThread = thread; }
    // A page being written while the folder is removed would bring the folder
    // back: it is removed once more when the rendering's thread has ended.
    void removeAgainWhenRenderingEnds(const FileContentFolder &folder) const;

private:
    std::shared_ptr<std::atomic_bool> m_stop;
    QList<QMetaObject::Connection> m_connections;
    QPointer<QThread> m_renderingThread;
};
