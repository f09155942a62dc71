/*
 * Streams the trace record field by field in one fixed order, with the signed number carried as
 * quint32 and cast back, so -1 travels as 0xFFFFFFFF.
 */
#include "LegacyBlockRecord.h"

#include <QDataStream>

namespace VyoPainterBase {

QDataStream &operator<<(QDataStream &out, const LegacyBlockRecord &record)
{
    return out << record.first << quint32(record.second) << record.count << record.data;
}

QDataStream &operator>>(QDataStream &in, LegacyBlockRecord &record)
{
    quint32 second = 0;
    in >> record.first >> second >> record.count >> record.data;
    record.second = qint32(second);
    return in;
}

} // namespace VyoPainterBase
