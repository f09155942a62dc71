/*
 * Writes and reads byte blocks behind a quint32 length, checking that length against the device
 * before allocating.
 */
#include "ByteBlock.h"

#include <QDataStream>
#include <QIODevice>

namespace VyoPainterBase {

QDataStream &operator<<(QDataStream &out, const ByteBlock &block)
{
    out.writeBytes(block.bytes.constData(), block.length());
    return out;
}

QDataStream &operator>>(QDataStream &in, ByteBlock &block)
{
    block.bytes.clear();
    quint32 length = 0;
    in >> length;
    // Length 0 and 0xFFFFFFFF, Qt's marker for a null byte array, give an empty block without an
    // error.
    if (in.status() != QDataStream::Ok || length == 0 || length == 0xFFFFFFFFu)
        return in;
    const QIODevice *device = in.device();
    if (!device || quint64(length) > quint64(device->bytesAvailable())) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    block.bytes.resize(int(length));
    if (in.readRawData(block.bytes.data(), int(length)) != int(length)) {
        // A short read must not leave a partly filled block.
        block.bytes.clear();
        in.setStatus(QDataStream::ReadPastEnd);
    }
    return in;
}

} // namespace VyoPainterBase
