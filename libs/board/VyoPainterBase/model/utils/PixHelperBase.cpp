#include "PixHelperBase.h"

#include "VyoPainterBase/model/utils/PictureCoding.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace VyoPainterBase {

namespace {

const int kPreviewPixels = 10000;
const double kPreviewSide = 100.0;

} // namespace

void PixHelperBase::setPixmap(const QPixmap &pixmap)
{
    if (!m_pixmap.isNull() || pixmap.isNull())
        return;
    m_pixmap = pixmap;
    m_size = pixmap.size();
    if (!m_previewPixmap.isNull())
        return;
    const int width = pixmap.width();
    const int height = pixmap.height();
    if (qint64(width) * height <= kPreviewPixels) {
        m_previewPixmap = m_pixmap;
        return;
    }
    m_previewPixmap = m_pixmap.scaledToWidth(int(width * kPreviewSide / qMin(width, height)), Qt::SmoothTransformation);
}

void PixHelperBase::setPixData(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isNull() || !PictureCoding::isWithinPixelBound(size))
        return;
    m_size = size;
    if (!m_pixmap.isNull())
        return;
    m_pixmap = PictureCoding::decodePixmap(bytes, true);
    if (!m_pixmap.isNull())
        m_pixBytes = bytes;
    if (!m_previewPixmap.isNull())
        return;
    // Small bytes of a large plain picture would ask for a preview larger
    // than the picture: the picture itself then serves, shared.
    const int width = int(m_pixmap.width() * std::sqrt(PictureCoding::kThumbnailBytes / double(bytes.size()))) - 20;
    if (width >= m_pixmap.width())
        m_previewPixmap = m_pixmap;
    else
        m_previewPixmap = width > 0 ? m_pixmap.scaledToWidth(width, Qt::SmoothTransformation) : QPixmap();
}

void PixHelperBase::setOriginData(const QByteArray &bytes)
{
    if (!m_previewPixmap.isNull() || bytes.isEmpty())
        return;
    m_previewPixmap = PictureCoding::decodePixmap(bytes, true);
    if (!m_previewPixmap.isNull())
        m_originBytes = bytes;
}

// The bytes a picture came in, as they came: encoding the decoded picture
// again would lose quality on every save and load.
QByteArray PixHelperBase::getPixData() const
{
    return m_pixBytes.isEmpty() ? PictureCoding::encodePixmap(m_pixmap) : m_pixBytes;
}

QByteArray PixHelperBase::getOriginData() const
{
    return m_originBytes.isEmpty() ? PictureCoding::encodePixmap(m_previewPixmap) : m_originBytes;
}

} // namespace VyoPainterBase
