/*
 * Ties a capturer's lifetime to a thread of its own through signal connections, so that end only
 * has to ask the thread to quit.
 */
#include "ShareWorkThread.h"

#include "TimedGrabWorker.h"

#include <QDebug>

QThread *ShareWorkThread::start(TimedGrabWorker *capture)
{
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("ShareWork"));
    capture->moveToThread(thread);
    QObject::connect(thread, &QThread::started, capture, &TimedGrabWorker::open);
    // Qt still carries out deferred deletions in a finishing thread, so the capturer is deleted
    // although its event loop has ended.
    QObject::connect(thread, &QThread::finished, capture, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    return thread;
}

void ShareWorkThread::end(QThread *thread)
{
    // The thread object deletes itself after finishing, so callers must drop their pointer once
    // they have called this.
    if (!thread || !thread->isRunning())
        return;
    thread->quit();
    if (!thread->wait(unsigned(kEndWait)))
        qInfo() << "ShareWorkThread: the capture thread is still busy; it ends on its own";
}
