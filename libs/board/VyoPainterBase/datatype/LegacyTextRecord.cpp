/*
 * Streams a text record as position, two numbers and a byte block; the signed number travels as
 * quint32 and is cast back after the read.
 */
#include "LegacyTextRecord.h"

#include <QDataStream>

namespace VyoPainterBase {

QDataStream &operator<<(QDataStream &out, const LegacyTextRecord &record)
{
    return out << record.x << record.y << record.valueA << quint32(record.valueB) << record.text;
}

QDataStream &operator>>(QDataStream &in, LegacyTextRecord &record)
{
    quint32 valueB = 0;
    in >> record.x >> record.y >> record.valueA >> valueB >> record.text;
    record.valueB = qint32(valueB);
    return in;
}

} // namespace VyoPainterBase
