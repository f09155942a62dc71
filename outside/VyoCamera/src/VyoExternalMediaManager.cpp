#include "VyoExternalMediaManager.h"

#include "AudioPlayer.h"
#include "DeviceNames.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The card name of a V4L2 node that captures video; empty for any other node.
QString captureCardName(const QString &node)
{
    const int fd = ::open(QFile::encodeName(node).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    v4l2_capability capability = {};
    const bool queried = ::ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
    ::close(fd);
    if (!queried)
        return {};
    // Nodes of a multi-node device report their own capabilities apart.
    const quint32 caps =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE))
        return {};
    const auto *card = reinterpret_cast<const char *>(capability.card);
    return QString::fromUtf8(card, int(qstrnlen(card, sizeof capability.card)));
}

// "video2" before "video10".
bool byNodeNumber(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

} // namespace

VyoExternalMediaManager *VyoExternalMediaManager::instance()
{
    static VyoExternalMediaManager manager;
    return &manager;
}

int VyoExternalMediaManager::listVideoDevices(QList<VyoAVDeviceInfo> &out)
{
    ++m_listCount;
    out.clear();
    const QDir devices(QStringLiteral("/dev"));
    QStringList nodes = devices.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
    std::sort(nodes.begin(), nodes.end(), byNodeNumber);
    for (const QString &entry : qAsConst(nodes)) {
        const QString node = devices.filePath(entry);
        const QString card = captureCardName(node);
        if (!card.isEmpty())
            out.append({DeviceNames::deviceId(node), card});
    }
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
