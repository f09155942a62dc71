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
    m_login->clearLogin();
}

} // namespace VyoEngine
