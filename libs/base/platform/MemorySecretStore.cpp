/*
 * A mutex-guarded hash of secrets, gone when the object is; empty keys are refused.
 */
#include "MemorySecretStore.h"

#include <QMutexLocker>

bool MemorySecretStore::write(const QString &key, const QString &secret)
{
    if (key.isEmpty())
        return false;
    QMutexLocker locker(&m_mutex);
    m_secrets.insert(key, secret);
    return true;
}

QString MemorySecretStore::read(const QString &key, bool *ok)
{
    // Tells only whether the key was usable: a key never written reads as an empty string with ok
    // true.
    if (ok)
        *ok = !key.isEmpty();
    QMutexLocker locker(&m_mutex);
    return m_secrets.value(key);
}

bool MemorySecretStore::remove(const QString &key)
{
    if (key.isEmpty())
        return false;
    QMutexLocker locker(&m_mutex);
    m_secrets.remove(key);
    return true;
}

QString MemorySecretStore::backendName() const
{
    return QStringLiteral("memory");
}
