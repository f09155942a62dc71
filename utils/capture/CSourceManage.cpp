#include "CSourceManage.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const QString kOwnVirtualCamera = QStringLiteral("Ocuvi Virtual Camera");

// The number of a "videoN" node, for a numeric order (video10 after video2).
int nodeNumber(const QString &name)
{
    return name.mid(5).toInt();
}

bool queryCaptureDevice(const QString &path, QString &name)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    v4l2_capability capability = {};
    const bool queried = ::ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
    ::close(fd);
    if (!queried)
        return false;
    // A driver with several nodes reports the node's own abilities separately.
    const quint32 caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps
                                                                          : capability.capabilities;
    if (!(caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)))
        return false;
    name = QString::fromUtf8(reinterpret_cast<const char *>(capability.card),
                             int(qstrnlen(reinterpret_cast<const char *>(capability.card), sizeof(capability.card))));
    return true;
}

} // namespace

int listVideoDevices(std::vector<LumetraCamAVDeviceInfo> &out)
{
    out.clear();
    QStringList nodes = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System);
    static const QRegularExpression nodePattern(QStringLiteral("^video[0-9]+$"));
    nodes = nodes.filter(nodePattern);
    std::sort(nodes.begin(), nodes.end(),
              [](const QString &a, const QString &b) { return nodeNumber(a) < nodeNumber(b); });
    for (const QString &node : qAsConst(nodes)) {
        const QString path = QStringLiteral("/dev/") + node;
        QString name;
        if (!queryCaptureDevice(path, name))
            continue;
        out.push_back({QString(path).replace(QLatin1Char(':'), QLatin1Char('_')), name});
    }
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
