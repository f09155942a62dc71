#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

class QDataStream;

namespace VyoPainterBase {

// The reads every board-file reader makes of a record's stream, each bound
// by the bytes the record holds: a count or length beyond them marks the
// record damaged and reads no further than its end.
class EdbRecordReads
{
public:
    // Stored fractions reach at most a board beyond each edge; further out
    // is damage, not drawing (and would make views of absurd size).
    static constexpr double kFractionLow = -1.0;
    static constexpr double kFractionHigh = 2.0;

    static bool isFraction(double value);
    static qint64 bytesLeft(const QDataStream &in);
    // A byte string (0xFFFFFFFF: none) confined to the record.
    static QByteArray byteString(QDataStream &in, bool &damaged);
    // A dash pattern: a byte count, then a byte an entry.
    static QVector<qreal> dash(QDataStream &in, bool &damaged);
    // The count, or as many elements of the size as the record holds.
    static int boundedCount(QDataStream &in, quint32 count, int elementSize, bool &damaged);
};

} // namespace VyoPainterBase
