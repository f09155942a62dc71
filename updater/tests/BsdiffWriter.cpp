/*
 * Builds BSDIFF40 patches in memory. patch() cuts the new data into chunks and derives control
 * triples, diff and extra bytes, then assemble() compresses the three blocks and puts the header
 * in front. Tests can call assemble() directly with values that patch() would not produce.
 */
#include "BsdiffWriter.h"

#include <bzlib.h>

QByteArray BsdiffWriter::number(quint64 magnitude, bool negative)
{
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((magnitude >> (8 * i)) & 0xff);
    if (negative)
        bytes[7] = char(uchar(bytes.at(7)) | 0x80);
    return bytes;
}

QByteArray BsdiffWriter::number(qint64 value)
{
    return value < 0 ? number(quint64(-value), true) : number(quint64(value));
}

QByteArray BsdiffWriter::bzip2(const QByteArray &data)
{
    // Room for bzip2's documented worst case, the input plus 1 % plus 600 bytes, so incompressible
    // data fits too.
    QByteArray out(data.size() + data.size() / 100 + 600, '\0');
    unsigned length = unsigned(out.size());
    if (BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char *>(data.constData()), unsigned(data.size()), 9,
                                 0, 0)
        != BZ_OK)
        return QByteArray();
    out.resize(int(length));
    return out;
}

QByteArray BsdiffWriter::assemble(const QVector<Triple> &control, const QByteArray &diff, const QByteArray &extra,
                                  qint64 newSize)
{
    QByteArray triples;
    for (const Triple &triple : control)
        triples += number(triple.x) + number(triple.y) + number(triple.z);
    const QByteArray controlBlock = bzip2(triples);
    const QByteArray diffBlock = bzip2(diff);
    // The 32-byte header holds the magic and three numbers: the compressed sizes of control and
    // diff, then the new size. The extra block needs no size since it runs to the end.
    return "BSDIFF40" + number(qint64(controlBlock.size())) + number(qint64(diffBlock.size())) + number(newSize)
           + controlBlock + diffBlock + bzip2(extra);
}

QByteArray BsdiffWriter::patch(const QByteArray &oldData, const QByteArray &newData, int chunk)
{
    QVector<Triple> control;
    QByteArray diff;
    QByteArray extra;
    for (int at = 0; at < newData.size(); at += chunk) {
        const int length = qMin(chunk, newData.size() - at);
        // Bytes of this chunk that the old data still covers. With 20 old bytes, 40 new ones and
        // chunk 16, x is 16, 4 and 0.
        const int x = qBound(0, oldData.size() - at, length);
        for (int i = 0; i < x; ++i)
            diff += char(uchar(newData.at(at + i)) - uchar(oldData.at(at + i)));
        extra += newData.mid(at + x, length - x);
        // Reading x old bytes and then skipping length - x moves the old position by the whole
        // chunk, keeping it level with the new one.
        control.append({x, length - x, length - x});
    }
    return assemble(control, diff, extra, newData.size());
}
