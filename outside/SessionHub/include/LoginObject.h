#pragma once

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QString>

namespace VyoEngine {

// The credentials of the signed-in session. They stay in memory: the stored
// accounts keep theirs in the secret store.
class LoginObject : public QObject
{
    Q_OBJECT
public:
    explicit LoginObject(QObject *parent = nullptr);

    bool haveLogin() const;
    QString getLoginAccessToken() const;
    QString getLoginRefreshToken() const;
    QString getLoginSecret() const;
    QDateTime getLoginExpiry() const;
    // Whether the account is bound to a third-party account, as the web
    // service last said.
    bool getBindStatus() const;

    void setLoginTokens(const QString &accessToken, const QString &refreshToken, const QString &secret,
                        const QDateTime &expiry);
    // Forgets the sign-in (tokens, secret, expiry and bind state).
    void clearLoginInfo();

public slots:
    // A renewed pair from the web service; the secret stays, the expiry is
    // no longer known.
    void slotUpdateTokenWithTokenExpired(const QString &accessToken, const QString &refreshToken);
    void slotUpdateBindStatus(bool bound);

signals:
    void loginChanged();

private:
    mutable QMutex m_mutex;
    QString m_accessToken;
    QString m_refreshToken;
    QString m_secret;
    QDateTime m_expiry;
    bool m_bound = false;
};

} // namespace VyoEngine
