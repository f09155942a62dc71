#include "CSourceManage.h"

#include "platform/V4l2Device.h"

#include <QDebug>

namespace {

const QString kOwnVirtualCamera = QStringLiteral("Ocuvi Virtual Camera");

} // namespace

int listVideoDevices(std::vector<LumetraCamAVDeviceInfo> &out)
{
    out.clear();
    const QVector<V4l2Device::CaptureNode> nodes = V4l2Device::captureNodes();
    for (const V4l2Device::CaptureNode &node : nodes)
        out.push_back({QString(node.node).replace(QLatin1Char(':'), QLatin1Char('_')), node.card});
    return 0;
}

CSourceManage::CSourceManage()
{
    initLocalCam();
}

void CSourceManage::getInfo(std::vector<LumetraCamAVDeviceInfo> &out) const
{
    out = m_localCameras;
}

void CSourceManage::initLocalCam()
{
    std::vector<LumetraCamAVDeviceInfo> devices;
    listVideoDevices(devices);
    m_localCameras.clear();
    for (const LumetraCamAVDeviceInfo &device : devices) {
        qDebug() << "cameraName:" << device.deviceName << "; camera hd:" << device.deviceId;
        if (device.deviceName.startsWith(kOwnVirtualCamera))
            continue;
        m_localCameras.push_back(device);
    }
}
