#include "VyoPixmapHelper.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/model/utils/PixHelperBase.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QtDebug>

#include <cmath>

namespace VyoPainterBase {

namespace {

// The reader's picture when its header is within the bound.
QImage readBounded(QImageReader &reader)
{
    if (!VyoPixmapHelper::isWithinPixelBound(reader.size()))
        return QImage();
    return reader.read();
}

} // namespace

VyoPixmapHelper::VyoPixmapHelper(const VyoXUuid &id)
    : m_id(id)
{
}

void VyoPixmapHelper::setPixmap(const QPixmap &pixmap)
{
    if (m_sharedData)
        m_sharedData->setPixmap(pixmap);
}

void VyoPixmapHelper::setPixData(const QByteArray &bytes)
{
    if (m_sharedData)
        m_sharedData->setPixData(bytes);
}

void VyoPixmapHelper::setOriginData(const QByteArray &bytes)
{
    if (m_sharedData)
        m_sharedData->setOriginData(bytes);
}

QByteArray VyoPixmapHelper::getPixData() const
{
    return m_sharedData ? m_sharedData->getPixData() : QByteArray();
}

QByteArray VyoPixmapHelper::getOriginData() const
{
    return m_sharedData ? m_sharedData->getOriginData() : QByteArray();
}

QSize VyoPixmapHelper::getSize() const
{
    return m_sharedData ? m_sharedData->getSize() : QSize();
}

bool VyoPixmapHelper::hasPixmap() const
{
    return m_sharedData && m_sharedData->hasPixmap();
}

QPixmap VyoPixmapHelper::getPixmap() const
{
    if (!m_sharedData)
        return QPixmap();
    return m_sharedData->hasPixmap() ? m_sharedData->getFullPixmap() : m_sharedData->getPreviewPixmap();
}

void VyoPixmapHelper::setCosUrl(const QString &url, bool isFullUrl)
{
    QString text = url;
    if (isFullUrl) {
        static const QRegularExpression slashes(QStringLiteral("/+"));
        QUrl address(url, QUrl::TolerantMode);
        QString path = address.path(QUrl::FullyDecoded);
        path.replace(slashes, QStringLiteral("/"));
        address.setPath(path, QUrl::DecodedMode);
        text = address.toString();
    }
    m_cosUrl = text;
    m_fullUrl = isFullUrl;
}

QByteArray VyoPixmapHelper::toJson() const
{
    const QJsonObject image{{QStringLiteral("isFullUrl"), m_fullUrl ? QStringLiteral("1") : QStringLiteral("0")},
                            {QStringLiteral("url"), m_cosUrl}};
    return QJsonDocument(QJsonObject{{QStringLiteral("bbImage"), image}}).toJson(QJsonDocument::Compact);
}

QByteArray VyoPixmapHelper::encodePixmap(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, pixmap.hasAlphaChannel() ? "PNG" : "JPG", -1);
    return bytes;
}

bool VyoPixmapHelper::isWithinPixelBound(const QSize &size)
{
    const qint64 pixels = qint64(qMax(0, size.width())) * qMax(0, size.height());
    if (pixels <= VyoDrawingDefaults::instance().maxPicturePixels())
        return true;
    qWarning() << "board picture refused:" << size << "is above" << VyoDrawingDefaults::instance().maxPicturePixels()
               << "pixels";
    return false;
}

QPixmap VyoPixmapHelper::decodePixmap(const QByteArray &bytes, bool useReader)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!isWithinPixelBound(reader.size()))
        return QPixmap();
    if (useReader)
        return QPixmap::fromImage(reader.read());
    QPixmap pixmap;
    pixmap.loadFromData(bytes);
    return pixmap;
}

QByteArray VyoPixmapHelper::makeThumbnailData(const QPixmap &pixmap)
{
    const QByteArray first = encodePixmap(pixmap);
    if (first.isEmpty())
        return QByteArray();
    const int width = int(pixmap.width() * std::sqrt(kThumbnailBytes / first.size())) - 20;
    return encodePixmap(pixmap.scaledToWidth(width, Qt::SmoothTransformation));
}

QByteArray VyoPixmapHelper::compressPixData(const QByteArray &bytes)
{
    if (bytes.size() < kThumbnailBytes)
        return bytes;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const double factor = kThumbnailBytes / bytes.size();
    reader.setScaledSize(QSize(qRound(size.width() * factor), qRound(size.height() * factor)));
    return encodePixmap(QPixmap::fromImage(readBounded(reader)));
}

QPixmap VyoPixmapHelper::loadPixmap(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return QPixmap::fromImage(readBounded(reader));
}

} // namespace VyoPainterBase
