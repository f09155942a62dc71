#include "LoginThrottle.h"

#include <QtGlobal>

QString LoginThrottle::keyOf(const QString &login)
{
    return login.trimmed().toCaseFolded();
}

bool LoginThrottle::isLocked(const QString &login, const QDateTime &now) const
{
    const auto it = m_records.constFind(keyOf(login));
    return it != m_records.constEnd() && it->failures >= LockFailures && it->last.secsTo(now) < LockSeconds;
}

int LoginThrottle::failed(const QString &login, const QDateTime &now)
{
    const QString key = keyOf(login);
    if (!m_records.contains(key) && m_records.size() >= MaxAccounts)
        forgetOldest();
    Record &record = m_records[key];
    // A quiet period ends a run of failures.
    if (record.last.isValid() && record.last.secsTo(now) >= LockSeconds)
        record.failures = 0;
    record.failures += 1;
    record.last = now;
    if (record.failures <= FreeFailures)
        return 0;
    const int doublings = qMin(record.failures - FreeFailures - 1, 16);
    return int(qMin<qint64>(qint64(FirstDelayMs) << doublings, MaxDelayMs));
}

void LoginThrottle::succeeded(const QString &login)
{
    m_records.remove(keyOf(login));
}

void LoginThrottle::forgetOldest()
{
    auto oldest = m_records.begin();
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (it->last < oldest->last)
            oldest = it;
    }
    if (oldest != m_records.end())
        m_records.erase(oldest);
}
