#pragma once

#include "VyoPainterBase/datatype/ByteBlock.h"

class QDataStream;

namespace VyoPainterBase {

// A text item of the older board format; the board converter gives the two
// numbers their meaning.
struct LegacyTextRecord
{
    double x = 0.0;
    double y = 0.0;
    quint32 valueA = 0;
    qint32 valueB = 0;
    ByteBlock text;
};

QDataStream &operator<<(QDataStream &out, const LegacyTextRecord &record);
QDataStream &operator>>(QDataStream &in, LegacyTextRecord &record);

} // namespace VyoPainterBase
