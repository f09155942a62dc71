#include "StoreListeners.h"

#include "EpisodeInfoManager.h"
#include "channelmanager/mirrorDataManager.h"
#include "share/shareAppHWndManager.h"
#include "storyboard/SceneStoryboardCleanup.h"

void StoreListeners::attach(EpisodeInfoManager *store)
{
    // Direct: the lists must have followed before the store goes on, whatever
    // thread made their singletons.
    const auto once = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    QObject::connect(store, &EpisodeInfoManager::sig_sourceLeftChannel, mirrorDataManager::getInstance(),
                     &mirrorDataManager::leaveChannel, once);
    QObject::connect(store, &EpisodeInfoManager::sig_sharedWindowReleased, shareAppHWndManager::getInstance(),
                     &shareAppHWndManager::removeSharedWindow, once);
    store->setSceneDeletionGuard(&SceneStoryboardCleanup::run);
}
