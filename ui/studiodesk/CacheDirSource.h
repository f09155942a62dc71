#pragma once

#include "studiodesk/UserCacheManager.h"

#include <QString>

#include <functional>

// Where a per-user store finds the signed-in user's cache folder. It is asked
// again while it answers empty (a folder that could not be made), so a store
// never builds paths from an empty folder.
using CacheDirSource = std::function<QString()>;

inline CacheDirSource userCacheDirSource()
{
    return [] { return UserCacheManager::instance()->currentUserCacheDir(); };
}
