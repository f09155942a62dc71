#pragma once

#include "LoginObject.h"
#include "SessionUser.h"

#include <QMutex>
#include <QObject>

namespace VyoEngine {

// The process-wide session: who is signed in and with which credentials.
class CoreEngine : public QObject
{
    Q_OBJECT
public:
    static CoreEngine *instance();

    LoginObject *getLoginObject();

    quint64 getUserId() const;   // 0 when nobody is signed in
    QString getUserName() const;
    QString getTelephone() const;
    QString getEmail() const;
    QString getStudioAccountId() const;
    QString getVendorAccountId() const;

    void setSignedInUser(const SessionUser &user);
    // Forgets the user and the credentials.
    void clearSignedInUser();

signals:
    // The user or the credentials changed.
    void sessionChanged();

private:
    CoreEngine();
    SessionUser user() const;

    mutable QMutex m_mutex;
    SessionUser m_user;
    LoginObject *m_login;
};

} // namespace VyoEngine
