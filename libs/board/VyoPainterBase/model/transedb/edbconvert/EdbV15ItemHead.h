#pragma once

#include "VyoPainterBase/datatype/BoardUuid.h"

#include <QtGlobal>

class QDataStream;

namespace EDBV15 {

// The head of an item of a version-15 board: kind, stacking, lock flags, id
// and, for texts and pictures, the position (written as doubles, held as
// floats). Defaults are a fresh head's.
struct ItemHead
{
    quint16 type = 255;
    quint16 z = 0;
    quint32 lockFlags = 0;
    Board::UUID id;
    float x = 0.0f;
    float y = 0.0f;
};

QDataStream &operator<<(QDataStream &out, const ItemHead &head);
QDataStream &operator>>(QDataStream &in, ItemHead &head);

} // namespace EDBV15
