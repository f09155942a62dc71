#pragma once

#include "KeychainJobRunner.h"
#include "MemorySecretStore.h"
#include "SecretStore.h"

#include <QThread>

#include <atomic>
#include <mutex>

// The desktop's Secret Service through QtKeychain, under the service "Ocuvi".
// Never falls back to a plain file. Every job runs on a keyring thread of the
// store's own and is waited for as long as the keyring answers (a prompt for
// the user is waited for); a keyring found not to answer, one that answered
// with an error (a refused prompt among them), or one the user went on
// without, leaves the secrets of the rest of the run in memory only.
// Callable from any thread: the interface thread waits in a local event loop
// that leaves out user input, any other thread blocks.
class KeychainSecretStore : public SecretStore
{
public:
    ~KeychainSecretStore() override;

    bool write(const QString &key, const QString &secret) override;
    QString read(const QString &key, bool *ok = nullptr) override;
    bool remove(const QString &key) override;
    QString backendName() const override;
    bool keyringUnanswered() const override;
    bool keyringRefused() const override;
    void stopWaitingForKeyring() override;

private:
    // False when the keyring is not used (any more): the call goes to memory.
    bool perform(const KeychainJobRunner::Request &request, KeychainJobRunner::Result *result);
    KeychainJobRunner *runner();
    static bool answerTaken(const KeychainJobRunner::Result &result);
    bool keptBack(const QString &key, const QString &secret);
    void giveUpKeyring();

    std::once_flag m_started;
    QThread m_thread;
    KeychainJobRunner *m_runner = nullptr;
    std::atomic<bool> m_unanswered{false};
    std::atomic<bool> m_refused{false};
    MemorySecretStore m_memory;
};
