#pragma once

#include <QString>

#include <memory>

class NamedLock;
class ocuviApplication;

// Lets one studio run per user: a later start hands its start address to the
// running studio, or wakes its window, and ends. The studio that passes keeps
// the named lock for the rest of its life; the system drops it when the
// process ends, crashed or not.
class SingleInstanceGuard
{
public:
    static const char *const kLockName;  // "ocuvi_lockfile"

    SingleInstanceGuard();
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // True when this process is a secondary member: the address was sent to
    // the primary (delivered or not) and the start must end.
    static bool forwardStartAddress(ocuviApplication &app, const QString &address);

    // True when the start must end: the lock stays held by another studio
    // (after up to ten waits for a restart). The running studio is woken then.
    bool isAnotherInstanceRunning(bool bIsRestart);

    // True when another process holds the lock. False when this object took
    // it, or when the lock cannot be used at all.
    bool tryCreateInstanceMutex(const QString &name);

    static void wakeRunningInstance();

private:
    std::unique_ptr<NamedLock> m_lock;
};
