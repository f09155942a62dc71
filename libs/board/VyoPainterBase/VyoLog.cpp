#include "VyoLog.h"

#include "VyoPainterBase/VyoAsyncLog.h"
#include "platform/BackgroundThread.h"

#include <QCoreApplication>
#include <QThread>

namespace VyoPainterBase {

VyoLog &VyoLog::instance()
{
    static VyoLog log;
    return log;
}

VyoLog::VyoLog()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("VyoAsyncLog"));
    m_writer = new VyoAsyncLog;
    m_writer->moveToThread(m_thread);
    // The log is never worth the studio's CPU: the thread lowers itself.
    connect(m_thread, &QThread::started, m_writer, [] { BackgroundThread::lowerCurrent(); });
    connect(m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread->start();
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &VyoLog::stop, Qt::DirectConnection);
}

VyoLog::~VyoLog()
{
    // At the library's unload without an application nothing more can be
    // handed to the writer: the thread only ends.
    if (QCoreApplication::instance())
        stop();
    else if (m_thread && m_thread->isRunning())
        endThread();
}

void VyoLog::postLogInfo(const QStringList &info)
{
    if (m_writer)
        emit m_writer->recordLogInfo(info);
}

void VyoLog::stop()
{
    if (!m_thread || !m_thread->isRunning())
        return;
    if (VyoAsyncLog *writer = m_writer.data())
        QMetaObject::invokeMethod(writer, [writer] { writer->flush(); }, Qt::BlockingQueuedConnection);
    endThread();
}

void VyoLog::endThread()
{
    QThread *thread = m_thread.data();
    // The writer is deleted on its thread as the thread finishes.
    thread->quit();
    thread->wait();
    delete m_writer.data();
    m_thread.clear();
    delete thread;
}

bool VyoLog::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

} // namespace VyoPainterBase
