#include "V4l2Device.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The number of a "videoN" node, for a numeric order.
int nodeNumber(const QString &name)
{
    return name.mid(5).toInt();
}

} // namespace

V4l2Device::V4l2Device(const QString &node)
    : m_fd(::open(QFile::encodeName(node).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
{
}

V4l2Device::~V4l2Device()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool V4l2Device::isOpen() const
{
    return m_fd >= 0;
}

bool V4l2Device::captureCard(QString &card) const
{
    if (m_fd < 0)
        return false;
    v4l2_capability capability = {};
    if (::ioctl(m_fd, VIDIOC_QUERYCAP, &capability) != 0)
        return false;
    // A driver with several nodes reports each node's own abilities apart.
    const quint32 caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps
                                                                          : capability.capabilities;
    if (!(caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)))
        return false;
    const auto *name = reinterpret_cast<const char *>(capability.card);
    card = QString::fromUtf8(name, int(qstrnlen(name, sizeof capability.card)));
    return true;
}

QVector<V4l2Device::CaptureNode> V4l2Device::captureNodes(const QString &folder)
{
    const QDir dir(folder);
    static const QRegularExpression nodePattern(QStringLiteral("^video[0-9]+$"));
    QStringList names = dir.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files).filter(nodePattern);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return nodeNumber(a) < nodeNumber(b); });
    QVector<CaptureNode> nodes;
    for (const QString &name : qAsConst(names)) {
        const QString path = dir.filePath(name);
        QString card;
        if (V4l2Device(path).captureCard(card))
            nodes.append({path, card});
    }
    return nodes;
}
