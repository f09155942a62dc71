#include "StoreListeners.h"

#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/storyboard/SceneStoryboardCleanup.h"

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
