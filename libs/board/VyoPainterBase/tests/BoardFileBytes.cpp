#include "BoardFileBytes.h"

#include "VyoPainterBase/controller/VyoController.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>

namespace BoardFileBytes {

namespace {

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(data.size());
    out.writeRawData(type.constData(), 4);
    out.writeRawData(data.constData(), data.size());
    out << crc32(type + data);
    return chunk;
}

Decoded decode(VyoPainterBase::VyoController &controller, const QByteArray &file,
               const VyoPainterBase::TransMatrix &transform)
{
    Decoded decoded;
    decoded.whole = VyoPainterBase::VYOEDBDecodeHelp(&controller)
                        .decode(decoded.commands, file, transform, decoded.ids, decoded.pending, decoded.header,
                                decoded.pictures);
    return decoded;
}

QByteArray readBoardFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBoardFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray fileOfRecords(const QByteArray &records, quint16 itemCount, float pageHeight, float pageWidth,
                         quint16 pageCount)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << pageCount << itemCount << pageHeight << pageWidth << quint8(0) << quint32(0) << qint64(5) << quint32(0)
        << quint32(0);
    body += records;
    QByteArray file;
    QDataStream head(&file, QIODevice::WriteOnly);
    head.writeBytes("edb", 4);
    head << quint16(50) << quint8(0);
    return file + body;
}

QByteArray record(quint8 type, quint32 length, const QByteArray &payload, quint16 index)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << type << length << quint8(40) << index << qint32(0) << quint32(0) << 0.0f << 1.0f << 1.0f;
    return bytes + payload;
}

QByteArray withLength(quint8 type, const QByteArray &payload, quint16 index)
{
    return record(type, quint32(28 + payload.size()), payload, index);
}

QByteArray strokePayload(quint16 claimedPoints, const QVector<QPointF> &points)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint8(3) << quint32(0xFF0000FF) << quint8(0) << claimedPoints;
    for (const QPointF &point : points)
        out << float(point.x()) << float(point.y());
    return bytes;
}

QByteArray pressurePayload(float pressure)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint8(3) << quint32(0xFF0000FF) << quint16(2) << 0.1f << 0.1f << pressure << 0.2f << 0.3f << pressure;
    return bytes;
}

QByteArray textPayload(float x, float y, const QByteArray &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << x << y << quint8(20) << quint32(0xFF000000) << 0.1f;
    out.writeBytes(text.constData(), uint(text.size()));
    return bytes;
}

QByteArray picturePayload(const QByteArray &picture)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << 0.1f << 0.1f << 0.1f << 0.1f << quint8(0) << quint8(0);
    out.writeBytes(picture.constData(), uint(picture.size()));
    out << quint32(0);
    return bytes;
}

QByteArray groupPayload(const QVector<quint16> &members)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint16(2300) << 0.1f << 0.1f << 0.1f << 0.1f << 0.0f << quint8(3) << quint8(0) << quint32(0xFF0000FF)
        << quint32(0) << quint8(0) << quint16(members.size());
    for (const quint16 member : members)
        out << member;
    return bytes;
}

QByteArray tinyPng(const QSize &size)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out << quint32(size.width()) << quint32(size.height()) << quint8(1) << quint8(0) << quint8(0) << quint8(0)
        << quint8(0);
    const int rowBytes = 1 + (size.width() + 7) / 8;
    // qCompress puts the length before the zlib stream.
    const QByteArray rows = qCompress(QByteArray(rowBytes * size.height(), '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows)
        + pngChunk("IEND", QByteArray());
}

} // namespace BoardFileBytes
