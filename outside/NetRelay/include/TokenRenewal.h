#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace VyoEngine {
class WebProxyEngine;
}

// The renewal of the session's access token that requests refused for an
// expired token wait for. One refresh runs at a time with the session's
// refresh token; the new pair goes into the session and into the account
// remembered on this computer, and every waiter hears whether it worked.
// Lives on the interface thread.
class TokenRenewal : public QObject
{
    Q_OBJECT
public:
    static TokenRenewal *instance();

    // done(renewed) runs once, later, unless context is gone by then.
    void renew(QObject *context, const std::function<void(bool)> &done);

signals:
    // The refresh answered but did not renew: the codes of its answer.
    void renewalFailed(int networkError, int returnCode);

private:
    TokenRenewal();
    void onRefreshed(int networkError, int returnCode, const QString &accessToken, const QString &refreshToken);
    static void rememberTokens(const QString &spentRefreshToken, const QString &accessToken,
                               const QString &refreshToken);

    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void(bool)> done;
    };
    VyoEngine::WebProxyEngine *m_engine;
    QList<Waiter> m_waiters;
    // The refresh token the running renewal spends.
    QString m_spentRefreshToken;
};
