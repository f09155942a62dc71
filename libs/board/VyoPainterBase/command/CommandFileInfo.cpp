/*
 * Sends the board's file description as a command body and hands a received one to the view.
 * encode and decode must keep the same field order, as the stream holds no field names. The
 * command stays out of undo.
 */
#include "CommandFileInfo.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"

#include <QDataStream>

namespace VyoPainterBase {

CommandFileInfo::CommandFileInfo(const VyoXUuid &id)
    : CommandBase(CommandTypeFileInfo, id)
{
    setNoUndo(true);
}

QByteArray CommandFileInfo::encode() const
{
    QByteArray bytes = CommandBase::encode();
    if (getCommandType() != CommandTypeFileInfo)
        return bytes;
    // Append keeps the header already in bytes; WriteOnly alone would truncate it.
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint8(m_info.flag ? 1 : 0) << m_info.firstValue << m_info.secondValue << m_info.data << m_info.kind;
    return bytes;
}

void CommandFileInfo::decode(QDataStream &in)
{
    CommandBase::decode(in);
    quint8 flag = 0;
    in >> flag >> m_info.firstValue >> m_info.secondValue;
    readByteArray(in, m_info.data);
    in >> m_info.kind;
    m_info.flag = flag != 0;
    // A short body trips the stream status, so partly read fields are marked as not valid.
    m_info.valid = in.status() == QDataStream::Ok;
}

void CommandFileInfo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    if (BoardViewFace *view = controller->getViewFace())
        view->setFileInfo(m_info, false);
}

} // namespace VyoPainterBase
