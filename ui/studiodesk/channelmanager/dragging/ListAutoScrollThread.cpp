#include "ListAutoScrollThread.h"

#include "studiodesk/channelmanager/ScrollBarTimer.h"

#include <QThread>

ListAutoScrollThread::ListAutoScrollThread(QObject *owner)
    : m_timer(new ScrollBarTimer())
    , m_thread(new QThread(owner))
{
    m_timer->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_timer, &QObject::deleteLater);
}

ListAutoScrollThread::~ListAutoScrollThread()
{
    if (!m_started)
        delete m_timer;
    if (m_thread->isRunning())
        m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void ListAutoScrollThread::start()
{
    m_started = true;
    m_thread->start(QThread::InheritPriority);
}
