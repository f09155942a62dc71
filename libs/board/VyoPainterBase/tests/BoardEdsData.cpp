/*
 * Builds .eds bytes for tests in two steps: edsStroke encodes the begin, points and end commands
 * of one stroke, and edsData frames such blocks into one big-endian page.
 */
#include "BoardEdsData.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/interface/BoardEnums.h"

#include <QDataStream>

namespace BoardEdsData {

using namespace VyoPainterBase;

// One page of .eds data holding the blocks; lengthHighByte goes into the
// ignored top byte of each length field.
QByteArray edsData(const QByteArrayList &blocks, quint32 lengthHighByte)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint64(1) << quint64(2) << quint64(3) << quint8(4) << quint32(1);
    out << quint32(7) << quint8(0);
    out.writeRawData("page\0", 5);
    out << quint32(blocks.size());
    for (const QByteArray &block : blocks) {
        // The block size fills the low 24 bits: 0x120 bytes with lengthHighByte 0xAB give
        // 0xAB000120. A block must stay under 16 MiB, or its size would run into the top byte.
        out << quint32(9) << quint16(8) << quint32((lengthHighByte << 24) | quint32(block.size()));
        out.writeRawData(block.constData(), block.size());
        out << quint32(6);
    }
    out.writeRawData("trailer..", 9);
    return data;
}

// The three commands of a stroke of five samples.
QByteArrayList edsStroke(const VyoPainterBase::VyoXUuid &item)
{
    // The three commands share this id and the item, which ties them into one stroke.
    const VyoXUuid id(2, 0, 0, 1);
    CommandDraw begin(id);
    begin.initBegin(ItemTypeTraceLine, VyoXTabletPoint(QPointF(100, 100), 0, QPointF()), item, 1, 3, Qt::black, {},
                    true);
    QVector<VyoXTabletPoint> samples;
    // The begin command already holds x 100; these add 120, 140, 160 and 180, which makes five
    // samples.
    for (int step = 1; step <= 4; ++step)
        samples.append(VyoXTabletPoint(QPointF(100 + 20 * step, 100), 0, QPointF()));
    CommandDraw points(id);
    points.initPoints(item, ItemTypeTraceLine, samples);
    CommandDraw end(id);
    end.initEnd(item, ItemTypeTraceLine, QString());
    return {begin.encodeScaled(1280, 720), points.encodeScaled(1280, 720), end.encodeScaled(1280, 720)};
}

} // namespace BoardEdsData
