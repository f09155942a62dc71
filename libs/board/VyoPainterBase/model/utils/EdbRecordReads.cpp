/*
 * Reads counts, byte strings and dash patterns from a record stream while checking them against
 * the bytes left. The damaged flag is set but not cleared here, so a caller can pass one flag
 * through many reads and test it once, after starting it at false.
 */
#include "EdbRecordReads.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>

namespace VyoPainterBase {

bool EdbRecordReads::isFraction(double value)
{
    return std::isfinite(value) && value >= kFractionLow && value <= kFractionHigh;
}

qint64 EdbRecordReads::bytesLeft(const QDataStream &in)
{
    return in.device()->size() - in.device()->pos();
}

QByteArray EdbRecordReads::byteString(QDataStream &in, bool &damaged)
{
    quint32 count = 0;
    in >> count;
    if (count == 0xFFFFFFFFu || count == 0)
        return QByteArray();
    if (qint64(count) > bytesLeft(in)) {
        damaged = true;
        // Moving to the end makes later reads find no data instead of taking the string's bytes
        // for fields.
        in.device()->seek(in.device()->size());
        return QByteArray();
    }
    QByteArray bytes(int(count), Qt::Uninitialized);
    in.readRawData(bytes.data(), int(count));
    return bytes;
}

QVector<qreal> EdbRecordReads::dash(QDataStream &in, bool &damaged)
{
    quint8 count = 0;
    in >> count;
    QVector<qreal> dash;
    if (count > bytesLeft(in)) {
        damaged = true;
        return dash;
    }
    dash.reserve(count);
    for (int entry = 0; entry < count; ++entry) {
        quint8 value = 0;
        in >> value;
        dash.append(value);
    }
    return dash;
}

int EdbRecordReads::boundedCount(QDataStream &in, quint32 count, int elementSize, bool &damaged)
{
    // With 50 bytes left and 8-byte elements, a count of 100 becomes 6. The element size must not
    // be zero.
    const qint64 fits = bytesLeft(in) / elementSize;
    if (qint64(count) > fits) {
        damaged = true;
        return int(fits);
    }
    return int(count);
}

} // namespace VyoPainterBase
