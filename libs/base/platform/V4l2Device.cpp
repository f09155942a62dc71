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

constexpr char kLoopbackDriver[] = "v4l2 loopback";
constexpr char kStudioCameraLabel[] = "Ocuvi Camera";

// The number of a "videoN" node, for a numeric order.
int nodeNumber(const QString &name)
{
    return name.mid(5).toInt();
}

QString fixedText(const __u8 *text, size_t size)
{
    const auto *chars = reinterpret_cast<const char *>(text);
    return QString::fromUtf8(chars, int(qstrnlen(chars, uint(size))));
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

bool V4l2Device::Identity::captures() const
{
    return caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE);
}

bool V4l2Device::Identity::outputs() const
{
    return caps & (V4L2_CAP_VIDEO_OUTPUT | V4L2_CAP_VIDEO_OUTPUT_MPLANE);
}

bool V4l2Device::Identity::isLoopback() const
{
    return driver == QLatin1String(kLoopbackDriver);
}

bool V4l2Device::Identity::isStudioCamera() const
{
    return isLoopback() && card == studioCameraLabel();
}

QString V4l2Device::studioCameraLabel()
{
    return QString::fromLatin1(kStudioCameraLabel);
}

bool V4l2Device::captureCard(QString &card) const
{
    Identity identity;
    if (!identify(identity) || !identity.captures())
        return false;
    card = identity.card;
    return true;
}

bool V4l2Device::identify(Identity &identity) const
{
    return identify(m_fd, identity);
}

bool V4l2Device::identify(int fd, Identity &identity)
{
    if (fd < 0)
        return false;
    v4l2_capability capability = {};
    if (::ioctl(fd, VIDIOC_QUERYCAP, &capability) != 0)
        return false;
    identity.driver = fixedText(capability.driver, sizeof capability.driver);
    identity.card = fixedText(capability.card, sizeof capability.card);
    // A driver with several nodes reports each node's own abilities apart.
    identity.caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps
                                                                     : capability.capabilities;
    return true;
}

template <typename Keep>
QVector<V4l2Device::CaptureNode> V4l2Device::listNodes(const QString &folder, Keep keep)
{
    const QDir dir(folder);
    static const QRegularExpression nodePattern(QStringLiteral("^video[0-9]+$"));
    QStringList names = dir.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files).filter(nodePattern);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return nodeNumber(a) < nodeNumber(b); });
    QVector<CaptureNode> nodes;
    for (const QString &name : qAsConst(names)) {
        const QString path = dir.filePath(name);
        Identity identity;
        if (V4l2Device(path).identify(identity) && keep(identity))
            nodes.append({path, identity.card});
    }
    return nodes;
}

QVector<V4l2Device::CaptureNode> V4l2Device::captureNodes(const QString &folder)
{
    return listNodes(folder,
                     [](const Identity &identity) { return identity.captures() && !identity.isStudioCamera(); });
}

QVector<V4l2Device::CaptureNode> V4l2Device::loopbackNodes(const QString &folder)
{
    return listNodes(folder, [](const Identity &identity) { return identity.isLoopback(); });
}
