/*
 * Keeps the selected avatar tile and the tile last asked for, and turns tile numbers into
 * catalogue entries and back. A click records the asked-for tile; when a model finishes
 * downloading, that record decides whether its tile is handed back to be selected. Lookups go
 * through one cached copy of the catalogue, so load or refreshList has to run before ids or tiles
 * are resolved. The model and poster paths change only in load and in a select that is not
 * restoring, and settleOthers uses the chosen id to signal the studio.
 */
#include "CameraSetAvatarChoice.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/AvatarBindInfo.h"
#include "studiodesk/cameraset/CameraSetTileGrid.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

void CameraSetAvatarChoice::load(const QString &virtualId, bool circle)
{
    V3DInfoManager *catalogue = V3DInfoManager::getInstance();
    m_avatarList = catalogue->getV3dAvatarList();
    // The list must be fetched before this line, because tileOf searches m_avatarList. An id the
    // catalogue lacks becomes empty, and the model path below is then asked for with that empty
    // id.
    m_strAvatarId = tileOf(virtualId) > 0 ? virtualId : QString();
    m_modelFile = catalogue->getModelFilePath(m_strAvatarId);
    m_posterFile = catalogue->getLoadingImagePath(circle);
}

void CameraSetAvatarChoice::refreshList()
{
    m_avatarList = V3DInfoManager::getInstance()->getV3dAvatarList();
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

bool CameraSetAvatarChoice::select(const CameraSetTileGrid &tiles, int index, bool restoring)
{
    // The refusals come before the first change, so a false return leaves the old tile marked and
    // the held avatar as it was.
    if (index < 0 || index == m_iCurAvatarIndex || !tiles.at(index))
        return false;
    if (m_iCurAvatarIndex >= 0)
        tiles.setSelected(m_iCurAvatarIndex, false);
    tiles.setSelected(index, true);
    m_iCurAvatarIndex = index;
    if (restoring)
        return true;
    // A tile beyond the cached list is treated like tile 0: with 3 entries, tile 4 would read
    // position 3, which does not exist.
    if (index == 0 || index > m_avatarList.size()) {
        m_strAvatarId.clear();
        m_modelFile.clear();
        return true;
    }
    const V3DAvatarInfo &entry = m_avatarList.at(index - 1);
    const QString cache = V3DInfoManager::getInstance()->getCacheDir() + QLatin1Char('/');
    m_modelFile = cache + entry.modelName;
    m_posterFile = cache + entry.posterName;
    m_strAvatarId = entry.virtualID;
    return true;
}

void CameraSetAvatarChoice::reselect(const CameraSetTileGrid &tiles)
{
    // Index 4 is marked again in a grid of 5 tiles, while in a grid of 4 the mark moves to tile 0.
    // The start value -1 ends on tile 0 too.
    if (m_iCurAvatarIndex >= 0 && m_iCurAvatarIndex < tiles.count()) {
        tiles.setSelected(m_iCurAvatarIndex, true);
        return;
    }
    tiles.setSelected(0, true);
    m_iCurAvatarIndex = 0;
}

bool CameraSetAvatarChoice::clicked(const CameraSetTileGrid &tiles, int index)
{
    m_iPendingAvatarIndex = index;
    const CustomImageNodeWidget *tile = tiles.at(index);
    return index < 1 || !tile || tile->downloadState();
}

void CameraSetAvatarChoice::requestDownload(int index)
{
    if (index == m_iPendingAvatarIndex)
        return;
    m_iPendingAvatarIndex = index;
    if (index < 1 || index > m_avatarList.size() || m_avatarList.at(index - 1).downloadstate)
        return;
    V3DInfoManager::getInstance()->startToDownloadModel(m_avatarList.at(index - 1).virtualID);
}

void CameraSetAvatarChoice::showProgress(const CameraSetTileGrid &tiles, const QString &virtualID, int percent) const
{
    if (CustomImageNodeWidget *tile = tiles.at(tileOf(virtualID)))
        tile->setDownloadProgress(percent);
}

int CameraSetAvatarChoice::downloaded(const CameraSetTileGrid &tiles, const QString &virtualID, bool visible)
{
    if (virtualID.isEmpty())
        return -1;
    refreshList();
    const int index = tileOf(virtualID);
    CustomImageNodeWidget *tile = tiles.at(index);
    if (!tile)
        return -1;
    tile->setDownloadState(true);
    // If tile 2 and then tile 5 were asked for, the arrival of 2 only marks it downloaded and
    // gives -1, while the arrival of 5 in a visible window gives 5.
    if (index != m_iPendingAvatarIndex)
        return -1;
    if (visible)
        return index;
    dropPending();
    return -1;
}

void CameraSetAvatarChoice::downloadFailed(const CameraSetTileGrid &tiles, const QString &virtualID)
{
    if (CustomImageNodeWidget *tile = tiles.at(tileOf(virtualID))) {
        tile->resetDownloadState();
        dropPending();
    }
}

void CameraSetAvatarChoice::settleOthers(const QString &sceneId, const QString &channelId,
                                         const QString &sourceId) const
{
    AvatarBindInfo binding;
    V3DInfoManager::getInstance()->getAvatarBindInfo(sceneId, binding);
    // No signal goes out when the binding has filter id -1, belongs to this very source or names
    // no avatar.
    if (binding.channelFilterId == -1 || binding.sourceId == sourceId || binding.virtual3dID.isEmpty())
        return;
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (m_strAvatarId.isEmpty())
        emit hub->signalRestoreCameraV3DSet(sceneId, channelId, sourceId);
    else
        emit hub->signalRemoveCameraSettingsV3D(sceneId, channelId, sourceId);
}
