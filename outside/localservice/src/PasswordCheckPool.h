#pragma once

#include "AccountStore.h"

#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <QWaitCondition>

#include <functional>

// Checks sign-in passwords on threads of its own, so the service goes on
// answering while PBKDF2 runs its rounds. At most MaxWaiting checks wait or
// run at once; beyond that a sign-in is refused at once instead of queued
// without end. Everything but the checks runs on the service's thread.
class PasswordCheckPool : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxWaiting = 64;

    explicit PasswordCheckPool(QObject *parent = nullptr);
    // Waits for the checks under way; their answers are dropped.
    ~PasswordCheckPool() override;

    // False when MaxWaiting checks are under way. Otherwise done gets the
    // outcome later, on the service's thread.
    bool check(const AccountStore::PasswordCheck &check, const QString &password,
               const std::function<void(bool matches)> &done);
    int waiting() const { return m_waiting; }

    // For tests: checks wait until released, so one can be seen under way.
    void hold(bool held);

private:
    void waitWhileHeld();

    QThreadPool m_threads;
    int m_waiting = 0;
    QMutex m_holdLock;
    QWaitCondition m_released;
    bool m_held = false;
    bool m_closing = false;
};
