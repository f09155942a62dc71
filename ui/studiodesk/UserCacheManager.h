#pragma once

#include <QObject>
#include <QString>

// The signed-in user's private folder: the application-data folder followed
// by "/" and the user id. Callers append their own name starting with "/".
// Another user signed in gets that user's folder at the next call; signed
// out, the last user's folder stays.
class UserCacheManager : public QObject
{
    Q_OBJECT

public:
    static UserCacheManager *instance();

    // Empty when the folder can neither be found nor created; the next call
    // tries again.
    QString currentUserCacheDir();

private:
    UserCacheManager();
    Q_DISABLE_COPY(UserCacheManager)

    void makeCurrentUserCacheDirExist();

    QString m_strCacheDir;
    quint64 m_userId = 0;   // whose folder m_strCacheDir is
};
