#include "VideoSourceManager.h"

#include "MoreOperationWindow.h"
#include "capture/CSourceManage.h"
#include "vyocommonlib/totalcommon.h"

#include <QDebug>
#include <QScreen>

namespace {

const int kListOffset = 4;
const int kUpwardOverlap = 40;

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
    connect(this, &VideoSourceManager::signalCameraChanged, this, &VideoSourceManager::fillLocalCameraWindow);
}

std::vector<LumetraCamAVDeviceInfo> VideoSourceManager::devices() const
{
    if (m_deviceLister)
        return m_deviceLister();
    std::vector<LumetraCamAVDeviceInfo> list;
    if (m_pSourceManage)
        m_pSourceManage->getInfo(list);
    return list;
}

bool VideoSourceManager::getDefaultCameraInfo(QString &name, QString &id)
{
    const std::vector<LumetraCamAVDeviceInfo> list = devices();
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
    out.clear();
    for (const LumetraCamAVDeviceInfo &device : devices())
        out.append({{device.deviceName, device.deviceId}});
}

bool VideoSourceManager::isCameraExist(const QString &deviceName) const
{
    for (const LumetraCamAVDeviceInfo &device : devices()) {
        if (device.deviceId == deviceName)
            return true;
    }
    qInfo() << "isCameraExist: no local camera" << deviceName;
    return false;
}

void VideoSourceManager::useDeviceList(std::function<std::vector<LumetraCamAVDeviceInfo>()> lister)
{
    m_deviceLister = std::move(lister);
    emit signalCameraChanged();
}

void VideoSourceManager::fillLocalCameraWindow()
{
    if (!m_pLocalCameraWindow)
        return;
    m_pLocalCameraWindow->clearOperations();
    const std::vector<LumetraCamAVDeviceInfo> list = devices();
    for (const LumetraCamAVDeviceInfo &device : list)
        m_pLocalCameraWindow->addOperationWithData(device.deviceName, device.deviceId, true);
    if (list.empty())
        m_pLocalCameraWindow->addOperationWithData(MoreOperationWindow::tr("No Camera"), QVariant(), false);
}

void VideoSourceManager::showLocalCameraWindow(QString sceneId, QString channelId, QPoint gPos, bool)
{
    if (!m_pLocalCameraWindow) {
        m_pLocalCameraWindow = new MoreOperationWindow(nullptr);
        m_pLocalCameraWindow->setCloseOnOutsideClick(false);
        connect(m_pLocalCameraWindow, &MoreOperationWindow::signalSelectContent, this,
                [this](QString text, QVariant data) {
                    emit signalSelectLocalCamera(m_strSceneId, m_strChannelId, text, data);
                });
        connect(m_pLocalCameraWindow, &MoreOperationWindow::signalMouseLeave, this,
                &VideoSourceManager::signalMouseLeaveWindow);
        fillLocalCameraWindow();
    }
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
    MoreOperationWindow *list = m_pLocalCameraWindow;
    QPoint position = gPos - QPoint(kListOffset, kListOffset);
    const QRect available = totalcommon::getScreen(gPos)->availableGeometry();
    if (gPos.y() + list->height() > available.bottom())
        position = QPoint(gPos.x() - kListOffset, gPos.y() + kUpwardOverlap - list->height());
    list->show();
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

bool VideoSourceManager::containsPointFor(QString sceneId, QString channelId, QPoint point) const
{
    return isLocalCameraWindowShownFor(sceneId, channelId) && m_pLocalCameraWindow->geometry().contains(point);
}

void VideoSourceManager::closeLocalCameraWindow()
{
    if (m_pLocalCameraWindow)
        m_pLocalCameraWindow->close();
    m_pLocalCameraWindow = nullptr;
}

