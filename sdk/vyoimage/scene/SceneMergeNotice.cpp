/*
 * Keeps one mark under a mutex that only rises, and wakes every waiter when it rises or the notice
 * closes.
 */
#include "scene/SceneMergeNotice.h"

#include <QDeadlineTimer>

void SceneMergeNotice::handled(quint64 number)
{
    QMutexLocker lock(&m_mutex);
    if (number <= m_handled)
        return;
    m_handled = number;
    m_condition.wakeAll();
}

void SceneMergeNotice::close()
{
    QMutexLocker lock(&m_mutex);
    m_closed = true;
    m_condition.wakeAll();
}

bool SceneMergeNotice::waitHandled(quint64 number, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (m_handled < number && !m_closed) {
        if (!m_condition.wait(&m_mutex, deadline))
            return false;
    }
    // Closing also ends the loop, yet a number handled before that still returns true.
    return m_handled >= number;
}
