#pragma once

#include "VyoPainterBase/datatype/ByteBlock.h"

class QDataStream;

namespace EDBV15 {

// A text of a version-15 board; its position is in the item's head.
struct TextData
{
    quint32 fontSize = 0;
    quint32 colour = 0;
    VyoPainterBase::ByteBlock text;
};

QDataStream &operator<<(QDataStream &out, const TextData &text);
QDataStream &operator>>(QDataStream &in, TextData &text);

} // namespace EDBV15
