#include "StopSignal.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

void StopSignal::raise()
{
    QMutexLocker lock(&m_mutex);
    m_raised = true;
    m_wake.wakeAll();
}

bool StopSignal::raised() const
{
    return m_raised;
}

bool StopSignal::sleep(qint64 ms)
{
    if (ms <= 0)
        return !m_raised;
    const QDeadlineTimer deadline(ms);
    QMutexLocker lock(&m_mutex);
    while (!m_raised && !deadline.hasExpired())
        m_wake.wait(&m_mutex, deadline);
    return !m_raised;
}
