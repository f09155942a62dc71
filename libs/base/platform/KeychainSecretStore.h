#pragma once

#include "SecretStore.h"

namespace QKeychain {
class Job;
}

// The desktop's Secret Service through QtKeychain, under the service "Ocuvi".
// Never falls back to a plain file.
class KeychainSecretStore : public SecretStore
{
public:
    bool write(const QString &key, const QString &secret) override;
    QString read(const QString &key, bool *ok = nullptr) override;
    bool remove(const QString &key) override;
    QString backendName() const override;

private:
    static void prepare(QKeychain::Job &job, const QString &key);
    // Runs the job to its end or the timeout; false on timeout.
    static bool run(QKeychain::Job &job);
};
