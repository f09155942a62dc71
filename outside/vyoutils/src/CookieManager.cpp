/*
 * Keeps one process-wide page store of the kind "cookies", created on first use.
 */
#include "CookieManager.h"

CookieManager::CookieManager() : PageKeyValueStore(QStringLiteral("cookies"))
{
}

CookieManager *CookieManager::instance()
{
    static CookieManager manager;
    return &manager;
}
