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

int LoginThrottle::recentFailures(const QString &key, const QDateTime &now) const
{
    const auto it = m_records.constFind(key);
    if (it == m_records.constEnd() || (it->last.isValid() && it->last.secsTo(now) >= LockSeconds))
        return 0;
    return it->failures;
}

bool LoginThrottle::begin(const QString &login, const QDateTime &now)
{
    const QString key = keyOf(login);
    if (recentFailures(key, now) + m_underWay.value(key) >= LockFailures)
        return false;
    ++m_underWay[key];
    return true;
}

void LoginThrottle::ended(const QString &key)
{
    const auto it = m_underWay.find(key);
    if (it != m_underWay.end() && --*it <= 0)
        m_underWay.erase(it);
}

void LoginThrottle::abandoned(const QString &login)
{
    ended(keyOf(login));
}

int LoginThrottle::failed(const QString &login, const QDateTime &now)
{
    const QString key = keyOf(login);
    ended(key);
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
    const QString key = keyOf(login);
    ended(key);
    m_records.remove(key);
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
