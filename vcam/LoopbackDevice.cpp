/*
 * Feeds a v4l2loopback node with one write() call a frame. open() checks the node, then sets the
 * format and last the rate; an unfit node or a refused format ends the opening, while a refused
 * rate is only logged. Afterwards write() turns the driver's answer into Whole, Dropped or Failed,
 * and the format is not touched again, so the frames handed in must have the size and format given
 * to open().
 */
#include "LoopbackDevice.h"

#include "QueueFollower.h"
#include "platform/V4l2Device.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <numeric>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One second in the 100-ns units of frameInterval.
constexpr qint64 kIntervalUnitsPerSecond = 10000000;

struct FormatCode
{
    VirtualCamFrameConverter::OutputFormat format;
    quint32 fourcc;
    int bytesPerLumaPixel;   // the first plane's row bytes per pixel
};

const FormatCode kFormatCodes[] = {
    {VirtualCamFrameConverter::I420, V4L2_PIX_FMT_YUV420, 1},
    {VirtualCamFrameConverter::Yuy2, V4L2_PIX_FMT_YUYV, 2},
    {VirtualCamFrameConverter::Nv12, V4L2_PIX_FMT_NV12, 1},
};

const FormatCode &codeOf(VirtualCamFrameConverter::OutputFormat format)
{
    for (const FormatCode &code : kFormatCodes) {
        if (code.format == format)
            return code;
    }
    // A format without an entry gets the first one, I420.
    return kFormatCodes[0];
}

QString deviceError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Why the node cannot be fed, or empty when it can.
QString refusal(int fd, const QString &node)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return QStringLiteral("%1 cannot be looked at: %2").arg(node, deviceError());
    // Type and owner are settled before the V4L2 query, so only a character device of root or this
    // user is asked for its driver.
    if (!S_ISCHR(info.st_mode))
        return QStringLiteral("%1 is not a device").arg(node);
    if (info.st_uid != 0 && info.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user; left alone").arg(node);
    V4l2Device::Identity identity;
    if (!V4l2Device::identify(fd, identity))
        return QStringLiteral("%1 is not a V4L2 device").arg(node);
    if (!identity.isLoopback())
        return QStringLiteral("%1 is not a v4l2loopback device (its driver is \"%2\")").arg(node, identity.driver);
    if (!identity.outputs())
        return QStringLiteral("%1 takes no frames now: another program feeds it").arg(node);
    return QString();
}

} // namespace

std::unique_ptr<LoopbackDevice> LoopbackDevice::open(const QString &node, VirtualCamFrameConverter::OutputFormat format,
                                                     const QSize &size, qint64 frameInterval, QString *error)
{
    const int fd = ::open(QFile::encodeName(node).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("cannot open %1: %2").arg(node, deviceError());
        return nullptr;
    }
    // The object owns the descriptor from here on, so the early return below closes it too.
    std::unique_ptr<LoopbackDevice> device(new LoopbackDevice(fd, node));
    *error = refusal(fd, node);
    if (!error->isEmpty() || !device->setFormat(format, size, error))
        return nullptr;
    device->setRate(frameInterval);
    return device;
}

LoopbackDevice::LoopbackDevice(int fd, const QString &node)
    : m_fd(fd)
    , m_node(node)
{
}

LoopbackDevice::~LoopbackDevice()
{
    ::close(m_fd);
}

bool LoopbackDevice::setFormat(VirtualCamFrameConverter::OutputFormat format, const QSize &size, QString *error)
{
    const FormatCode &code = codeOf(format);
    v4l2_format wanted = {};
    wanted.type = V4L2_BUF_TYPE_VIDEO_OUTPUT;
    v4l2_pix_format &pix = wanted.fmt.pix;
    pix.width = quint32(size.width());
    pix.height = quint32(size.height());
    pix.pixelformat = code.fourcc;
    pix.field = V4L2_FIELD_NONE;
    // At 1280x720 a row is 2560 bytes in YUY2 and 1280 in I420 or NV12, where it describes the
    // luma plane alone. The whole image is 1843200 bytes in YUY2 and 1382400 in the other two.
    pix.bytesperline = quint32(size.width() * code.bytesPerLumaPixel);
    pix.sizeimage = quint32(QueueFollower::frameBytes(format, size));
    // The studio's frames are BT.709 in limited range.
    pix.colorspace = V4L2_COLORSPACE_REC709;
    pix.ycbcr_enc = V4L2_YCBCR_ENC_709;
    pix.quantization = V4L2_QUANTIZATION_LIM_RANGE;
    pix.xfer_func = V4L2_XFER_FUNC_709;
    // The ioctl overwrites its argument with what the driver chose, so it gets a copy and the
    // wanted values stay for the comparison.
    v4l2_format given = wanted;
    if (::ioctl(m_fd, VIDIOC_S_FMT, &given) != 0) {
        *error = QStringLiteral("%1 refused the format %2x%3: %4")
                     .arg(m_node)
                     .arg(size.width())
                     .arg(size.height())
                     .arg(deviceError());
        return false;
    }
    // A driver may change the values and still report success. Another width, height or pixel
    // format would garble the picture, and a smaller image size could not take a whole frame; a
    // larger one is accepted.
    if (given.fmt.pix.width != pix.width || given.fmt.pix.height != pix.height
        || given.fmt.pix.pixelformat != pix.pixelformat || given.fmt.pix.sizeimage < pix.sizeimage) {
        *error = QStringLiteral("%1 gave %2x%3 of %4 bytes in place of %5x%6")
                     .arg(m_node)
                     .arg(given.fmt.pix.width)
                     .arg(given.fmt.pix.height)
                     .arg(given.fmt.pix.sizeimage)
                     .arg(size.width())
                     .arg(size.height());
        return false;
    }
    return true;
}

void LoopbackDevice::setRate(qint64 frameInterval)
{
    // Without a positive interval there is no rate to set, and the driver keeps its own.
    if (frameInterval <= 0)
        return;
    // V4L2 takes the interval as a fraction of a second, here in lowest terms: 400000 units share
    // the divisor 400000 with one second and become 1/25, while 333333 has only the divisor 1 and
    // becomes 333333/10000000.
    const qint64 divisor = std::gcd(frameInterval, kIntervalUnitsPerSecond);
    v4l2_streamparm rate = {};
    rate.type = V4L2_BUF_TYPE_VIDEO_OUTPUT;
    rate.parm.output.timeperframe.numerator = quint32(frameInterval / divisor);
    rate.parm.output.timeperframe.denominator = quint32(kIntervalUnitsPerSecond / divisor);
    // Consumers then see the studio's rate; without it they see the driver's.
    if (::ioctl(m_fd, VIDIOC_S_PARM, &rate) != 0)
        qInfo().noquote() << "[LoopbackDevice]" << m_node << "keeps its own frame rate:" << deviceError();
}

FrameSink::Written LoopbackDevice::write(const QByteArray &frame)
{
    for (;;) {
        const ssize_t written = ::write(m_fd, frame.constData(), size_t(frame.size()));
        if (written == frame.size())
            return Written::Whole;
        // The rest cannot be sent after a short count, because the next write() would count as a
        // frame of its own.
        if (written >= 0)
            return fail(QStringLiteral("%1 took %2 of %3 bytes of a frame").arg(m_node).arg(written).arg(frame.size()));
        if (errno == EINTR)
            continue;
        // The descriptor is non-blocking, so a full queue answers at once. The frame is left out,
        // no error is kept, and the next write may succeed.
        if (errno == EAGAIN)
            return Written::Dropped;
        return fail(QStringLiteral("%1 refused a frame: %2").arg(m_node, deviceError()));
    }
}
