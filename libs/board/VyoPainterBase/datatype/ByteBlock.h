#pragma once

#include <QByteArray>

class QDataStream;

namespace VyoPainterBase {

// A length-prefixed block of the older board format: quint32 length, then
// the bytes. A copy owns a copy of the bytes.
struct ByteBlock
{
    QByteArray bytes;

    quint32 length() const { return quint32(bytes.size()); }
};

QDataStream &operator<<(QDataStream &out, const ByteBlock &block);
// A length beyond the bytes left marks the stream corrupt and reads nothing,
// so a stored length never allocates more than the input holds.
QDataStream &operator>>(QDataStream &in, ByteBlock &block);

} // namespace VyoPainterBase
