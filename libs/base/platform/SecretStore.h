#pragma once

#include <QString>

// Where tokens, stream keys and passwords live: never in a plain file.
// The process-wide store is the desktop's Secret Service (QtKeychain), or an
// in-memory store when OCUVI_SECRET_STORE=memory (tests, or a machine without
// a keyring: then secrets last only as long as the process).
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    static SecretStore *instance();

    // Each call finishes before it returns: a keyring that asks the user
    // something (a password for a new keyring, an unlock) is waited for.
    virtual bool write(const QString &key, const QString &secret) = 0;
    // The secret, or an empty text when there is none; *ok false on a failure.
    virtual QString read(const QString &key, bool *ok = nullptr) = 0;
    // False when the item may still be there: a keyring that refused or did
    // not answer the removal keeps it, though this run forgets it.
    virtual bool remove(const QString &key) = 0;
    virtual QString backendName() const = 0;
    // True once the desktop's keyring was found not to answer, answered with
    // an error, or the user went on without it: from then on the secrets of
    // this run live in memory only and are gone at its end.
    virtual bool keyringUnanswered() const { return false; }
    // True when it was an error, such as the user's refusal of its prompt.
    virtual bool keyringRefused() const { return false; }
    // The user goes on without waiting for the keyring's answer: a call
    // waiting for it returns, and the rest of the run keeps its secrets in
    // memory. Any thread.
    virtual void stopWaitingForKeyring() {}
};
