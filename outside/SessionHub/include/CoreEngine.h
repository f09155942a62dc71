#pragma once

#include "LoginObject.h"
#include "SessionUser.h"

#include <QDateTime>
#include <QImage>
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
    QString getNickName() const;
    QString getAvatarUrl() const;
    // The account's membership level, which team changes carry along.
    int getShipCard() const;

    // The web service's clock now, in seconds since the epoch: this
    // machine's clock moved by the offset seen at the last sign-in or token
    // refresh (the answer's Date header); this machine's clock before any.
    quint64 getServerTime() const;
    void setServerTime(const QDateTime &serverNow);

    // The signed-in user's avatar picture, once fetched or chosen, for the
    // avatar address it shows; a null picture for any other address.
    void setAvatarPicture(const QString &avatarUrl, const QImage &picture);
    QImage getAvatarPicture() const;

    void setSignedInUser(const SessionUser &user);
    // Forgets the user and the credentials.
    void clearSignedInUser();

public slots:
    // Takes over the user's details from the web service's user information
    // (the mobile number comes as telephone and as mobile; a non-empty mobile
    // wins). Emits signalUserAvatarGet when the avatar address changed.
    virtual void setUserInfoUseWebservice(qulonglong uid, const QString &telephone, const QString &nickName,
                                          const QString &avatarUrl, const QString &mobile, const QString &email,
                                          const QString &camId);

signals:
    // The user or the credentials changed.
    void sessionChanged();
    // The answer of a password change: network error, return code and
    // outcome 0, 0 and 1 mean the password was changed.
    void changePasswordFinishedUseWebservice(int networkError, int returnCode, int outcome, const QString &errorText);
    // The user's avatar address is known or changed: the picture may be fetched.
    void signalUserAvatarGet();

private:
    CoreEngine();
    SessionUser user() const;

    mutable QMutex m_mutex;
    SessionUser m_user;
    QString m_avatarPictureUrl;
    QImage m_avatarPicture;
    qint64 m_serverOffsetSeconds = 0;
    LoginObject *m_login;
};

} // namespace VyoEngine
