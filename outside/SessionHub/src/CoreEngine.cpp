#include "CoreEngine.h"

#include <QMutexLocker>

namespace VyoEngine {

CoreEngine *CoreEngine::instance()
{
    static CoreEngine *engine = new CoreEngine;
    return engine;
}

CoreEngine::CoreEngine()
    : m_login(new LoginObject(this))
{
    connect(m_login, &LoginObject::loginChanged, this, &CoreEngine::sessionChanged);
}

LoginObject *CoreEngine::getLoginObject()
{
    return m_login;
}

SessionUser CoreEngine::user() const
{
    QMutexLocker locker(&m_mutex);
    return m_user;
}

quint64 CoreEngine::getUserId() const { return user().userId; }
QString CoreEngine::getUserName() const { return user().userName; }
QString CoreEngine::getTelephone() const { return user().telephone; }
QString CoreEngine::getEmail() const { return user().email; }
QString CoreEngine::getStudioAccountId() const { return user().studioAccountId; }
QString CoreEngine::getVendorAccountId() const { return user().vendorAccountId; }
QString CoreEngine::getNickName() const { return user().nickName; }
QString CoreEngine::getAvatarUrl() const { return user().avatarUrl; }
int CoreEngine::getShipCard() const { return user().shipCard; }

quint64 CoreEngine::getServerTime() const
{
    QMutexLocker lock(&m_mutex);
    return quint64(qMax<qint64>(0, QDateTime::currentSecsSinceEpoch() + m_serverOffsetSeconds));
}

void CoreEngine::setServerTime(const QDateTime &serverNow)
{
    if (!serverNow.isValid())
        return;
    QMutexLocker lock(&m_mutex);
    m_serverOffsetSeconds = serverNow.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
}

void CoreEngine::setAvatarPicture(const QString &avatarUrl, const QImage &picture)
{
    QMutexLocker locker(&m_mutex);
    m_avatarPictureUrl = avatarUrl;
    m_avatarPicture = picture;
}

QImage CoreEngine::getAvatarPicture() const
{
    QMutexLocker locker(&m_mutex);
    return !m_avatarPictureUrl.isEmpty() && m_avatarPictureUrl == m_user.avatarUrl ? m_avatarPicture : QImage();
}

void CoreEngine::setSignedInUser(const SessionUser &user)
{
    {
        QMutexLocker locker(&m_mutex);
        m_user = user;
    }
    emit sessionChanged();
}

void CoreEngine::clearSignedInUser()
{
    {
        QMutexLocker locker(&m_mutex);
        m_user = SessionUser();
    }
    m_login->clearLoginInfo();
}

void CoreEngine::setUserInfoUseWebservice(qulonglong uid, const QString &telephone, const QString &nickName,
                                          const QString &avatarUrl, const QString &mobile, const QString &email,
                                          const QString &camId)
{
    bool avatarChanged = false;
    {
        QMutexLocker locker(&m_mutex);
        if (uid != 0)
            m_user.userId = uid;
        m_user.telephone = mobile.isEmpty() ? telephone : mobile;
        m_user.nickName = nickName;
        m_user.email = email;
        m_user.studioAccountId = camId;
        avatarChanged = !avatarUrl.isEmpty() && avatarUrl != m_user.avatarUrl;
        m_user.avatarUrl = avatarUrl;
    }
    emit sessionChanged();
    if (avatarChanged)
        emit signalUserAvatarGet();
}

} // namespace VyoEngine
