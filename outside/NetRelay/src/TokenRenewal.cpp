#include "TokenRenewal.h"

#include "CoreEngine.h"
#include "LoginObject.h"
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
    m_engine->requestGetAccessTokenByRefreshToken(refreshToken);
}

void TokenRenewal::onRefreshed(int networkError, int returnCode, const QString &accessToken,
                               const QString &refreshToken)
{
    const bool renewed = networkError == 0 && returnCode == 0;
    if (renewed)
        VyoEngine::CoreEngine::instance()->getLoginObject()->slotUpdateTokenWithTokenExpired(accessToken, refreshToken);
    else
        qWarning() << "[Proxy] the access token could not be renewed, code" << returnCode;
    const QList<Waiter> waiters = m_waiters;
    m_waiters.clear();
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.done(renewed);
    }
}
