/*
 * Encodes pixmaps to bytes and decodes bytes or files back, keeping large pictures out of memory.
 * The decoding paths ask QImageReader for the size in the header and pass it through
 * isWithinPixelBound before the pixels are read. The two shrinking functions estimate a scale from
 * the byte count and encode the result once, without checking the size reached.
 */
#include "PictureCoding.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"

#include <QBuffer>
#include <QImageReader>
#include <QtDebug>

#include <cmath>

namespace VyoPainterBase {

namespace {

// The reader's picture when its header is within the bound.
QImage readBounded(QImageReader &reader)
{
    if (!PictureCoding::isWithinPixelBound(reader.size()))
        return QImage();
    return reader.read();
}

} // namespace

QByteArray PictureCoding::encodePixmap(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, pixmap.hasAlphaChannel() ? "PNG" : "JPG", -1);
    return bytes;
}

bool PictureCoding::isWithinPixelBound(const QSize &size)
{
    // The 64-bit product keeps 65536 x 65536 from overflowing. An unknown size is -1 x -1 and
    // counts as 0 pixels, so it passes here and is left to the read to fail.
    const qint64 pixels = qint64(qMax(0, size.width())) * qMax(0, size.height());
    if (pixels <= VyoDrawingDefaults::instance().maxPicturePixels())
        return true;
    qWarning() << "board picture refused:" << size << "is above" << VyoDrawingDefaults::instance().maxPicturePixels()
               << "pixels";
    return false;
}

QPixmap PictureCoding::decodePixmap(const QByteArray &bytes, bool useReader)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!isWithinPixelBound(reader.size()))
        return QPixmap();
    if (useReader)
        return QPixmap::fromImage(reader.read());
    // This branch does not apply the orientation stored in the picture, which the reader does.
    QPixmap pixmap;
    pixmap.loadFromData(bytes);
    return pixmap;
}

QByteArray PictureCoding::makeThumbnailData(const QPixmap &pixmap)
{
    const QByteArray first = encodePixmap(pixmap);
    if (first.isEmpty())
        return QByteArray();
    // Bytes grow roughly with the area, hence the root: 81920 bytes at width 1000 give 500 - 20 =
    // 480.
    const int width = int(pixmap.width() * std::sqrt(kThumbnailBytes / first.size())) - 20;
    return encodePixmap(pixmap.scaledToWidth(width, Qt::SmoothTransformation));
}

QByteArray PictureCoding::compressPixData(const QByteArray &bytes)
{
    if (bytes.size() < kThumbnailBytes)
        return bytes;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The factor applies to each side without a root: 81920 bytes give 0.25, so 1000 x 800 is read
    // as 250 x 200.
    const double factor = kThumbnailBytes / bytes.size();
    reader.setScaledSize(QSize(qRound(size.width() * factor), qRound(size.height() * factor)));
    return encodePixmap(QPixmap::fromImage(readBounded(reader)));
}

QPixmap PictureCoding::loadPixmap(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return QPixmap::fromImage(readBounded(reader));
}

} // namespace VyoPainterBase
