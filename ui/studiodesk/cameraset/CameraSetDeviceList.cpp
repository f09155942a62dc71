/*
 * Fills the camera box with the local cameras and a closing entry for none, finds the entry of a
 * device id, and stores the chosen device in a scene's main camera. Box and m_cameraList share
 * their positions, so reload has to run before select, and neither may change alone in between.
 * commitMainCamera works on the stored scene instead of the list.
 */
#include "CameraSetDeviceList.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"

#include <QDebug>

void CameraSetDeviceList::reload(CustomShadowCombox *box, const QString &noneText)
{
    if (!box)
        return;
    m_cameraList.clear();
    VideoSourceManager::getInstance()->getLocalCameraList(m_cameraList);
    box->clear();
    qInfo() << "AAAAA--loadCameraList:--count:" << m_cameraList.size();
    for (int i = 0; i < m_cameraList.size(); ++i) {
        // Only the map's first pair is used, key as name and value as id, so a map must not be
        // empty.
        const QMap<QString, QString> &camera = m_cameraList.at(i);
        box->addItem(camera.firstKey(), 26, 12, 16);
        box->setItemData(i, camera.first());
    }
    box->addItem(noneText, 26, 12, 16);
    box->setItemData(m_cameraList.size(), QString());
}

void CameraSetDeviceList::select(CustomShadowCombox *box, const QString &deviceId, bool fallbackFirst) const
{
    if (!box)
        return;
    int match = lastIndexOf(deviceId);
    // With three cameras an unknown id selects entry 0 or entry 3, the latter being none. Without
    // cameras both cases give 0, which is then the none entry.
    if (match < 0)
        match = fallbackFirst ? 0 : m_cameraList.size();
    box->setCurrentIndex(match);
}

int CameraSetDeviceList::lastIndexOf(const QString &deviceId) const
{
    int match = -1;
    for (int i = 0; i < m_cameraList.size(); ++i) {
        if (m_cameraList.at(i).first().compare(deviceId, Qt::CaseInsensitive) == 0)
            match = i;
    }
    return match;
}

// The stored channel, not the copy taken at opening: looks edited since stay.
void CameraSetDeviceList::commitMainCamera(const QString &sceneId, ChannelData &channel, const QString &cameraId)
{
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    SceneData scene;
    // If the scene is not found, the channel is used as the caller passed it.
    if (model->getSceneData(sceneId, scene))
        channel = scene.mainCamera;
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (channel.sources.isEmpty()) {
        emit hub->signalUpdateMainCameraSource(cameraId);
        if (cameraId.isEmpty())
            emit hub->signalUpdateMainCameraVisibleConfig(false);
        return;
    }
    SourceData &source = channel.sources.first();
    if (source.description == cameraId)
        return;
    source.description = cameraId;
    if (cameraId.isEmpty())
        channel.visible = false;
    model->setMainCameraChannel(sceneId, channel);
}
