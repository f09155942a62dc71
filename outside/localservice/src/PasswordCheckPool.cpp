/*
 * Runs each password check on a pool thread and brings the outcome back to the object's thread by
 * a queued call. m_waiting changes only on that thread, when a check is accepted and when its
 * answer arrives, so it needs no lock. m_held and m_closing are shared with the workers and
 * guarded by m_holdLock.
 */
#include "PasswordCheckPool.h"

#include <QMetaObject>
#include <QPointer>
#include <QRunnable>

#include <algorithm>

PasswordCheckPool::PasswordCheckPool(QObject *parent)
    : QObject(parent)
{
    m_threads.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
}

PasswordCheckPool::~PasswordCheckPool()
{
    {
        QMutexLocker locker(&m_holdLock);
        m_closing = true;
        // Held workers must wake before waitForDone(), which would otherwise never return.
        m_released.wakeAll();
    }
    m_threads.waitForDone();
}

bool PasswordCheckPool::check(const AccountStore::PasswordCheck &check, const QString &password,
                              const std::function<void(bool matches)> &done)
{
    if (m_waiting >= MaxWaiting)
        return false;
    ++m_waiting;
    const QPointer<PasswordCheckPool> self(this);
    m_threads.start(QRunnable::create([this, self, check, password, done] {
        waitWhileHeld();
        const bool matches = AccountStore::checkPassword(check, password);
        QMetaObject::invokeMethod(this, [self, done, matches] {
            if (!self)
                return;
            --self->m_waiting;
            done(matches);
        }, Qt::QueuedConnection);
    }));
    return true;
}

void PasswordCheckPool::hold(bool held)
{
    QMutexLocker locker(&m_holdLock);
    m_held = held;
    if (!held)
        m_released.wakeAll();
}

void PasswordCheckPool::waitWhileHeld()
{
    QMutexLocker locker(&m_holdLock);
    while (m_held && !m_closing)
        m_released.wait(&m_holdLock);
}
