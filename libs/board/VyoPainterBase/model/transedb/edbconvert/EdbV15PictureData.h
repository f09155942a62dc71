#pragma once

#include "VyoPainterBase/datatype/ByteBlock.h"

class QDataStream;

namespace EDBV15 {

// A picture of a version-15 board: its two scales and display scale (written
// as doubles, held as floats) and the picture file's bytes; its position is
// in the item's head.
struct PictureData
{
    float xScale = 1.0f;
    float yScale = 1.0f;
    float displayScale = 1.0f;
    VyoPainterBase::ByteBlock picture;
};

QDataStream &operator<<(QDataStream &out, const PictureData &picture);
QDataStream &operator>>(QDataStream &in, PictureData &picture);

} // namespace EDBV15
