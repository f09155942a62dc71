#include "LoginObject.h"

#include <QMutexLocker>

namespace VyoEngine {

LoginObject::LoginObject(QObject *parent)
    : QObject(parent)
{
}

bool LoginObject::haveLogin() const
{
    QMutexLocker locker(&m_mutex);
    return !m_accessToken.isEmpty();
}

QString LoginObject::getLoginAccessToken() const
{
    QMutexLocker locker(&m_mutex);
    return m_accessToken;
}

QString LoginObject::getLoginRefreshToken() const
{
    QMutexLocker locker(&m_mutex);
    return m_refreshToken;
}

QString LoginObject::getLoginSecret() const
{
    QMutexLocker locker(&m_mutex);
    return m_secret;
}

QDateTime LoginObject::getLoginExpiry() const
{
    QMutexLocker locker(&m_mutex);
    return m_expiry;
}

void LoginObject::setLoginTokens(const QString &accessToken, const QString &refreshToken, const QString &secret,
                                 const QDateTime &expiry)
{
    {
        QMutexLocker locker(&m_mutex);
        m_accessToken = accessToken;
        m_refreshToken = refreshToken;
        m_secret = secret;
        m_expiry = expiry;
    }
    emit loginChanged();
}

bool LoginObject::getBindStatus() const
{
    QMutexLocker locker(&m_mutex);
    return m_bound;
}

void LoginObject::clearLoginInfo()
{
    {
        QMutexLocker locker(&m_mutex);
        m_bound = false;
    }
    setLoginTokens(QString(), QString(), QString(), QDateTime());
}

void LoginObject::slotUpdateTokenWithTokenExpired(const QString &accessToken, const QString &refreshToken)
{
    {
        QMutexLocker locker(&m_mutex);
        m_accessToken = accessToken;
        m_refreshToken = refreshToken;
        m_expiry = QDateTime();
    }
    emit loginChanged();
}

void LoginObject::slotUpdateBindStatus(bool bound)
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_bound == bound)
            return;
        m_bound = bound;
    }
    emit loginChanged();
}

} // namespace VyoEngine
