#include "VyoMixFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtDebug>

#include <zlib.h>

namespace VyoPainterBase {

namespace {

// gzip's wrapper: window bits 15 plus 16.
const int kGzipWindowBits = 15 + 16;
const int kZlibChunk = 16 * 1024;
// Rounds with all input used and no end of the member before the stream
// counts as cut.
const int kCutRounds = 3;

QPixmap readFitted(QImageReader &reader, const QSize &box)
{
    reader.setScaledSize(VyoMix::fitSize(reader.size(), box));
    return QPixmap::fromImage(reader.read());
}

QPixmap scaledTo(const QPixmap &pixmap, const QSize &box)
{
    return pixmap.scaled(VyoMix::fitSize(pixmap.size(), box), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

VyoMix::VyoMix(QObject *parent)
    : QObject(parent)
{
}

void VyoMix::trackEvent(VyoEventTrackType type, QMap<QString, QVariant> data)
{
    Q_UNUSED(type)
    Q_UNUSED(data)
}

QByteArray VyoMix::crypt(QByteArray data)
{
    return data;
}

QByteArray VyoMix::cryptFile(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qInfo() << "cryptFile: read file error " << file.errorString();
        return QByteArray();
    }
    const QByteArray bytes = file.readAll();
    file.close();
    return crypt(bytes);
}

QByteArray VyoMix::GZipCompress(QByteArray &data)
{
    if (data.isEmpty())
        return QByteArray();
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(data.data());
    stream.avail_in = uInt(data.size());
    QByteArray result;
    char chunk[kZlibChunk];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = kZlibChunk;
        status = deflate(&stream, Z_FINISH);
        result.append(chunk, kZlibChunk - int(stream.avail_out));
    }
    deflateEnd(&stream);
    return result;
}

QByteArray VyoMix::GZipUnCompress(QByteArray &data)
{
    if (data.isEmpty())
        return QByteArray();
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(data.data());
    stream.avail_in = uInt(data.size());
    QByteArray result;
    char chunk[kZlibChunk];
    int cutRounds = 0;
    bool failed = false;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = kZlibChunk;
        const int status = inflate(&stream, Z_FINISH);
        const int produced = kZlibChunk - int(stream.avail_out);
        if (result.size() + qint64(produced) > m_maxInflatedBytes) {
            qWarning() << "gzip data larger than" << m_maxInflatedBytes << "bytes refused";
            failed = true;
            break;
        }
        result.append(chunk, produced);
        if (status == Z_STREAM_END)
            break;
        if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR || status == Z_STREAM_ERROR) {
            failed = true;
            break;
        }
        if (stream.avail_in == 0 && produced == 0 && ++cutRounds >= kCutRounds) {
            failed = true;
            break;
        }
    }
    inflateEnd(&stream);
    return failed ? QByteArray() : result;
}

QSize VyoMix::fitSize(const QSize &size, const QSize &box)
{
    int width = size.width();
    int height = size.height();
    if (box.width() < width) {
        width = box.width();
        height = size.width() > 0 ? int(qint64(size.height()) * box.width() / size.width()) : 0;
    }
    if (box.height() < height) {
        width = int(qint64(box.height()) * width / height);
        height = box.height();
    }
    return QSize(width, height);
}

QPixmap VyoMix::scalePix(const QPixmap &pixmap, const QSize &box)
{
    if (box.isEmpty() || pixmap.isNull())
        return pixmap;
    if (pixmap.width() < box.width() && pixmap.height() < box.height())
        return pixmap;
    return scaledTo(pixmap, box);
}

QPixmap VyoMix::backgroundAvatar(const QPixmap &pixmap, const QColor &color)
{
    QImage image(pixmap.size(), QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return QPixmap::fromImage(image);
}

void VyoMix::magicAvatar(QPixmap &avatar, const QPixmap &mask)
{
    avatar = avatar.scaled(mask.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    avatar = backgroundAvatar(avatar, Qt::white);
    QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawPixmap(0, 0, mask);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawPixmap(0, 0, avatar);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.fillRect(image.rect(), Qt::transparent);
    painter.end();
    avatar = QPixmap::fromImage(image);
}

QPixmap VyoMix::loadFromData(QByteArray data, bool autoTransform)
{
    if (autoTransform) {
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        return QPixmap::fromImage(reader.read());
    }
    QPixmap pixmap;
    pixmap.loadFromData(data);
    return pixmap;
}

QPixmap VyoMix::loadFromData(QByteArray data, QSize box, bool autoTransform)
{
    {
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        reader.setAutoTransform(autoTransform);
        if (reader.canRead())
            return readFitted(reader, box);
    }
    const QPixmap pixmap = loadFromData(data, autoTransform);
    return pixmap.isNull() ? pixmap : scaledTo(pixmap, box);
}

QPixmap VyoMix::loadFromPath(const QString &path, QSize box)
{
    if (box.isEmpty())
        return QPixmap();
    {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        if (reader.canRead())
            return readFitted(reader, box);
    }
    const QPixmap pixmap = loadFromPath(path);
    return pixmap.isNull() ? pixmap : scaledTo(pixmap, box);
}

QPixmap VyoMix::loadFromPath(const QString &path)
{
    QPixmap pixmap;
    if (!pixmap.load(path)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && pixmap.loadFromData(file.readAll()))
            return pixmap;
        qDebug() << "invalid image:" << path;
        return QPixmap();
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return QPixmap::fromImage(reader.read());
}

} // namespace VyoPainterBase
