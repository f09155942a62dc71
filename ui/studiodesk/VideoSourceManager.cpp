#include "VideoSourceManager.h"

#include "capture/CSourceManage.h"

#include <QDebug>

#include <mutex>

VideoSourceManager *VideoSourceManager::getInstance()
{
    static VideoSourceManager *const manager = new VideoSourceManager;
    return manager;
}

VideoSourceManager::VideoSourceManager()
    : m_pSourceManage(std::make_shared<CSourceManage>())
{
    connect(m_pSourceManage.get(), &CSourceManage::updateLocalCam, this, &VideoSourceManager::signalCameraChanged);
}

bool VideoSourceManager::getDefaultCameraInfo(QString &name, QString &id)
{
    std::vector<LumetraCamAVDeviceInfo> devices;
    if (m_pSourceManage)
        m_pSourceManage->getInfo(devices);
    if (devices.empty()) {
        qInfo() << "cannot find default camera";
        return false;
    }
    name = devices.front().deviceName;
    id = devices.front().deviceId;
    return true;
}
