#pragma once

#include "MemorySecretStore.h"
#include "SecretStore.h"

#include <QMutex>

#include <atomic>

namespace QKeychain {
class Job;
}

// The desktop's Secret Service through QtKeychain, under the service "Ocuvi".
// Never falls back to a plain file. A keyring that does not answer (locked,
// or waiting for the user to choose a password) is waited for once per run;
// after that the secrets of the run are kept in memory only.
// Callable from any thread; each call runs its job in its own event loop.
class KeychainSecretStore : public SecretStore
{
public:
    bool write(const QString &key, const QString &secret) override;
    QString read(const QString &key, bool *ok = nullptr) override;
    bool remove(const QString &key) override;
    QString backendName() const override;
    bool keyringUnanswered() const override;

private:
    // InMemory: the keyring was found not to answer; the call goes to memory.
    enum class Outcome { Finished, TimedOut, InMemory };

    static void prepare(QKeychain::Job &job, const QString &key);
    // Runs the job unless the keyring is known not to answer. While that is
    // not known yet, one job at a time waits on it.
    Outcome run(QKeychain::Job &job);
    // Runs the job to its end or the timeout; false on timeout.
    static bool runJob(QKeychain::Job &job);

    QMutex m_probeMutex;
    std::atomic<bool> m_answered{false};
    std::atomic<bool> m_unanswered{false};
    MemorySecretStore m_memory;
};
