#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

// The local accounts and their sessions, kept in <data>/accounts.json.
// Passwords are stored only as PBKDF2-SHA256 digests and refresh tokens only
// as SHA-256 digests; access tokens live in memory. The file is re-read when
// another process (--add-account) changed it.
class AccountStore
{
public:
    static constexpr int AccessTokenSeconds = 2 * 60 * 60;
    static constexpr qint64 StaySignedInSeconds = 30LL * 24 * 60 * 60;
    static constexpr qint64 RefreshTokenSeconds = 60LL * 24 * 60 * 60;
    static constexpr int MaxSessionsPerAccount = 20;
    static constexpr int PasswordIterations = 20000;
    // A hand-edited accounts file could ask for any round count, and every
    // sign-in of the account would hold the service that long.
    static constexpr int MaxPasswordIterations = 10 * PasswordIterations;

    struct Session
    {
        QByteArray refreshHash;   // hex SHA-256 of the refresh token
        QDateTime stayUntil;      // end of the stay-signed-in period
        QDateTime expireAt;       // the refresh token is refused after this
    };

    struct Account
    {
        quint64 userId = 0;
        QString userName;
        QString email;
        QString telephone;
        QString studioAccountId;
        QString vendorAccountId;
        QString avatar;            // file name below <data>/content/avatar/; empty for none
        QByteArray salt;           // hex
        QByteArray passwordHash;   // hex
        int iterations = 0;
        QVector<Session> sessions;
    };

    // What a sign-in or a refresh hands out.
    struct Grant
    {
        Account account;
        QString accessToken;
        QString refreshToken;
        QString loginSecret;
        QDateTime expireAt;
        qint64 remain = 0;         // seconds left of the stay-signed-in period
    };

    enum class Outcome { Granted, Refused, StoreFailed };

    // The details a user changes on their own account.
    enum class ProfileField { NickName, Email, Telephone, Avatar };
    enum class ProfileOutcome { Changed, Taken, NoAccount, StoreFailed };
    // What a sign-in checks a password against. Taken on the service's
    // thread, checked on any (PBKDF2 is the slow part), granted on the
    // service's thread again.
    struct PasswordCheck
    {
        quint64 userId = 0;        // 0: no usable account; the check does the same work and fails
        QByteArray salt;           // hex
        QByteArray passwordHash;   // hex
        int iterations = PasswordIterations;
    };

    explicit AccountStore(const QString &dataDir);

    QString filePath() const;

    // Creates the account, or resets its password and ends its sessions.
    bool addAccount(const QString &email, const QString &password, quint64 *userId, QString *error);
    // `account` is the e-mail address (any case) or the telephone number.
    PasswordCheck passwordCheckFor(const QString &account);
    // Any thread.
    static bool checkPassword(const PasswordCheck &check, const QString &password);
    // Signs in the account a matching check was for, unless its password
    // changed since the check was taken.
    Outcome grantLogin(const PasswordCheck &check, Grant *grant);
    // The used refresh token is replaced by a new one.
    Outcome refresh(const QString &refreshToken, Grant *grant);
    // The user an unexpired access token was issued to, or 0.
    quint64 userForAccessToken(const QByteArray &accessToken) const;
    // The account an unexpired access token was issued to; false when none.
    bool accountForAccessToken(const QByteArray &accessToken, Account *account);
    // Ends a sign-in: the access token stops working and the session of the
    // refresh token, when it is one of the same account's, is dropped.
    Outcome logout(const QByteArray &accessToken, const QString &refreshToken);
    // Sets one detail of the user's account (the caller checked its form);
    // an e-mail address (any case) or a telephone number another account
    // signs in with is Taken. previous gets the value it replaced.
    ProfileOutcome setProfileField(quint64 userId, ProfileField field, const QString &value,
                                   QString *previous = nullptr);

    // At most 254 characters, one '@' with text on both sides, no spaces or
    // control characters.
    static bool isPlausibleEmail(const QString &email);

private:
    struct AccessGrant
    {
        quint64 userId = 0;
        QDateTime expireAt;
    };

    void reloadIfChanged();
    void load();
    bool parse(const QByteArray &content);
    bool save(QString *error = nullptr);
    void keepAside();
    QString fileStamp() const;
    Account *findByLogin(const QString &account);
    static void setPassword(Account *account, const QString &password);
    static void pruneSessions(Account *account);
    void issue(const Account &account, const Session &session, const QString &refreshToken, Grant *grant);

    QString m_dataDir;
    QVector<Account> m_accounts;
    quint64 m_nextUserId = 10001;
    QString m_stamp;
    bool m_brokenFileInPlace = false;
    QHash<QByteArray, AccessGrant> m_accessTokens;   // by SHA-256 of the token
};
