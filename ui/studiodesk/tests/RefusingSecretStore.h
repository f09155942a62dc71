/*
 * Fails every write, read and remove the same way, keeping no state between calls.
 */
#pragma once

#include "platform/SecretStore.h"

// A keyring that takes nothing and gives nothing back.
class RefusingSecretStore : public SecretStore
{
public:
    bool write(const QString &, const QString &) override { return false; }
    QString read(const QString &, bool *ok) override
    {
        // The flag, optional for callers, marks failure apart from an empty secret.
        if (ok)
            *ok = false;
        return QString();
    }
    bool remove(const QString &) override { return false; }
    QString backendName() const override { return QStringLiteral("refusing"); }
};
