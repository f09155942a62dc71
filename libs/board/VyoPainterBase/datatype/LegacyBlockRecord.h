#pragma once

#include "VyoPainterBase/datatype/ByteBlock.h"

class QDataStream;

namespace VyoPainterBase {

// The layout of the older format's trace record: three numbers and a block.
struct LegacyBlockRecord
{
    quint32 first = 0;
    qint32 second = 0;
    quint32 count = 0;
    ByteBlock data;
};

QDataStream &operator<<(QDataStream &out, const LegacyBlockRecord &record);
QDataStream &operator>>(QDataStream &in, LegacyBlockRecord &record);

} // namespace VyoPainterBase
