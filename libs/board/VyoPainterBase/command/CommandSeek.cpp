#include "CommandSeek.h"

#include <QDataStream>

namespace VyoPainterBase {

CommandSeek::CommandSeek(const VyoXUuid &id)
    : CommandBase(CommandTypeSeek, id)
{
}

void CommandSeek::setTarget(const VyoXUuid &target, quint8 redo)
{
    m_target = target;
    m_redo = redo;
}

QByteArray CommandSeek::encode() const
{
    QByteArray bytes = CommandBase::encode();
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out << m_redo << m_target;
    return bytes;
}

void CommandSeek::decode(QDataStream &in)
{
    // Read whatever the format version: peers of any version move the
    // history alike.
    CommandBase::decode(in);
    in >> m_redo >> m_target;
}

} // namespace VyoPainterBase
