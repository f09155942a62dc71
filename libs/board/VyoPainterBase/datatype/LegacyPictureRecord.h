#pragma once

#include "VyoPainterBase/datatype/ByteBlock.h"

class QDataStream;

namespace VyoPainterBase {

// A picture item of a version-30 board: position, the two scales, the
// display size and the picture file's bytes.
struct LegacyPictureRecord
{
    double x = 0.0;
    double y = 0.0;
    double xScale = 1.0;
    double yScale = 1.0;
    double width = 0.0;
    double height = 0.0;
    ByteBlock picture;
};

QDataStream &operator<<(QDataStream &out, const LegacyPictureRecord &record);
QDataStream &operator>>(QDataStream &in, LegacyPictureRecord &record);

} // namespace VyoPainterBase
