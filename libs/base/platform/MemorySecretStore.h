#pragma once

#include "SecretStore.h"

#include <QHash>
#include <QMutex>

// Secrets kept in this process only: tests, or a machine without a keyring.
class MemorySecretStore : public SecretStore
{
public:
    bool write(const QString &key, const QString &secret) override;
    QString read(const QString &key, bool *ok = nullptr) override;
    bool remove(const QString &key) override;
    QString backendName() const override;

private:
    QMutex m_mutex;
    QHash<QString, QString> m_secrets;
};
