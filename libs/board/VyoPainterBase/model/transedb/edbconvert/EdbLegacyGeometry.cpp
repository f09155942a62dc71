/*
 * Supplies the two legacy converters with stored coordinates, picture sizes and the finished file
 * around their records.
 */
#include "EdbLegacyGeometry.h"

#include "VyoPainterBase/datatype/EdbVersionHeader.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QtEndian>

#include <cstring>

QByteArray EdbLegacyGeometry::pointBlock(const QVector<QPointF> &points)
{
    // Two doubles of 8 bytes a point. The buffer starts uninitialized, so the loop has to fill
    // exactly this size.
    QByteArray block(points.size() * 16, Qt::Uninitialized);
    char *at = block.data();
    for (const QPointF &point : points) {
        // The old origin (0, 0) is stored as (640 / 1280, 14700 / 29500), about (0.5, 0.498).
        for (const double value : {storedX(point.x()), storedY(point.y())}) {
            quint64 bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            qToLittleEndian(bits, at);
            at += 8;
        }
    }
    return block;
}

QSize EdbLegacyGeometry::statedPictureSize(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // An invalid QSize is (-1, -1), which the callers would turn into negative widths and heights.
    return size.isValid() ? size : QSize(0, 0);
}

QByteArray EdbLegacyGeometry::version30Board(quint16 pages, quint32 items, const QByteArray &records)
{
    VyoPainterBase::EdbVersionHeader head;
    head.version = 30;
    head.pageNum = pages;
    head.itemCount = items;
    QByteArray board;
    QDataStream out(&board, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << head;
    return board + records;
}
