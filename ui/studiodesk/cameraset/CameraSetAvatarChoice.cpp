#include "CameraSetAvatarChoice.h"

#include "AvatarBindInfo.h"
#include "BridgeConnector.h"
#include "V3DInfoManager.h"

void CameraSetAvatarChoice::load(const QString &virtualId, bool circle)
{
    V3DInfoManager *catalogue = V3DInfoManager::getInstance();
    m_avatarList = catalogue->getAvatarList();
    m_avatarId = tileOf(virtualId) > 0 ? virtualId : QString();
    m_modelFile = catalogue->getModelFilePath(m_avatarId);
    m_posterFile = catalogue->getLoadingImagePath(circle);
}

int CameraSetAvatarChoice::tileOf(const QString &virtualId) const
{
    if (virtualId.isEmpty())
        return -1;
    for (int i = 0; i < m_avatarList.size(); ++i) {
        if (m_avatarList.at(i).virtualID == virtualId)
            return i + 1;
    }
    return -1;
}

void CameraSetAvatarChoice::settleOthers(const QString &sceneId, const QString &channelId,
                                         const QString &sourceId) const
{
    AvatarBindInfo binding;
    V3DInfoManager::getInstance()->getAvatarBindInfo(sceneId, binding);
    if (binding.channelFilterId == -1 || binding.sourceId == sourceId || binding.virtual3dID.isEmpty())
        return;
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (m_avatarId.isEmpty())
        emit hub->signalRestoreCameraV3DSet(sceneId, channelId, sourceId);
    else
        emit hub->signalRemoveCameraSettingsV3D(sceneId, channelId, sourceId);
}
