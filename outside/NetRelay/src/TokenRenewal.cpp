#include "TokenRenewal.h"

#include "CoreEngine.h"
#include "LoginObject.h"
#include "SettingLocalAccount.h"
#include "WebProxyEngine.h"

#include <QTimer>
#include <QtDebug>

TokenRenewal *TokenRenewal::instance()
{
    static TokenRenewal *renewal = new TokenRenewal;
    return renewal;
}

TokenRenewal::TokenRenewal() : m_engine(VyoEngine::WebProxyEngine::createInstance(this))
{
    connect(m_engine, &VyoEngine::WebProxyEngine::signalGetAccessTokenFinishedByRefreshToken, this,
            [this](int networkError, int returnCode, int, const QString &, const QString &accessToken,
                   const QString &refreshToken) { onRefreshed(networkError, returnCode, accessToken, refreshToken); });
}

void TokenRenewal::renew(QObject *context, const std::function<void(bool)> &done)
{
    m_waiters.append({context, done});
    if (m_waiters.size() > 1)
        return;
    const QString refreshToken = VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginRefreshToken();
    if (refreshToken.isEmpty()) {
        QTimer::singleShot(0, this, [this] { onRefreshed(0, -1, QString(), QString()); });
        return;
    }
    qInfo() << "[Proxy] the access token was refused; renewing it";
    m_spentRefreshToken = refreshToken;
    m_engine->requestGetAccessTokenByRefreshToken(refreshToken);
}

void TokenRenewal::onRefreshed(int networkError, int returnCode, const QString &accessToken,
                               const QString &refreshToken)
{
    VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    // A sign-out or another account meanwhile keeps its own tokens.
    const bool sameSignIn = login->getLoginRefreshToken() == m_spentRefreshToken;
    const bool renewed = networkError == 0 && returnCode == 0 && sameSignIn;
    if (renewed) {
        login->slotUpdateTokenWithTokenExpired(accessToken, refreshToken);
        rememberTokens(m_spentRefreshToken, accessToken, refreshToken);
    } else {
        qWarning() << "[Proxy] the access token could not be renewed, code" << returnCode;
    }
    if (!renewed && sameSignIn)
        emit renewalFailed(networkError, returnCode);
    m_spentRefreshToken.clear();
    const QList<Waiter> waiters = m_waiters;
    m_waiters.clear();
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.done(renewed);
    }
}

// The service takes a refresh token once: the account remembered with the
// spent one would otherwise sign in with it at the next start, and fail.
void TokenRenewal::rememberTokens(const QString &spentRefreshToken, const QString &accessToken,
                                  const QString &refreshToken)
{
    QVector<UserAccountInfo> accounts;
    SettingLocalAccount::readLocalAccount(accounts);
    for (UserAccountInfo &account : accounts) {
        if (account.strRefreshToken != spentRefreshToken)
            continue;
        account.strAccessToken = accessToken;
        account.strRefreshToken = refreshToken;
        if (!SettingLocalAccount::saveLocalAccount(accounts))
            qWarning() << "[Proxy] the renewed tokens could not be stored with the remembered account";
        return;
    }
}
