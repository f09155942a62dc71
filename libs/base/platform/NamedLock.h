#pragma once

#include <QString>

// A per-user named lock that lives as long as its holder: flock() on
// <runtime dir>/<name>.lock. The system drops it when the holding process
// ends, crashed or not, like a named mutex.
class NamedLock
{
public:
    explicit NamedLock(const QString &name);
    ~NamedLock();
    NamedLock(const NamedLock &) = delete;
    NamedLock &operator=(const NamedLock &) = delete;

    // Takes the lock without waiting; true when this object now holds it.
    bool tryLock();
    // Waits up to timeoutMs for the lock (polling); true when taken.
    bool lock(int timeoutMs);
    void unlock();
    bool isLocked() const;
    QString path() const;

private:
    QString m_path;
    int m_fd = -1;
    bool m_locked = false;
};
