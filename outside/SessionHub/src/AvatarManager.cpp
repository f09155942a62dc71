#include "AvatarManager.h"

#include "CoreEngine.h"

QString AvatarManager::getUserAvatarUrl(quint64 userId)
{
    VyoEngine::CoreEngine *core = VyoEngine::CoreEngine::instance();
    if (userId == 0 || core->getUserId() != userId)
        return QString();
    return core->getAvatarUrl();
}
