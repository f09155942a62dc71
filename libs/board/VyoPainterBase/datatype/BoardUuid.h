#pragma once

#include <QUuid>

class QDataStream;

namespace Board {

// The 128-bit identifier inside the records of the older board format; not
// the item identifier VyoXUuid.
struct UUID
{
    QUuid value;
};

// The 16 bytes in RFC 4122 order as a length-prefixed block.
QDataStream &operator<<(QDataStream &out, const UUID &uuid);
// A block that is not 16 bytes, or 16 zero bytes, gives a fresh random UUID
// and the warning "read UUID error"; the stream status is left as the block
// read set it.
QDataStream &operator>>(QDataStream &in, UUID &uuid);

} // namespace Board
