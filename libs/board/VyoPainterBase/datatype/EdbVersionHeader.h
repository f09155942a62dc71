#pragma once

#include <QtGlobal>

#include <array>

class QDataStream;

namespace VyoPainterBase {

// The header at the head of a board body of the versions 15, 20, 30 and 40.
struct EdbVersionHeader
{
    std::array<char, 4> tag{{'e', 'd', 'b', '\0'}};
    quint16 version = 0;
    quint16 pageNum = 0;
    quint32 itemCount = 0;
};

// The tag as a C string (length 4 with its zero), then the three numbers.
QDataStream &operator<<(QDataStream &out, const EdbVersionHeader &header);
// The tag takes at most the first four bytes of the string read.
QDataStream &operator>>(QDataStream &in, EdbVersionHeader &header);

} // namespace VyoPainterBase
