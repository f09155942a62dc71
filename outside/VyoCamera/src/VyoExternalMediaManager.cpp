#include "VyoExternalMediaManager.h"

#include "AudioPlayer.h"
#include "DeviceNames.h"
#include "V4l2Device.h"

#include <QDebug>

VyoExternalMediaManager *VyoExternalMediaManager::instance()
{
    static VyoExternalMediaManager manager;
    return &manager;
}

int VyoExternalMediaManager::listVideoDevices(QList<VyoAVDeviceInfo> &out)
{
    ++m_listCount;
    out.clear();
    const QVector<V4l2Device::CaptureNode> nodes = V4l2Device::captureNodes();
    for (const V4l2Device::CaptureNode &node : nodes)
        out.append({DeviceNames::deviceId(node.node), node.card});
    qInfo() << "VyoExternalMediaManager: found" << out.size() << "video capture devices";
    return out.size();
}

int VyoExternalMediaManager::listCount() const
{
    return m_listCount;
}

int VyoExternalMediaManager::stopPlayerAudio()
{
    const int stopped = AudioPlayer::closeAllOutputs();
    qInfo() << "VyoExternalMediaManager::stopPlayerAudio: stopped" << stopped << "audio players";
    return 0;
}
