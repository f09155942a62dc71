/*
 * Supplies neutral defaults for camera delegates, so a subclass overrides just what its camera
 * needs, along with the two things they share: the shown size and the placeholder pictures. The
 * tick writes the size through setShownSize and other threads read it through shownSize. Both
 * halves travel in one atomic value, so a reader can't pair the width of one tick with the height
 * of another.
 */
#include "CCameraDelegate.h"

#include <QDebug>

namespace {

// A missing resource still gives a picture of the size the callers expect.
QImage loadPlaceholder(const char *path, int width, int height)
{
    QImage picture(QString::fromLatin1(path));
    if (picture.isNull()) {
        qWarning() << "[CCameraDelegate] the placeholder" << path << "cannot be loaded; a grey picture stands in";
        picture = QImage(width, height, QImage::Format_RGB888);
        picture.fill(QColor(53, 53, 53));
    }
    return picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
}

} // namespace

CCameraDelegate::CCameraDelegate() = default;

CCameraDelegate::~CCameraDelegate() = default;

bool CCameraDelegate::sendFrame()
{
    return true;
}

bool CCameraDelegate::getImg(QImage &out)
{
    Q_UNUSED(out)
    return true;
}

QSize CCameraDelegate::shownSize() const
{
    const quint64 packed = m_shownSize.load();
    // setShownSize stores 0 for an empty size, so 0 can't stand for a real one. It becomes an
    // invalid QSize, which callers test with isValid.
    return packed == 0 ? QSize() : QSize(int(packed >> 32), int(packed & 0xffffffffu));
}

quint64 CCameraDelegate::packedSize(const QSize &size)
{
    // The quint32 casts keep a negative height from sign-extending into the width half. 1920x1080
    // packs to 1920 * 2^32 + 1080.
    return quint64(quint32(size.width())) << 32 | quint32(size.height());
}

void CCameraDelegate::setShownSize(const QSize &size)
{
    m_shownSize.store(size.isEmpty() ? 0 : packedSize(size));
}

QImage CCameraDelegate::statusCard() const
{
    return QImage();
}

bool CCameraDelegate::startCapture()
{
    return true;
}

bool CCameraDelegate::stopCapture()
{
    return true;
}

bool CCameraDelegate::open()
{
    return true;
}

bool CCameraDelegate::close()
{
    return true;
}

bool CCameraDelegate::reopen()
{
    return true;
}

bool CCameraDelegate::changeResolutionFps(int fps, int width, int height)
{
    Q_UNUSED(fps)
    Q_UNUSED(width)
    Q_UNUSED(height)
    return true;
}

void CCameraDelegate::changeOutput(int width, int height)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
}

QImage CCameraDelegate::cameraPlaceholder()
{
    // A local static is initialised once even if two threads arrive together; later calls return a
    // copy that shares its pixels.
    static const QImage picture = loadPlaceholder(":/others/images/camera.png", 1920, 1080);
    return picture;
}

QImage CCameraDelegate::networkPlaceholder(bool chinese)
{
    static const QImage zh = loadPlaceholder(":/others/images/netcamera_zh.png", 960, 540);
    static const QImage en = loadPlaceholder(":/others/images/netcamera_en.png", 960, 540);
    return chinese ? zh : en;
}
