#include "VideoSourceManager.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/SourceType.h"
#include "capture/CSourceManage.h"
#include "vyocommonlib/totalcommon.h"
#include "VyoExternalMediaManager.h"

#include <QDebug>
#include <QScreen>

#include <algorithm>

namespace {

const int kListOffset = 4;
const int kUpwardOverlap = 40;

// Sources of the device still held under another of the names it gives.
void renameHeldSources(const LumetraCamAVDeviceInfo &device)
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const QList<SceneData> scenes = store->scenarioData()->scenes;
    for (const SceneData &scene : scenes) {
        for (const ChannelData &channel : scene.channels) {
            for (const SourceData &source : channel.sources) {
                const bool heldUnderOldName = source.type == SourceType::LocalCamera
                    && source.description == device.deviceId && source.name != device.deviceName
                    && VyoExternalMediaManager::isFileCameraName(source.name);
                if (!heldUnderOldName)
                    continue;
                if (store->setSourceName(scene.sceneId, channel.channelId, source.sourceId, device.deviceName))
                    emit BridgeConnector::getInstance()->signalUpdateTargetSourceName(source.sourceId, device.deviceName);
            }
        }
    }
}

} // namespace

VideoSourceManager *VideoSourceManager::getInstance()
{
    static VideoSourceManager *const manager = new VideoSourceManager;
    return manager;
}

VideoSourceManager::VideoSourceManager()
    : m_pSourceManage(std::make_shared<CSourceManage>())
{
    connect(m_pSourceManage.get(), &CSourceManage::updateLocalCam, this, &VideoSourceManager::signalCameraChanged);
    connect(m_pSourceManage.get(), &CSourceManage::updateLocalCam, this, &VideoSourceManager::slotLocalCamChanged);
    connect(m_pSourceManage.get(), &CSourceManage::updateLocalCam, this, &VideoSourceManager::takeDeviceNames);
    connect(SettingsDataManager::Instance(), &SettingsDataManager::sig_deleteOneWebCamItem, this,
            &VideoSourceManager::signalCameraChanged);
}

std::vector<LumetraCamAVDeviceInfo> VideoSourceManager::devices() const
{
    std::vector<LumetraCamAVDeviceInfo> list;
    if (m_pSourceManage)
        m_pSourceManage->getInfo(list);
    return list;
}

std::vector<LumetraCamAVDeviceInfo> VideoSourceManager::availableDevices() const
{
    std::vector<LumetraCamAVDeviceInfo> list = devices();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const LumetraCamAVDeviceInfo &device) { return !device.unavailable.isEmpty(); }),
               list.end());
    return list;
}

bool VideoSourceManager::getDefaultCameraInfo(QString &name, QString &id)
{
    const std::vector<LumetraCamAVDeviceInfo> list = availableDevices();
    if (list.empty()) {
        qInfo() << "cannot find default camera";
        return false;
    }
    name = list.front().deviceName;
    id = list.front().deviceId;
    return true;
}

void VideoSourceManager::getLocalCameraList(QList<QMap<QString, QString>> &out) const
{
    for (const LumetraCamAVDeviceInfo &device : availableDevices())
        out.append({{device.deviceName, device.deviceId}});
}

void VideoSourceManager::getWebCamList(QList<WebCamItemDataInfo> &list) const
{
    list = SettingsDataManager::Instance()->getWebcamList();
}

bool VideoSourceManager::isCameraExist(const QString &deviceName) const
{
    qInfo() << "isCameraExist start";
    for (const LumetraCamAVDeviceInfo &device : availableDevices()) {
        if (device.deviceId.compare(deviceName, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const WebCamItemDataInfo &camera : SettingsDataManager::Instance()->getWebcamList()) {
        if (camera.id == deviceName)
            return true;
    }
    qInfo().noquote() << "the camera is not exist, camera device_name : " + deviceName;
    return false;
}

void VideoSourceManager::takeDeviceNames() const
{
    for (const LumetraCamAVDeviceInfo &device : devices()) {
        if (VyoExternalMediaManager::isFileCameraName(device.deviceName))
            renameHeldSources(device);
    }
}

// Only appends: emptying the list is the caller's step.
void VideoSourceManager::refreshLocalCameraWindow()
{
    qInfo() << "refresh camera list begin";
    const std::vector<LumetraCamAVDeviceInfo> list = devices();
    for (const LumetraCamAVDeviceInfo &device : list) {
        qInfo().noquote() << "add camera : " + device.deviceName;
        if (device.unavailable.isEmpty())
            m_pLocalCameraWindow->addOperationWithData(device.deviceName, device.deviceId, true);
        else
            m_pLocalCameraWindow->addOperationWithData(
                tr("%1 (unavailable: %2)").arg(device.deviceName, device.unavailable), device.deviceId, false);
    }
    if (list.empty()) {
        const QString none = tr("No Camera");
        m_pLocalCameraWindow->addOperationWithData(none, none, false);
    }
    qInfo() << "refresh camera list end";
}

void VideoSourceManager::slotLocalCamChanged()
{
    if (!m_pLocalCameraWindow)
        return;
    const QPoint bottomLeft = m_pLocalCameraWindow->mapToGlobal(QPoint(0, m_pLocalCameraWindow->height()));
    m_pLocalCameraWindow->clearOperations();
    refreshLocalCameraWindow();
    m_pLocalCameraWindow->move(m_pLocalCameraWindow->x(), bottomLeft.y() - m_pLocalCameraWindow->height());
}

// The list stays open: closing it is the caller's step.
void VideoSourceManager::slotSelectCamera(QString text, QVariant data)
{
    emit signalSelectLocalCamera(m_strSceneId, m_strChannelId, text, data);
}

void VideoSourceManager::showLocalCameraWindow(QString sceneId, QString channelId, QPoint gPos, bool)
{
    if (!m_pLocalCameraWindow) {
        m_pLocalCameraWindow = new MoreOperationWindow(nullptr);
        m_pLocalCameraWindow->setCloseOnOutsideClick(false);
        connect(m_pLocalCameraWindow, &MoreOperationWindow::signalSelectContent, this,
                &VideoSourceManager::slotSelectCamera);
        connect(m_pLocalCameraWindow, &MoreOperationWindow::signalMouseLeave, this,
                &VideoSourceManager::signalMouseLeaveWindow);
        refreshLocalCameraWindow();
    }
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
    MoreOperationWindow *list = m_pLocalCameraWindow;
    list->show();
    const int height = list->height();
    QPoint position = gPos - QPoint(kListOffset, kListOffset);
    const QRect available = totalcommon::getScreen(gPos)->availableGeometry();
    if (gPos.y() + height > available.top() + available.height())
        position = QPoint(gPos.x() - kListOffset, gPos.y() + kUpwardOverlap - height);
    list->move(position);
    list->raise();
}

MoreOperationWindow *VideoSourceManager::localCameraWindow() const
{
    return m_pLocalCameraWindow;
}

bool VideoSourceManager::isLocalCameraWindowShownFor(QString sceneId, QString channelId) const
{
    return m_pLocalCameraWindow && m_pLocalCameraWindow->isVisible() && sceneId == m_strSceneId
           && channelId == m_strChannelId;
}

bool VideoSourceManager::containsPointFor(QString sceneId, QString channelId, QPoint globalPos) const
{
    return isLocalCameraWindowShownFor(sceneId, channelId) && m_pLocalCameraWindow->geometry().contains(globalPos);
}

void VideoSourceManager::closeLocalCameraWindow()
{
    if (m_pLocalCameraWindow)
        m_pLocalCameraWindow->close();
    m_pLocalCameraWindow = nullptr;
}

