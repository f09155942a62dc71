#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// Slows and limits repeated wrong passwords per account: after a few
// failures each answer waits longer, and past a limit the account is refused
// without a check until a quiet period has passed. A sign-in that succeeds
// starts the account afresh. Remembers a bounded number of accounts.
// Checks run side by side: those under way count as failures still to come,
// so parallel guesses never pass the limit.
class LoginThrottle
{
public:
    static constexpr int FreeFailures = 3;
    static constexpr int FirstDelayMs = 100;
    static constexpr int MaxDelayMs = 3200;
    static constexpr int LockFailures = 8;
    static constexpr int LockSeconds = 15 * 60;
    static constexpr int MaxAccounts = 4096;

    // True while the account is locked; no password is checked then.
    bool isLocked(const QString &login, const QDateTime &now) const;
    // A check of the account starts; false when the failures so far and
    // the checks under way would reach the limit (the account is busy).
    bool begin(const QString &login, const QDateTime &now);
    // Records a failure of a check begun; the delay its answer waits.
    int failed(const QString &login, const QDateTime &now);
    void succeeded(const QString &login);
    // A check begun ended without an outcome (the store failed).
    void abandoned(const QString &login);

private:
    struct Record
    {
        int failures = 0;
        QDateTime last;
    };

    static QString keyOf(const QString &login);
    void forgetOldest();
    void ended(const QString &key);
    int recentFailures(const QString &key, const QDateTime &now) const;

    QHash<QString, Record> m_records;
    QHash<QString, int> m_underWay;
};
