/*
 * Streams a UUID as a quint32 length and 16 bytes, and reads it back through ByteBlock.
 */
#include "BoardUuid.h"

#include "ByteBlock.h"

using VyoPainterBase::ByteBlock;

#include <QDataStream>
#include <QDebug>

namespace Board {

QDataStream &operator<<(QDataStream &out, const UUID &uuid)
{
    const QByteArray bytes = uuid.value.toRfc4122();
    out.writeBytes(bytes.constData(), uint(bytes.size()));
    return out;
}

QDataStream &operator>>(QDataStream &in, UUID &uuid)
{
    ByteBlock block;
    in >> block;
    // A null UUID stands for both a wrong length and a zero identifier, so one test below catches
    // both.
    uuid.value = block.length() == 16 ? QUuid::fromRfc4122(block.bytes) : QUuid();
    if (uuid.value.isNull()) {
        qWarning() << "read UUID error";
        uuid.value = QUuid::createUuid();
    }
    return in;
}

} // namespace Board
