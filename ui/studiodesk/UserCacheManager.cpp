#include "UserCacheManager.h"

#include "CoreEngine.h"
#include "platform/UserFolders.h"

#include <QDebug>
#include <QDir>

UserCacheManager *UserCacheManager::instance()
{
    static UserCacheManager *const manager = new UserCacheManager;
    return manager;
}

UserCacheManager::UserCacheManager()
{
    makeCurrentUserCacheDirExist();
}

QString UserCacheManager::currentUserCacheDir()
{
    // A folder removed meanwhile is found or made again rather than written
    // into in vain.
    // Signed out (no id), the folder stays the last user's: what is saved on
    // the way out still goes there.
    const quint64 userId = VyoEngine::CoreEngine::instance()->getUserId();
    const bool otherUser = userId != 0 && userId != m_userId;
    if (m_strCacheDir.isEmpty() || otherUser || !QDir(m_strCacheDir).exists())
        makeCurrentUserCacheDirExist();
    return m_strCacheDir;
}

void UserCacheManager::makeCurrentUserCacheDirExist()
{
    const quint64 userId = VyoEngine::CoreEngine::instance()->getUserId();
    const QString path = QStringLiteral("%1/%2").arg(UserFolders::dataDir()).arg(userId);
    m_userId = userId;
    if (QDir(path).exists() || QDir().mkpath(path)) {
        m_strCacheDir = path;
        return;
    }
    // Never the path of a folder that went: callers take empty as "none".
    m_strCacheDir.clear();
    qInfo() << "create user cache error";
}
